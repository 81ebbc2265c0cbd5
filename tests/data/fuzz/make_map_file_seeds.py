#!/usr/bin/env python3
"""Writes the seed corpus of the map file fuzz target into map_file/.

Small crafted files: each format, files cut short at several points, bad
magics, tilesets out of range and metadata lengths far past the end.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "map_file")
GOLDEN = os.path.join(HERE, "..", "formats")


def u16s(values):
    return b"".join(struct.pack("<H", v) for v in values)


def text(t):
    return struct.pack("<I", len(t)) + t


def texts(name=b"Seed", author=b"Fuzz", description=b"Caf\xe9\r\n"):
    return text(name) + text(author) + text(description)


def tss(width, height, tileset, terrain, units, tail=b""):
    return b"TSSMap001\0" + bytes([width, height, tileset]) + u16s(terrain) + u16s(units) + tail


# 3 by 2: a road beside sea and a river, a property, an extra, units that
# stand and units the rules drop.
SMALL = tss(3, 2, 1,
            [1, 3, 60, 39, 341, 904],
            [500, 65535, 507, 0, 520, 547],
            texts())

seeds = {
    "tss_small": SMALL,
    "tss_without_texts": tss(2, 2, 0, [0, 1, 1, 60], [65535, 500, 65535, 65535]),
    "tss_zero_width": tss(0, 1, 0, [0] * 30, [65535] * 30),
    "tss_wide_row": tss(255, 1, 5, [60] * 255, [65535] * 255, text(b"w")),
    "tss_tileset_9": tss(1, 1, 9, [0], [65535]),
    "tss_name_too_long": tss(1, 1, 0, [0], [65535], struct.pack("<I", 0xFFFFFFFF) + b"abc"),
    "tss_author_too_long": tss(1, 1, 0, [0], [65535],
                               text(b"n") + struct.pack("<I", 0x7FFFFFFF) + b"x"),
    "tss_text_with_zero": tss(1, 1, 0, [0], [65535], texts(b"a\0b")),
    "cut_in_magic": SMALL[:5],
    "cut_in_header": SMALL[:11],
    "cut_in_terrain": SMALL[:13 + 3],
    "cut_in_units": SMALL[:13 + 12 + 1],
    "cut_in_texts": SMALL[:13 + 24 + 6],
    "bad_magic_letter": b"TSSMap001A" + SMALL[10:],
    "bad_magic": b"XXXXXXXXX\0" + SMALL[10:],
}
for name, ext in (("tsm", "tsm"), ("ts2", "ts2"), ("tsr", "tsr")):
    with open(os.path.join(GOLDEN, "variants." + ext), "rb") as f:
        seeds[name + "_full"] = f.read()
seeds["tsm_cut"] = seeds["tsm_full"][:1500]
seeds["tsr_tileset_0"] = seeds["tsr_full"][:10] + b"\0" + seeds["tsr_full"][11:2411]
seeds["tsr_tileset_7"] = seeds["tsr_full"][:10] + b"\7" + seeds["tsr_full"][11:2411]

os.makedirs(OUT, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
