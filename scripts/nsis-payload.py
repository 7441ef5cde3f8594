#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes out what an NSIS installer (or an uninstaller it wrote) holds compressed: its
# script's header, with every string the script uses, and the files it installs, as one
# decompressed stream. A check that reads the installer itself with `strings` sees none of
# it; this is what such a check reads instead.
#
#   scripts/nsis-payload.py <setup.exe> <out>
#
# zumat's installer is LZMA-compressed (SetCompressor /SOLID lzma); a non-solid LZMA one
# is read too. Anything else is refused (exit status 1), so that a check built on this
# never passes on data it could not read.
import lzma
import struct
import sys

SIGNATURE = struct.pack("<I", 0xDEADBEEF) + b"NullsoftInst"


def first_header(data):
    """The offset of NSIS's first header: the signature, on a 512-byte boundary."""
    at = data.find(SIGNATURE)
    while at != -1:
        if (at - 4) % 512 == 0:
            return at - 4
        at = data.find(SIGNATURE, at + 1)
    raise SystemExit("nsis-payload: no NSIS header in the file")


def lzma_stream(data):
    """Decompresses one NSIS LZMA stream: 5 bytes of properties, then raw LZMA1 data that
    may or may not end with an end marker. None when it is no such stream."""
    if len(data) < 5 or data[0] >= 9 * 5 * 5:
        return None
    props, dict_size = data[0], struct.unpack("<I", data[1:5])[0]
    lc, lp, pb = props % 9, props // 9 % 5, props // 45
    try:
        decoder = lzma.LZMADecompressor(
            lzma.FORMAT_RAW,
            filters=[{"id": lzma.FILTER_LZMA1, "dict_size": dict_size, "lc": lc, "lp": lp, "pb": pb}],
        )
        return decoder.decompress(data[5:])
    except lzma.LZMAError:
        return None


def payload(data):
    at = first_header(data)
    flags, _, _, length_of_header, length_of_all = struct.unpack("<II12sII", data[at : at + 28])
    # length_of_all counts from this header to the end, the CRC32 after the data included
    # (unless CRCCheck is off: FH_FLAGS_NO_CRC).
    body = data[at + 28 : at + length_of_all - (0 if flags & 4 else 4)]
    # Solid: one stream, whose first 4 bytes are the header's length.
    out = lzma_stream(body)
    if out and len(out) >= 4 + length_of_header and struct.unpack("<I", out[:4])[0] == length_of_header:
        return out
    # Not solid: blocks, each a 4-byte length (the top bit set when it is compressed), the
    # header first.
    out = bytearray()
    while len(body) >= 4:
        length = struct.unpack("<I", body[:4])[0]
        block = body[4 : 4 + (length & 0x7FFFFFFF)]
        if length & 0x80000000:
            block = lzma_stream(block)
            if block is None:
                raise SystemExit("nsis-payload: a block is not LZMA data (SetCompressor lzma)")
        if not out and len(block) != length_of_header:
            raise SystemExit("nsis-payload: neither a solid nor a block-wise LZMA installer")
        out += block
        body = body[4 + (length & 0x7FFFFFFF) :]
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: nsis-payload.py <setup.exe> <out>")
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    with open(sys.argv[2], "wb") as f:
        f.write(payload(data))


if __name__ == "__main__":
    main()
