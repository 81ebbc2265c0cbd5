#!/usr/bin/env python3
"""Writes the golden map files of the format tests.

variants.tss holds stored display variants, properties of every kind of
translation, extras, units of later editions and texts with a Windows-1252
byte. variants.tsm, variants.ts2 and variants.tsr are what saving that map in
each older format must produce; their values are written out by hand below,
one column per format, rather than computed, so that the files check the
translation instead of repeating it.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 30, 20
NO_UNIT = 65535

# (x, y): (tss, tsm, ts2, tsr)
TERRAIN = {
    (0, 0): (151, 1, 1, 1),          # road variant
    (1, 0): (127, 60, 60, 60),       # sea variant
    (2, 0): (210, 150, 150, 150),    # tall mountain
    (3, 0): (4, 3, 3, 3),            # river mouth
    (4, 0): (44, 39, 39, 39),        # shoal variant
    (5, 0): (46, 0, 16, 16),         # pipe variant; no pipes in TSM
    (6, 0): (167, 0, 0, 167),        # broken seam
    (7, 0): (196, 0, 226, 226),      # pipe seam variant
    (8, 0): (195, 90, 90, 90),       # wood variant
    (9, 0): (32, 2, 2, 2),           # bridge north to south
    (10, 0): (30, 30, 30, 30),       # reef
    (11, 0): (8, 0, 0, 0),           # not a map tile
    (0, 2): (345, 341, 341, 345),    # Umbrix Tower
    (1, 2): (355, 341, 351, 355),    # neutral Tower
    (2, 2): (354, 344, 354, 354),    # neutral Port
    (3, 2): (350, 341, 350, 350),    # Missile silo
    (4, 2): (341, 301, 341, 341),    # Umbrix City
    (5, 2): (340, 0, 340, 340),      # Umbrix HQ
    (6, 2): (356, 341, 351, 356),    # neutral Lab
    (7, 2): (325, 321, 321, 325),    # Veldane Tower
    (8, 2): (302, 302, 302, 302),    # Corvala Base
    (9, 2): (314, 314, 314, 314),    # Nerith Port
    (10, 2): (361, 301, 301, 301),   # City of an owner that is never offered
    (11, 2): (307, 301, 301, 301),   # property column 7
    (0, 4): (900, 0, 16, 900),       # single extra
    (1, 4): (981, 0, 16, 981),       # structure piece
    (2, 4): (903, 0, 16, 16),        # not an extra
    (5, 6): (60, 60, 60, 60),        # sea under a naval unit
}

UNITS = {
    (0, 6): (500, 500, 500, 500),            # foot
    (1, 6): (509, NO_UNIT, 509, 509),        # slot 9
    (2, 6): (669, NO_UNIT, 669, 669),        # Umbrix, slot 9
    (3, 6): (512, NO_UNIT, NO_UNIT, 512),    # slot 12
    (4, 6): (660, NO_UNIT, 660, 660),        # Umbrix foot
    (5, 6): (547, 547, 547, 547),            # naval on sea
    (6, 6): (525, 525, 525, 525),            # air
    (7, 6): (531, NO_UNIT, NO_UNIT, 531),    # slot 31
    (8, 6): (700, NO_UNIT, NO_UNIT, NO_UNIT),  # army that is never offered
    (8, 2): (511, NO_UNIT, NO_UNIT, 511),    # pipe-bound on a Base
}

NAME = b"Caf\xe9 du Port"
AUTHOR = b"A. N. Author"
DESCRIPTION = b"Two lines\r\nand a tab\there"
TILESET = 2  # Desert


def layer(table, column, empty):
    out = b""
    for x in range(W):
        for y in range(H):
            out += struct.pack("<H", table.get((x, y), (empty,) * 4)[column])
    return out


def texts():
    out = b""
    for text in (NAME, AUTHOR, DESCRIPTION):
        out += struct.pack("<I", len(text)) + text
    return out


def write(name, header, column):
    data = header + layer(TERRAIN, column, 0) + layer(UNITS, column, NO_UNIT) + texts()
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("variants.tss", b"TSSMap001\0" + bytes([W, H, TILESET]), 0)
write("variants.tsm", b"TSMap 001\0", 1)
write("variants.ts2", b"TS2Map001\0", 2)
write("variants.tsr", b"TSRMap001\0" + bytes([TILESET + 1]), 3)
