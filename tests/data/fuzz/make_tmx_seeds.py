#!/usr/bin/env python3
"""Writes the seed corpus of the TMX fuzz target into tmx/.

Small maps of 4 by 3 cells on the fuzz target's tileset "t.tsx" (tile
numbers 0, 1, 60, 3, 301, 500, 507, 941, 4 at local ids 0 to 8): each layer
encoding Tiled saves, an embedded tileset, flipped tiles, groups, and a few
broken ones.
"""
import base64
import gzip
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "tmx")

TERRAIN = [3, 3, 3, 3,
           1, 2, 1, 3,
           1, 5, 9, 3]
UNITS = [0, 0, 7, 0,
         6, 0, 0, 0,
         0, 0, 0, 0]


def csv(cells):
    rows = [",".join(str(c) for c in cells[i:i + 4]) for i in range(0, len(cells), 4)]
    return "\n" + ",\n".join(rows) + "\n"


def raw(cells):
    return b"".join(struct.pack("<I", c) for c in cells)


def data(cells, encoding="csv", compression=""):
    if encoding == "csv":
        return '<data encoding="csv">%s</data>' % csv(cells)
    payload = raw(cells)
    if compression == "zlib":
        payload = zlib.compress(payload)
    elif compression == "gzip":
        payload = gzip.compress(payload, mtime=0)
    attribute = ' compression="%s"' % compression if compression else ""
    return '<data encoding="base64"%s>%s</data>' % (attribute, base64.b64encode(payload).decode())


def layer(name, cells, **kw):
    return '<layer id="1" name="%s" width="4" height="3">%s</layer>' % (name, data(cells, **kw))


TILESET = '<tileset firstgid="1" source="t.tsx"/>'
EMBEDDED = ('<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2">'
            '<tile id="0"><properties><property name="tile" value="0"/></properties></tile>'
            '<tile id="1"><properties><property name="tile" value="60"/></properties></tile>'
            '</tileset>')
PROPERTIES = ('<properties><property name="name" value="Seed &amp; &#10;two"/>'
              '<property name="author" value="Fuzz"/><property name="description">'
              'Caf\u00e9</property><property name="tileset" type="int" value="3"/></properties>')


def tmx(body, width=4, height=3, properties=PROPERTIES, tileset=TILESET, extra=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" '
            'width="%s" height="%s" tilewidth="16" tileheight="16" infinite="0"%s>%s%s%s</map>\n'
            % (width, height, extra, properties, tileset, body))


SEEDS = {
    "csv": tmx(layer("terrain", TERRAIN) + layer("units", UNITS)),
    "base64": tmx(layer("terrain", TERRAIN, encoding="base64") +
                  layer("units", UNITS, encoding="base64")),
    "zlib": tmx(layer("terrain", TERRAIN, encoding="base64", compression="zlib")),
    "gzip": tmx(layer("units", UNITS, encoding="base64", compression="gzip") +
                layer("terrain", TERRAIN, encoding="base64", compression="gzip")),
    "embedded_flipped_group": tmx("<group>" + layer("terrain", [0x80000001, 2] * 6) + "</group>" +
                                  layer("terrain copy", TERRAIN), tileset=EMBEDDED),
    "no_number": tmx(layer("terrain", [10] * 12)),
    "unit_as_terrain": tmx(layer("terrain", [6] * 12)),
    "no_tileset_look": tmx(layer("terrain", TERRAIN), properties=""),
    "too_wide": tmx(layer("terrain", TERRAIN), width=10001),
    "infinite": tmx(layer("terrain", TERRAIN), extra=' infinite="1"').replace(
        ' infinite="0"', "", 1),
    "short_csv": tmx(layer("terrain", TERRAIN[:-1])),
    "zlib_garbage": tmx(layer("terrain", TERRAIN).replace(
        '<data encoding="csv">', '<data encoding="base64" compression="zlib">eJzLSM3JyQcABiwCFQ==<x>'
        ).replace("</data>", "</x></data>")),
    "cut": tmx(layer("terrain", TERRAIN))[:200],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in SEEDS.items():
        with open(os.path.join(OUT, name + ".tmx"), "wb") as f:
            f.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
