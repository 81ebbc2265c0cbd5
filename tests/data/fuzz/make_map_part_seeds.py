#!/usr/bin/env python3
"""Writes the seed corpus of the clipboard block fuzz target into map_part/.

Each seed is one control byte (paste kind, landing cell, flips and turns)
followed by a block: width, height, then terrain, display and unit of each
cell, little-endian 32-bit, and the zero padding. Good parts of several
shapes, structures and units, and blocks that must be refused.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "map_part")
PADDING = b"\0" * 10000
NO_UNIT = 65535


def block(width, height, cells, padding=PADDING):
    body = struct.pack("<ii", width, height)
    for terrain, display, unit in cells:
        body += struct.pack("<iii", terrain, display, unit)
    return body + padding


def plain(count, unit=NO_UNIT):
    return [(0, 0, unit)] * count


SEEDS = {
    "one_plain": (0x00, block(1, 1, plain(1))),
    "units_only": (0x01, block(2, 3, plain(6, 500))),
    "terrain_only_flipped": (0x42, block(3, 2, [(60, 60, NO_UNIT), (1, 1, 500)] * 3)),
    "hq_turned": (0x80, block(2, 2, [(300, 300, NO_UNIT)] * 4)),
    "structure_pieces": (0xC7, block(3, 3, [(904, 904, NO_UNIT), (905, 905, 540)] * 4 + plain(1))),
    "odd_tiles": (0x9D, block(2, 2, [(-1, 70000, 2), (1300, 0, 0), (65535, 3, 507), (150, 150, 1)])),
    "tall_strip": (0xF3, block(1, 40, [(90, 90, NO_UNIT)] * 40)),
    "wide_strip_off_map": (0x3C, block(30, 1, [(30, 30, 500)] * 30)),
    "no_padding": (0x05, block(2, 1, plain(2), padding=b"")),
    "zero_width": (0x00, block(0, 5, [])),
    "negative_height": (0x00, block(3, -1, [])),
    "huge_size": (0x00, block(0x7FFFFFFF, 0x7FFFFFFF, plain(2))),
    "cut_in_cells": (0x00, block(4, 4, plain(3), padding=b"")),
    "cut_in_size": (0x00, b"\x02\x00\x00"),
}

os.makedirs(OUT, exist_ok=True)
for name, (control, data) in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(bytes([control]) + data)
