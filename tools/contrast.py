#!/usr/bin/env python3
"""Measures the contrast of every label drawn on a button picture of the UI kit, in every generated scene:
the label's colour against each colour of the button's face (its gradient stops), worst case. Large text
(bold from 14 units, or 18 units and up) needs 3 : 1, smaller text 4.5 : 1.

    python3 tools/contrast.py        # prints each label; exits 1 when one falls short
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "data")


def luminance(hex_colour):
    h = hex_colour.lstrip("#")
    c = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    c = [x / 12.92 if x <= 0.03928 else ((x + 0.055) / 1.055) ** 2.4 for x in c]
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def colour_text(c):
    if isinstance(c, str):
        return c
    if isinstance(c, list):
        return "#%02x%02x%02x" % tuple(round(v * 255) for v in c[:3])
    return "#ffffff"


FACES = {}


def face_colours(sprite):
    """The colours a label sits on: the stops of the button face's gradient."""
    if sprite not in FACES:
        with open(os.path.join(DATA, sprite), encoding="utf-8") as f:
            svg = f.read()
        FACES[sprite] = re.findall(r'stop-color="(#[0-9A-Fa-f]{6})"', svg) or re.findall(r'fill="(#[0-9A-Fa-f]{6})"', svg)[:1]
    return FACES[sprite]


def walk(node, path, out):
    here = f"{path}/{node.get('name', '?')}" if path else node.get("name", "?")
    comps = node.get("components", [])
    sprite = next((c.get("sprite") for c in comps if c.get("type") == "Image" and "button_" in str(c.get("sprite"))), None)
    if sprite:
        for child in node.get("children", []):
            for c in child.get("components", []):
                if c.get("type") == "Text":
                    out.append((here, c, face_colours(sprite)))
    for child in node.get("children", []):
        walk(child, here, out)


def main():
    failures = 0
    for scene in sorted(glob.glob(os.path.join(DATA, "scenes", "*.json")) + glob.glob(os.path.join(DATA, "templates", "**", "*.json"), recursive=True)):
        with open(scene, encoding="utf-8") as f:
            doc = json.load(f)
        labels = []
        for obj in doc.get("objects", [doc]):
            walk(obj, "", labels)
        for where, text, faces in labels:
            colour = colour_text(text.get("color"))
            size = float(text.get("fontSize", 14))
            large = size >= 18 or (text.get("bold", False) and size >= 14)
            need = 3.0 if large else 4.5
            worst = min(ratio(colour, f) for f in faces)
            ok = worst >= need
            failures += not ok
            print("%-5s %5.2f : 1 (needs %.1f)  %s  %s" % ("ok" if ok else "LOW", worst, need, os.path.relpath(scene, DATA), where))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
