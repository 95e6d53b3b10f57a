#!/usr/bin/env python3
"""Fails when a source file under src/ includes a header from a folder above its own.

The folders form one stack, bottom first. A folder may include its own headers and those of any folder below
it; a higher folder reaches a lower one by calling it, a lower one reaches a higher one only through an event
list the higher one subscribes to, or an interface of its own that the higher one implements.
Usage: check_layers.py [SRC_DIR] [--table]
"""
import collections
import pathlib
import re
import sys

# Bottom first. Why this order:
# - platform: the engine; it knows no game folder.
# - saves: what is persisted (the key catalogue, typed preferences, saved outfits by item id, the couples
#   registry, the damaged-store notice); every game folder reads it, it reads nothing of the game.
# - sound: music, sound effects, the backdrop marker and store links; reads the sound switch from saves.
# - core: items, dolls, the dress-up controller and its panels.
# - appearance: colours, variants, outfit checks, portraits and the dressing history, on top of the dolls.
# - progression: rating, stars, crowns, rewards; reads the outfit checks.
# - podium: achievements and the couple list; shows rewards from progression.
# - saves/selection: couple and city selection, the screen that ties a couple's podium, portrait and rewards
#   together. It belongs to the saves subsystem, but as a screen it sits on top of what it shows; the rest of
#   saves is the stored state at the bottom.
# - tutorial, screenshots: drive the screens below them.
# - app: main, command line, registration of every component type.
LAYERS = ["platform", "saves", "sound", "core", "appearance", "progression", "podium", "saves/selection", "tutorial",
          "screenshots", "app"]

# Upward includes tolerated for now: (including file, included header). There are none left; an entry that no
# longer matches fails the check, so that the list can only shrink.
KNOWN_UPWARD = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+/[^"]+)"', re.MULTILINE)


def layer_of(path):
    """The layer a file (a path relative to src/) belongs to: a nested layer folder, else its top folder."""
    nested = [name for name in LAYERS if "/" in name and path.startswith(name + "/")]
    return nested[0] if nested else path.split("/", 1)[0]


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    src = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "src")
    rank = {name: i for i, name in enumerate(LAYERS)}
    failures = []
    counts = collections.Counter()
    seen_known = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inl") or not path.is_file():
            continue
        rel = path.relative_to(src)
        folder = layer_of(rel.as_posix())
        if folder not in rank:
            failures.append(f"{rel}: folder '{folder}' has no place in the layering; add it to LAYERS in {__file__}")
            continue
        for m in INCLUDE.finditer(path.read_text(encoding="utf-8", errors="replace")):
            header = m.group(1)
            target = layer_of(header)
            if target == folder or target not in rank:
                continue
            counts[(folder, target)] += 1
            if rank[target] < rank[folder]:
                continue
            key = (rel.as_posix(), header)
            if key in KNOWN_UPWARD:
                seen_known.add(key)
                continue
            failures.append(f"{rel}: includes {header}, but {target} sits above {folder} "
                            f"(order, bottom first: {' < '.join(LAYERS)})")
    for key in sorted(set(KNOWN_UPWARD) - seen_known):
        failures.append(f"{key[0]} no longer includes {key[1]}: remove it from KNOWN_UPWARD")
    if "--table" in argv:
        for (a, b), n in sorted(counts.items(), key=lambda kv: (rank[kv[0][0]], rank[kv[0][1]])):
            if a != "app":
                print(f"{a} -> {b} {n}{'  (upward)' if rank[b] > rank[a] else ''}")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
