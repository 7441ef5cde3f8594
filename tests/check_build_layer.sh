#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's building (main_form_build.cpp: its controls, font and wiring) calls into its
# behaviour (the handlers, modes, octet rules and menu), never the other way round. Fails
# when another object of the window's library uses a function that main_form_build.cpp
# defines; moc's generated objects, which construct and destroy the window for Qt's type
# system, do not count:
#
#   tests/check_build_layer.sh <the object files of zumat_ui...>
#
# (ctest passes $<TARGET_OBJECTS:...> as one argument with the files separated by ';'.)
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
objects=()
for argument in "$@"; do
    IFS=';' read -ra files <<<"$argument"
    objects+=("${files[@]}")
done
building=""
others=()
for object in "${objects[@]}"; do
    case $object in
    */main_form_build.cpp.o) building=$object ;;
    */*_autogen/*) ;;
    *) others+=("$object") ;;
    esac
done
[ -n "$building" ] || {
    echo "main_form_build.cpp.o is not among the objects" >&2
    exit 1
}
# Its own functions only: inline functions of headers are weak (W) in every object.
defined=$(nm --defined-only "$building" | awk '$2 == "T" {print $3}' | sort -u)
status=0
for object in "${others[@]}"; do
    used=$(nm --undefined-only "$object" | awk '{print $2}' | sort -u |
        comm -12 - <(printf '%s\n' "$defined"))
    if [ -n "$used" ]; then
        echo "$(basename "$object") uses the window's building: $(c++filt <<<"$used" |
            paste -sd ' ')" >&2
        status=1
    fi
done
[ "$status" -ne 0 ] || echo "${#others[@]} objects use nothing of main_form_build.cpp"
exit "$status"
