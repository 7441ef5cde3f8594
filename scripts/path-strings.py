#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Prints the strings of a file that name one of the given folders, as UTF-8 (the form of
# a path in a Linux build's objects, and of ASCII text) or as UTF-16LE (the form NSIS and
# Windows' resources keep their strings in). Unlike `strings`, which only takes ASCII or
# Latin-1 runs, this finds a folder whatever letters its name has: a space or Japanese
# letters in a build folder break a `strings` run in the middle of the path.
#
#   scripts/path-strings.py <file> <folder>...
#
# A string is the run of characters around a hit up to a control character (at most 200
# either side); up to 5 different ones are printed, one a line. Exit status 0 either way.
import sys

REACH = 200


def utf8_runs(data, needle):
    """The UTF-8 strings of data around each occurrence of needle."""
    at = data.find(needle)
    while at != -1:
        start, end = at, at + len(needle)
        while start > 0 and at - start < REACH and data[start - 1] >= 0x20 and data[start - 1] != 0x7F:
            start -= 1
        while end < len(data) and end - at < REACH and data[end] >= 0x20 and data[end] != 0x7F:
            end += 1
        yield data[start:end].decode("utf-8", "replace")
        at = data.find(needle, at + 1)


def utf16_runs(data, needle):
    """The UTF-16LE strings of data around each occurrence of needle, at either alignment."""

    def unit(i):
        return data[i] | data[i + 1] << 8

    at = data.find(needle)
    while at != -1:
        start, end = at, at + len(needle)
        while start >= 2 and (at - start) // 2 < REACH and unit(start - 2) >= 0x20:
            start -= 2
        while end + 1 < len(data) and (end - at) // 2 < REACH and unit(end) >= 0x20:
            end += 2
        yield data[start:end].decode("utf-16-le", "replace")
        at = data.find(needle, at + 1)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: path-strings.py <file> <folder>...")
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    found = set()
    for folder in sys.argv[2:]:
        found.update(utf8_runs(data, folder.encode("utf-8")))
        found.update(utf16_runs(data, folder.encode("utf-16-le")))
    for text in sorted(found)[:5]:
        print(text)


main()
