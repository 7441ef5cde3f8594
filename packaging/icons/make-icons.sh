#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the icon files kept next to zumat.svg, so that the build needs no image tools.
# Run it after changing zumat.svg, and commit what it writes:
#   zumat-<size>.png   the hicolor sizes, rendered from the SVG
#   zumat-32-16c.png   the classic 32 x 32 icon in the 16 standard Windows colours, which
#                      also serves as the 32 px hicolor size
#   zumat.ico          that same image as a 4-bit Windows icon (the resource MAINICON)
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and python3.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" zumat.svg -o "zumat-$size.png"
    # The PNG writer's timestamps would make every run differ; drop them.
    convert "zumat-$size.png" -strip "PNG32:zumat-$size.png"
done
pixels=$(mktemp)
trap 'rm -f "$pixels"' EXIT
rsvg-convert -w 32 -h 32 -b '#c0c0c0' zumat.svg | convert - -alpha off "rgb:$pixels"
python3 - "$pixels" <<'PY'
import struct, sys, zlib

# The 16 colours of the standard Windows palette, in their usual order.
PALETTE = [(0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
           (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
           (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
           (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF)]
SIZE = 32

with open(sys.argv[1], "rb") as f:
    raw = f.read()
assert len(raw) == SIZE * SIZE * 3, len(raw)


def nearest(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, PALETTE[i])))


rows = [[nearest(raw[(y * SIZE + x) * 3:(y * SIZE + x) * 3 + 3]) for x in range(SIZE)]
        for y in range(SIZE)]


def pack4(row):
    return bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2))


# PNG, 4-bit indexed, with the whole 16-colour palette.
def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
png += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + pack4(r) for r in rows), 9))
png += chunk(b"IEND", b"")
with open("zumat-32-16c.png", "wb") as f:
    f.write(png)

# ICO: one 32 x 32 image, 4 bits per pixel; the bitmap is stored bottom-up, followed by an
# all-zero AND mask (every pixel opaque), each row padded to 4 bytes.
xor = b"".join(pack4(r) for r in reversed(rows))
mask = bytes(4 * SIZE)
header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0,
                     16, 0)
colours = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
image = header + colours + xor + mask
ico = struct.pack("<HHH", 0, 1, 1)
ico += struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
with open("zumat.ico", "wb") as f:
    f.write(ico + image)
PY
