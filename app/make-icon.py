#!/usr/bin/env python3
"""Writes kelvaro.ico: a 16 x 16, 16-colour icon of a filled triangle.

The picture is drawn below as text, one character per pixel: '.' transparent, 'k' black
outline, 'r' red fill, 'w' white highlight. Run it again after changing the picture.
"""
import pathlib
import struct

PICTURE = """\
................
.......kk.......
.......kk.......
......krrk......
......krrk......
.....krwrrk.....
.....krwrrk.....
....krwrrrrk....
....krwrrrrk....
...krwrrrrrrk...
...krrrrrrrrk...
..krrrrrrrrrrk..
..krrrrrrrrrrk..
.kkkkkkkkkkkkkk.
.kkkkkkkkkkkkkk.
................
"""

# The 16 colours of the standard Windows palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
INDEX_OF = {".": 0, "k": 0, "r": 9, "w": 15}
SIZE = 16


def image_bytes(rows):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom-up
        for x in range(0, SIZE, 2):
            colour.append(INDEX_OF[row[x]] << 4 | INDEX_OF[row[x + 1]])
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (row[x] == ".")
        mask += struct.pack(">H", bits) + b"\0\0"  # rows padded to 32 bits
    return header + palette + bytes(colour) + bytes(mask)


def main():
    rows = PICTURE.splitlines()
    assert len(rows) == SIZE and all(len(row) == SIZE for row in rows)
    image = image_bytes(rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    target = pathlib.Path(__file__).with_name("kelvaro.ico")
    target.write_bytes(directory + entry + image)


if __name__ == "__main__":
    main()
