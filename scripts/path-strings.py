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


def runs(data, needle, encoding):
    """The strings of data in the encoding around each occurrence of needle: the run of
    characters either side up to a control character. UTF-16 is read at the hit's own
    alignment."""
    width = 2 if encoding == "utf-16-le" else 1

    def printable(at):
        unit = int.from_bytes(data[at : at + width], "little")
        return unit >= 0x20 and unit != 0x7F

    at = data.find(needle)
    while at != -1:
        start, end = at, at + len(needle)
        while start >= width and (at - start) // width < REACH and printable(start - width):
            start -= width
        while end + width <= len(data) and (end - at) // width < REACH and printable(end):
            end += width
        yield data[start:end].decode(encoding, "replace")
        at = data.find(needle, at + 1)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: path-strings.py <file> <folder>...")
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    found = set()
    for folder in sys.argv[2:]:
        for encoding in ("utf-8", "utf-16-le"):
            found.update(runs(data, folder.encode(encoding), encoding))
    for text in sorted(found)[:5]:
        print(text)


main()
