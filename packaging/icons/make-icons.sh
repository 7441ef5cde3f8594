#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the icon files kept next to zumat.svg, so that the build needs no image tools.
# Run it after changing zumat.svg, and commit what it writes:
#   zumat-<size>.png   the hicolor sizes, rendered from the SVG
#   zumat-32-16c.png   the classic 32 x 32 icon in the 16 standard Windows colours, which
#                      also serves as the 32 px hicolor size
#   zumat.ico          the Windows icon (the resource MAINICON): that same image as a 4-bit
#                      icon, first, then true-colour images at the sizes Windows 10 and 11
#                      show (16 to 64 px as 32-bit bitmaps, 256 px as zumat-256.png)
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and python3. The same SVG and
# tools give the same files, byte for byte.
# shellcheck source=../../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/strict.sh"
cd "$(dirname "$0")"
for size in 16 22 24 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" zumat.svg -o "zumat-$size.png"
    # The PNG writer's timestamps would make every run differ; drop them.
    convert "zumat-$size.png" -strip "PNG32:zumat-$size.png"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pixels=$work/classic.rgb
rsvg-convert -w 32 -h 32 -b '#c0c0c0' zumat.svg | convert - -alpha off "rgb:$pixels"
# The icon's true-colour sizes below 256 px, as raw RGBA pixels.
true_colour_sizes=(16 20 24 40 48 64)
for size in "${true_colour_sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" zumat.svg | convert - "rgba:$work/$size.rgba"
done
python3 - "$pixels" "$work" "${true_colour_sizes[@]}" <<'PY'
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

# ICO images are bitmaps stored bottom-up, each followed by an AND mask of 1 bit a pixel
# (set where the pixel is transparent); every row is padded to 4 bytes.
def mask_row(transparent):
    bits = bytearray((len(transparent) + 31) // 32 * 4)
    for x, clear in enumerate(transparent):
        if clear:
            bits[x // 8] |= 0x80 >> (x % 8)
    return bytes(bits)


def bitmap_header(size, bit_count, image_bytes, colours_used):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0, image_bytes, 0, 0,
                       colours_used, 0)


# The classic image: 32 x 32, 4 bits per pixel, every pixel opaque.
xor = b"".join(pack4(r) for r in reversed(rows))
mask = b"".join(mask_row([False] * SIZE) for _ in range(SIZE))
colours = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
classic = bitmap_header(SIZE, 4, len(xor) + len(mask), 16) + colours + xor + mask


# A true-colour image from straight RGBA pixels: 32 bits per pixel, BGRA.
def true_colour(size, rgba):
    assert len(rgba) == size * size * 4, (size, len(rgba))
    lines = [rgba[y * size * 4:(y + 1) * size * 4] for y in reversed(range(size))]
    xor = b"".join(bytes(v for x in range(0, len(line), 4)
                         for v in (line[x + 2], line[x + 1], line[x], line[x + 3]))
                   for line in lines)
    mask = b"".join(mask_row([line[x + 3] == 0 for x in range(0, len(line), 4)])
                    for line in lines)
    return bitmap_header(size, 32, len(xor) + len(mask), 0) + xor + mask


# (width, colours in the palette, bits per pixel, image); a width of 256 is written as 0.
# The classic image comes first, so that a reader that takes the first image gets it as
# before; Windows picks the best size and depth from the whole group.
images = [(SIZE, 16, 4, classic)]
for size in map(int, sys.argv[3:]):
    with open(f"{sys.argv[2]}/{size}.rgba", "rb") as f:
        images.append((size, 0, 32, true_colour(size, f.read())))
with open("zumat-256.png", "rb") as f:
    images.append((256, 0, 32, f.read()))  # PNG-compressed: 3 KiB, not 264 as a bitmap

ico = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, palette, bit_count, image in images:
    ico += struct.pack("<BBBBHHII", size % 256, size % 256, palette, 0, 1, bit_count, len(image),
                       offset)
    offset += len(image)
with open("zumat.ico", "wb") as f:
    f.write(ico + b"".join(image for *_, image in images))
PY
