#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a file that ships names a folder of the machine that built it. Each file is
# searched for the folders as UTF-8 and as UTF-16LE text (scripts/path-strings.py, which
# finds a folder with a space or Japanese letters in its name too), and so is what each
# file holds unpacked:
# - a zip: every file in it;
# - an NSIS installer: its decompressed payload (the script's strings, and the files it
#   installs, which LZMA hides from `strings`), each file 7z unpacks from it, the
#   uninstaller among them, and the uninstaller's own decompressed payload.
# An installer whose payload cannot be read fails: a check that cannot read it would pass.
#
#   scripts/check-build-paths.sh -p <folder> [-p <folder>...] <file>...
#   scripts/check-build-paths.sh --help    this text
#
# Prints each file that names one, with up to 5 of its strings that do; exit status 1 then.
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"
for argument in "$@"; do
    case $argument in
    -h | --help)
        usage
        exit 0
        ;;
    --) break ;;
    esac
done
paths=()
while getopts :p: option; do
    case $option in
    p) paths+=("$OPTARG") ;;
    *) usage_error "unknown option: -$OPTARG" ;;
    esac
done
shift $((OPTIND - 1))
if [ ${#paths[@]} -eq 0 ] || [ $# -eq 0 ]; then
    usage_error "takes at least one -p <folder> and one file"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

found=0 read_files=0
# scan <file> <label>: the strings of the file that name a path.
scan() {
    local hits
    read_files=$((read_files + 1))
    hits=$(python3 "$here/path-strings.py" "$1" "${paths[@]}")
    if [ -n "$hits" ]; then
        echo "$2: $(paste -sd '|' <<<"$hits")"
        found=$((found + 1))
    fi
}
# nsis <file> <label> <folder>: the installer's payload and what 7z unpacks from it.
nsis() {
    local file=$1 label=$2 folder=$3 unpacked
    mkdir -p "$folder/files"
    if ! python3 "$here/nsis-payload.py" "$file" "$folder/payload" >"$folder/log" 2>&1; then
        echo "$label: its NSIS payload could not be read: $(cat "$folder/log")"
        found=$((found + 1))
        return
    fi
    scan "$folder/payload" "$label (its payload)"
    if ! 7z x -y -o"$folder/files" "$file" >"$folder/log" 2>&1; then
        echo "$label: 7z could not unpack it: $(tail -n 5 "$folder/log")"
        found=$((found + 1))
        return
    fi
    while IFS= read -r -d '' unpacked; do
        scan "$unpacked" "$label: ${unpacked#"$folder/files/"}"
        if [ "${unpacked##*/}" = uninstall.exe ]; then
            nsis "$unpacked" "$label: uninstall.exe" "$folder/uninstall"
        fi
    done < <(find "$folder/files" -type f -print0 | sort -z)
}

n=0
for file in "$@"; do
    n=$((n + 1))
    scan "$file" "${file##*/}"
    case $file in
    *.zip)
        mkdir "$work/$n"
        unzip -q "$file" -d "$work/$n"
        while IFS= read -r -d '' unpacked; do
            scan "$unpacked" "${file##*/}: ${unpacked#"$work/$n/"}"
        done < <(find "$work/$n" -type f -print0 | sort -z)
        ;;
    *)
        if LC_ALL=C grep -qaF NullsoftInst "$file"; then
            nsis "$file" "${file##*/}" "$work/$n"
        fi
        ;;
    esac
done
if [ "$found" -ne 0 ]; then
    exit 1
fi
echo "no path of the build machine in the $read_files files and payloads read"
