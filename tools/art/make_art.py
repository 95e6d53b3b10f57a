#!/usr/bin/env python3
"""Writes every SVG under data/art/ from code, so the whole set keeps one style.

Run from anywhere: python3 tools/art/make_art.py [--only ui|cities|dolls]
"""

import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_ui  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "data", "art")


def main(argv):
    only = None
    if len(argv) > 2 and argv[1] == "--only":
        only = argv[2]
    sizes = {}
    if only in (None, "ui"):
        sizes.update(("ui/" + k, v) for k, v in gen_ui.build(os.path.join(ART, "ui")).items())
        import gen_panels
        sizes.update(("ui/" + k, v) for k, v in gen_panels.build(os.path.join(ART, "ui")).items())
        import gen_outfit
        sizes.update(("ui/" + k, v) for k, v in gen_outfit.build(os.path.join(ART, "ui")).items())
        import gen_tutorial
        sizes.update(("ui/" + k, v) for k, v in gen_tutorial.build(os.path.join(ART, "ui")).items())
        import gen_appicon
        os.makedirs(os.path.join(ART, "app"), exist_ok=True)
        sizes.update(("app/" + k, v) for k, v in gen_appicon.build(os.path.join(ART, "app")).items())
    if only in (None, "cities"):
        import gen_cities
        sizes.update(("cities/" + k, v) for k, v in gen_cities.build(os.path.join(ART, "cities")).items())
    if only in (None, "dolls"):
        import gen_dolls
        sizes.update(gen_dolls.build(ART))
    if only is None:
        with open(os.path.join(ART, "README.md"), "w", encoding="utf-8") as f:
            f.write("# data/art\n\nEvery file here, `items/manifest.json` included, is written by "
                    "`python3 tools/art/make_art.py`: edit the generator and rerun it.\n\n"
                    "`ctest -R generated_content` checks that the committed files are what the generators write.\n")
    for name in sorted(sizes):
        flag = "  (large)" if sizes[name] > 30000 else ""
        print("%-32s %6d bytes%s" % (name + ".svg", sizes[name], flag))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
