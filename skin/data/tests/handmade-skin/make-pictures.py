#!/usr/bin/env python3
"""Makes the pictures of the hand-written skin in this folder, its compressed form and the
skin data fuzz targets' seeds from it, without the project's own code: BMP files are packed
here byte by byte and the compressed skin is deflated with Python's zlib.

Run it from anywhere; it writes next to itself and into ../corpus. The output is committed;
run it again after changing skin.ini or a picture below."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "corpus")


def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(width, height, bits, compression, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 2835, 2835, colours, 0)


def bmp24(width, height, pixel):
    """A plain 24-bit picture, rows bottom up; pixel(x, y) gives (red, green, blue)."""
    stride = (width * 3 + 3) // 4 * 4
    rows = b""
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(width)))
        rows += row + b"\0" * (stride - len(row))
    offset = 14 + 40
    return file_header(offset + len(rows), offset) + info_header(width, height, 24, 0, len(rows), 0) + rows


def bmp32_alpha(width, height, pixel):
    """A 32-bit picture with an alpha channel (version 5 header with bit fields); pixel(x, y)
    gives (red, green, blue, alpha)."""
    rows = b""
    for y in reversed(range(height)):
        rows += b"".join(bytes((b, g, r, a)) for r, g, b, a in (pixel(x, y) for x in range(width)))
    header = struct.pack("<IiiHHIIiiII", 124, width, height, 1, 32, 3, len(rows), 2835, 2835, 0, 0)
    header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += b"sRGB"[::-1] + b"\0" * 36 + struct.pack("<III", 0, 0, 0) + struct.pack("<IIII", 4, 0, 0, 0)
    assert len(header) == 124
    offset = 14 + 124
    return file_header(offset + len(rows), offset) + header + rows


def rle8_row(indexes):
    """One row in 8-bit run-length coding: runs of two or more equal pixels as (count, index),
    other stretches of three or more pixels in absolute mode, padded to a word."""
    out = b""
    i = 0
    while i < len(indexes):
        run = 1
        while i + run < len(indexes) and indexes[i + run] == indexes[i] and run < 255:
            run += 1
        if run >= 2:
            out += bytes((run, indexes[i]))
            i += run
            continue
        end = i
        while end < len(indexes) and (end + 1 >= len(indexes) or indexes[end + 1] != indexes[end]):
            end += 1
        literal = indexes[i:end]
        if len(literal) >= 3:
            out += bytes((0, len(literal))) + bytes(literal) + (b"\0" if len(literal) % 2 else b"")
        else:
            out += b"".join(bytes((1, value)) for value in literal)
        i = end
    return out + b"\0\0"


def bmp8_rle(width, height, palette, index):
    """An 8-bit run-length coded picture; index(x, y) gives the palette entry of a pixel."""
    data = b"".join(rle8_row([index(x, y) for x in range(width)]) for y in reversed(range(height)))
    data = data[:-2] + b"\0\1"
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    header = info_header(width, height, 8, 1, len(data), len(palette))
    return file_header(offset + len(data), offset) + header + table + data


def inactive_index(x, y):
    if y == 0 and x < 4:
        return 3 - x
    return (x // 8 + y // 6) % 4


PICTURES = {
    "form.bmp": bmp24(32, 24, lambda x, y: (8 * x, 10 * y, 200)),
    "inactive.bmp": bmp8_rle(32, 24, [(10, 20, 30), (200, 100, 50), (0, 0, 0), (255, 255, 255)], inactive_index),
    # The window is the black part: all but the four corner pixels.
    "mask.bmp": bmp24(32, 24, lambda x, y: (255, 255, 255) if x in (0, 31) and y in (0, 23) else (0, 0, 0)),
    "buttons.bmp": bmp24(16, 16, lambda x, y: (16 * x, 16 * y, 100 + x)),
    "glow.bmp": bmp32_alpha(16, 16, lambda x, y: (255, 8 * x, 8 * y, 17 * x)),
    "shades.bmp": bmp8_rle(16, 16, [(i, i, i) for i in range(256)], lambda x, y: 16 * y + 15),
}
# The section fuzz target chooses one of its 29 control kinds, 8 object kinds and 4 windows by
# the first byte.
SECTION_KINDS = 29 + 8 + 4
NUMBERED = ["buttons.bmp", "glow.bmp", "shades.bmp"]
MAIN = ["form.bmp", "inactive.bmp", "mask.bmp"]


def compressed_skin(ini_text):
    """The container of a compressed skin: format 3, the blob's size, the blob; the blob
    deflates format 3, the three main pictures each after a flag 0, the count and the
    numbered pictures, then the ini text."""
    content = struct.pack("<i", 3)
    for name in MAIN:
        content += b"\0" + PICTURES[name]
    content += struct.pack("<i", len(NUMBERED))
    for name in NUMBERED:
        content += PICTURES[name]
    content += ini_text
    blob = zlib.compress(content, 9)
    return struct.pack("<ii", 3, len(blob)) + blob, content


def sections(ini_text):
    """Each section of the ini text, by name, with the comment lines just before it."""
    parts = []
    pending = []
    for line in ini_text.split(b"\r\n"):
        if line.startswith(b"["):
            parts.append([line[1:line.index(b"]")].decode(), pending + [line]])
            pending = []
        elif line.startswith(b";"):
            pending.append(line)
        elif parts and line:
            parts[-1][1].append(line)
    return [(name, b"\r\n".join(lines) + b"\r\n") for name, lines in parts]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    for name, data in PICTURES.items():
        write(os.path.join(HERE, name), data)
    with open(os.path.join(HERE, "skin.ini"), "rb") as source:
        ini_text = source.read()
    container, content = compressed_skin(ini_text)
    write(os.path.join(HERE, "skin.skn"), container)

    # Seeds: the whole skin for the loader ("@@file" lines before each picture), the
    # container and the blob content for the compressed-skin reader, each section of the ini
    # for the value readers (whose work grows with the square of a section's keys), and each
    # section kind's reader on the shared section.
    store = ini_text.rstrip(b"\r\n")
    for name in MAIN + NUMBERED:
        store += b"\n@@file " + name.encode() + b"\n" + PICTURES[name]
    write(os.path.join(CORPUS, "skinStore", "handmade"), store)
    write(os.path.join(CORPUS, "skinBlob", "handmade-container"), b"C" + container)
    write(os.path.join(CORPUS, "skinBlob", "handmade-content"), b"x" + content)
    for name, text in sections(ini_text):
        write(os.path.join(CORPUS, "iniValues", "handmade-%s.ini" % name.lower()), text)
    section = ini_text[ini_text.index(b"[close]"):ini_text.index(b"[caption]")]
    for kind in range(SECTION_KINDS):
        write(os.path.join(CORPUS, "skinSections", "handmade-%02d" % kind), bytes((kind,)) + section)


if __name__ == "__main__":
    main()
