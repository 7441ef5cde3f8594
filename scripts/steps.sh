# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by test.sh: a list of steps run in order until one fails, the checks each step
# reports in its output, and the summary.
#
#   add_step <title> <command> [args...]    adds a step to the list
#   run_steps                               runs them; exits with the failed step's status
#
# A step runs on the left of || (its output goes to the log too), where a failure does not
# stop a shell function: a step that is a function chains its commands with &&.
#
# A step's status tells how it went: 0 passed, anything else failed, and the steps after
# it are not run. At the end, also after a
# failure or an interruption, every step is listed with its time and its checks, or as
# "not run", and the last line is the totals: "N passed, M failed".
#
# What counts as a check, read off a step's output:
# - each test that ctest ran, from its count "..% tests passed, F tests failed out of T";
#   what a test printed in ctest's report, from "Test project" to "Total Test time", is the
#   test's own output, and counts for nothing (a failed test's "FAIL:" lines included);
# - each line "ok: ..." or "FAIL: ..." outside ctest's report (the packaging checks' report);
# - a libFuzzer run that ran its time out ("Done N runs in ...");
# - a step that failed with no failed check among these counts as one failed check (a build
#   that stops, say).

step_titles=()
step_commands=()
step_results=()
step_current=-1
step_started=0
step_log=""
checks_passed=0
checks_failed=0

add_step() { # title command [args...]
    local command
    step_titles+=("$1")
    shift
    printf -v command '%q ' "$@"
    step_commands+=("$command")
}

# Prints "passed failed" for a step's log and exit status.
count_checks() { # log status
    local counts ok fail
    # ctest's report ends with "Total Test time"; its count is the last count line before.
    counts=$(awk '
        /^Test project / { report = 1; tests = failed = 0; next }
        report && /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ {
            tests = $NF; failed = $4; next
        }
        report && /^Total Test time/ { ok += tests - failed; fail += failed; report = 0 }
        report { next }
        /^ok: / { ok++ }
        /^FAIL: / { fail++ }
        /^Done [0-9]+ runs in / { ok++ }
        END {
            if (report) { ok += tests - failed; fail += failed }
            print ok + 0, fail + 0
        }' "$1")
    read -r ok fail <<<"$counts"
    if [ "$2" -eq 77 ]; then
        ok=0 fail=0
    elif [ "$2" -ne 0 ] && [ "$fail" -eq 0 ]; then
        fail=1
    fi
    echo "$ok $fail"
}

run_step() { # index
    local index=$1 status=0 counts ok fail outcome checks=""
    step_log=$(mktemp)
    step_current=$index step_started=$SECONDS
    echo "=== ${step_titles[index]}"
    # Without the ERR trap: a step names its own stop, and the trap would turn its status
    # into 1.
    {
        trap - ERR
        eval "${step_commands[index]}"
    } 2>&1 | tee "$step_log" || status=$?
    counts=$(count_checks "$step_log" "$status")
    read -r ok fail <<<"$counts"
    checks_passed=$((checks_passed + ok))
    checks_failed=$((checks_failed + fail))
    [ $((ok + fail)) -eq 0 ] || checks=" ($ok passed, $fail failed)"
    case $status in
    0) outcome=passed ;;
    *) outcome=FAILED ;;
    esac
    rm -f "$step_log"
    step_results[index]=$(printf '%6d s  %-8s %s%s' $((SECONDS - step_started)) "$outcome" \
        "${step_titles[index]}" "$checks")
    step_current=-1
    return "$status"
}

steps_summary() {
    local i
    [ -z "$step_log" ] || rm -f "$step_log"
    echo "=== summary"
    for i in "${!step_titles[@]}"; do
        if [ -n "${step_results[i]:-}" ]; then
            echo "${step_results[i]}"
        elif [ "$i" -eq "$step_current" ]; then
            printf '%6d s  %-8s %s\n' $((SECONDS - step_started)) stopped "${step_titles[i]}"
        else
            printf '%8s  %-8s %s\n' "" "not run" "${step_titles[i]}"
        fi
    done
    printf '%6d s  in all\n' "$SECONDS"
    echo "$checks_passed passed, $checks_failed failed"
}

run_steps() {
    local i status
    trap steps_summary EXIT
    # A shell that a signal ends skips its EXIT trap: end on Ctrl+C and kill with a status.
    trap 'exit 130' INT
    trap 'exit 143' TERM
    for i in "${!step_titles[@]}"; do
        status=0
        run_step "$i" || status=$?
        [ "$status" -eq 0 ] || exit "$status"
    done
}
