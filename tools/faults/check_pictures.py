#!/usr/bin/env python3
"""Checks the picture folders after a killed run and the start that followed it: every photo in the album and the
P key's capture in the data folder are whole PNG files (signature, chunks with their CRCs, IEND last), and no
temporary of a picture is left in the album, the photos' work folder or the data folder.

    check_pictures.py ALBUM WORK_DIR DATA_DIR      prints one line per problem; exit 0 when there is none
"""
import os
import re
import struct
import sys
import zlib

TEMPORARY = re.compile(r"(\..*\.part\.png(\.[A-Za-z0-9]{6}\.tmp)?|photo-[A-Za-z0-9]{6}\.tmp|.*\.png\.[A-Za-z0-9]{6}\.tmp)$")


def whole_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return "no PNG signature"
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        end = at + 8 + length + 4
        if end > len(data):
            return "cut inside chunk %r" % kind
        if zlib.crc32(data[at + 4:at + 8 + length]) != struct.unpack(">I", data[end - 4:end])[0]:
            return "bad CRC in chunk %r" % kind
        if kind == b"IEND":
            return None if end == len(data) else "bytes after IEND"
        at = end
    return "no IEND"


def main():
    album, work, data = sys.argv[1:4]
    problems = []
    for folder in (album, work, data):
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if TEMPORARY.match(name):
                problems.append("temporary left: " + path)
            elif name.endswith(".png") and folder != work:
                why = whole_png(path)
                if why:
                    problems.append("damaged picture %s: %s" % (path, why))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
