#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes a doctored copy of a 64-bit Windows program, with one fault the exe check must
# catch (tests/doctored_checks.sh):
#
#   tests/doctor_pe.py <in.exe> <out.exe> <fault> [argument]
#
#   relocs-stripped     sets IMAGE_FILE_RELOCS_STRIPPED (0x0001) in the file header
#   no-reloc-directory  empties the base relocation directory (data directory 5)
#   no-reloc-section    renames the .reloc section
#   dll-flag <bit>      clears a bit of DllCharacteristics (0x20, 0x40, 0x100)
#   import <name>       the first imported DLL gets this name
import re
import struct
import sys


def u16(data, at):
    return struct.unpack_from("<H", data, at)[0]


def u32(data, at):
    return struct.unpack_from("<I", data, at)[0]


class Pe:
    def __init__(self, data):
        self.data = data
        self.coff = u32(data, 0x3C) + 4
        if data[self.coff - 4 : self.coff] != b"PE\0\0":
            raise SystemExit("doctor_pe: not a PE file")
        self.optional = self.coff + 20
        if u16(data, self.optional) != 0x20B:
            raise SystemExit("doctor_pe: not a PE32+ file")
        sections = self.optional + u16(data, self.coff + 16)
        self.sections = [sections + 40 * i for i in range(u16(data, self.coff + 2))]

    def directory(self, index):
        return self.optional + 112 + 8 * index

    def section_of(self, rva):
        for at in self.sections:
            start, size = u32(self.data, at + 12), u32(self.data, at + 16)
            if start <= rva < start + size:
                return at
        raise SystemExit(f"doctor_pe: no section holds RVA {rva:#x}")

    def offset(self, rva):
        at = self.section_of(rva)
        return rva - u32(self.data, at + 12) + u32(self.data, at + 20)


def doctor(data, fault, argument):
    pe = Pe(data)
    if fault == "relocs-stripped":
        struct.pack_into("<H", data, pe.coff + 18, u16(data, pe.coff + 18) | 0x0001)
    elif fault == "no-reloc-directory":
        struct.pack_into("<II", data, pe.directory(5), 0, 0)
    elif fault == "no-reloc-section":
        at = next((s for s in pe.sections if data[s : s + 8].rstrip(b"\0") == b".reloc"), None)
        if at is None:
            raise SystemExit("doctor_pe: no .reloc section to rename")
        data[at : at + 8] = b".rel0c\0\0"
    elif fault == "time-stamp":
        struct.pack_into("<I", data, pe.coff + 4, 0x5F000000)
    elif fault == "dll-flag":
        at = pe.optional + 70
        struct.pack_into("<H", data, at, u16(data, at) & ~int(argument, 0))
    elif fault == "import":
        # The new name takes the place of the longest name in the import section (of a DLL
        # or of an imported function), which the copy then no longer imports: it is read,
        # never run.
        imports = u32(data, pe.directory(1))
        section = pe.section_of(imports)
        rva, raw_size, raw = struct.unpack_from("<III", data, section + 12)
        name = argument.encode()
        runs = [m for m in re.finditer(rb"[A-Za-z0-9_.-]{8,}(?=\0)", data[raw : raw + raw_size])]
        longest = max(runs, key=lambda m: len(m.group()), default=None)
        if longest is None or len(longest.group()) < len(name):
            raise SystemExit("doctor_pe: no name in the import section is as long as the new one")
        at = raw + longest.start()
        data[at : at + len(longest.group())] = name.ljust(len(longest.group()), b"\0")
        struct.pack_into("<I", data, pe.offset(imports) + 12, rva + longest.start())
    else:
        raise SystemExit(f"doctor_pe: no fault named {fault}")


def main():
    if len(sys.argv) not in (4, 5):
        raise SystemExit("usage: doctor_pe.py <in.exe> <out.exe> <fault> [argument]")
    with open(sys.argv[1], "rb") as f:
        data = bytearray(f.read())
    doctor(data, sys.argv[3], sys.argv[4] if len(sys.argv) == 5 else None)
    with open(sys.argv[2], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
