# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced first by every script: stop at the first command that fails, a failure anywhere
# in a pipeline included, and say on standard error which command it was, where, and
# with what status, so that a stop names itself in a log. Functions, command
# substitutions and subshells report too (set -E); a failure inside one is reported once
# there and once where it ended the caller.
set -Eeuo pipefail
trap 'echo "${BASH_SOURCE[0]}:$LINENO: stopped: \"$BASH_COMMAND\" exited with status $?" >&2' ERR
