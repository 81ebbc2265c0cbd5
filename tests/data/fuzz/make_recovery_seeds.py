#!/usr/bin/env python3
"""Writes the seed corpus of the recovery decoder fuzz target into recovery/.

Small crafted recovery copies: whole ones, ones cut short, a wrong magic and
trailer, varints in more bytes than they need, and a few bytes declaring the
largest map with runs that fall short of filling it.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "recovery")


def varint(value):
    out = b""
    while value >= 0x80:
        out += bytes([(value & 0x7F) | 0x80])
        value >>= 7
    return out + bytes([value])


def text(t):
    return struct.pack("<I", len(t)) + t


def runs(pairs):
    return b"".join(varint(v) + varint(n) for v, n in pairs)


def copy(width, height, layers, original=b"/maps/isle.tss", name=b"Isle",
         author=b"Ann", description=b"Caf\xe9\r\n", tileset=1, magic=b"TSSRecov01"):
    body = (magic + struct.pack("<qIIi", 1765800000, width, height, tileset) + text(original)
            + text(name) + text(author) + text(description) + layers)
    return body + struct.pack("<I", len(body))


# 3 by 2: sea, plains and a road with a unit on it; NoUnit is 65535.
SMALL = copy(3, 2, runs([(60, 2), (1, 3), (3, 1)]) + runs([(60, 2), (1, 3), (3, 1)])
             + runs([(65535, 4), (500, 1), (65535, 1)]))
HUGE = 10000 * 10000

seeds = {
    "small": SMALL,
    "one_cell_untitled": copy(1, 1, runs([(0, 1)] * 3), original=b"", name=b"", author=b"",
                              description=b""),
    "wide_uniform": copy(300, 2, runs([(1, 600), (1, 600), (65535, 600)])),
    "largest_runs_short": copy(10000, 10000, runs([(1, HUGE), (1, HUGE), (0, 5)])),
    "run_past_the_map": copy(2, 2, runs([(1, 5), (1, 4), (0, 4)])),
    "value_too_large": copy(1, 1, runs([(0x10000, 1), (0, 1), (0, 1)])),
    "overlong_varint": copy(1, 1, b"\x00\x81\x00" + runs([(0, 1), (0, 1)])),
    "width_past_largest": copy(10001, 1, runs([(0, 10001)] * 3)),
    "bad_magic": copy(1, 1, runs([(0, 1)] * 3), magic=b"TSSRecov02"),
    "bad_trailer": SMALL[:-4] + struct.pack("<I", len(SMALL) - 5),
    "cut_in_header": SMALL[:20],
    "cut_in_runs": SMALL[:-9] + struct.pack("<I", len(SMALL) - 9),
    "text_past_end": SMALL[:30] + struct.pack("<I", 0xFFFF) + SMALL[34:],
}

os.makedirs(OUT, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
