#!/usr/bin/python3
"""Compares two 8-bit RGBA PNG files pixel by pixel, fully transparent pixels all alike:
same_pixels.py A.png B.png. Prints the first difference and exits 1 when they differ."""
import struct
import sys
import zlib


def rgba(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: not 8-bit RGBA without interlacing")
    raw, stride, rows, prior = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prior[i]
            c = prior[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prior = line
    pixels = [tuple(row[x * 4:x * 4 + 4]) if row[x * 4 + 3] else (0, 0, 0, 0)
              for row in rows for x in range(width)]
    return width, height, pixels


(wa, ha, a), (wb, hb, b) = rgba(sys.argv[1]), rgba(sys.argv[2])
if (wa, ha) != (wb, hb):
    sys.exit(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
for i, (pa, pb) in enumerate(zip(a, b)):
    if pa != pb:
        sys.exit(f"pixel ({i % wa}, {i // wa}) differs: {pa} and {pb}")
print(f"all {wa}x{ha} pixels alike")
