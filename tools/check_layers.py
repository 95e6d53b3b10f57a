#!/usr/bin/env python3
"""Fails when a source file under src/ includes a header from a folder above its own, or one of a backend.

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
# - platform: the engine; it knows no game folder. Its own folders are ordered below (PLATFORM_LEVELS).
# - saves: what is persisted (the key catalogue, typed preferences, saved outfits by item id, the couples
#   registry, the damaged-store notice); every game folder reads it, it reads nothing of the game.
# - sound: music, sound effects, the backdrop marker and store links; reads the sound switch from saves.
# - core: items, dolls, the dress-up controller and its panels.
# - appearance: colours, variants, outfit checks, portraits and the dressing history, on top of the dolls.
# - progression: rating, stars, crowns, rewards; reads the outfit checks.
# - podium: achievements and the couple list; shows rewards from progression.
# - selection: couple and city selection, the screen that ties a couple's podium, portrait and rewards together.
#   It reads the saved couples, but as a screen it sits on top of everything it shows.
# - tutorial, screenshots: drive the screens below them.
# - app: main, command line, registration of every component type.
LAYERS = ["platform", "saves", "sound", "core", "appearance", "progression", "podium", "selection", "tutorial",
          "screenshots", "app"]

# The engine's own folders, bottom first:
# - core: objects and components, the engine and its loop, time, logging, tasks, the backend interface.
# - store: the preference store and safe file writes.
# - scene: scene and template loading, bindings, scene switches and the pictures cache.
# - audio: sound clips and their sources.
# - ui: canvas widgets, input and the event system, localised texts.
# - render: cameras, sprites, particles, the renderer and captures; it draws the widgets.
# - anim: clips and animators; they drive sprites and widgets alike.
# - physics: colliders and hit tests against sprites.
# A header includes its own folder and those below it, so that a lower folder compiles without the upper
# ones. A source file may include any of them: the engine's sources build and own every subsystem, and a
# component's source looks up the running engine.
PLATFORM_LEVELS = ["platform/core", "platform/store", "platform/scene", "platform/audio", "platform/ui",
                   "platform/render", "platform/anim", "platform/physics"]

# The backends implement the core's interfaces. Nothing in the engine includes them; the game reaches them only
# where it picks one (app). The browser's page drives the SDL backend.
BACKENDS = {"platform/null": set(), "platform/sdl": set(), "platform/web": {"platform/sdl"}}

# Upward includes tolerated for now: (including file, included header). There are none left; an entry that no
# longer matches fails the check, so that the list can only shrink.
KNOWN_UPWARD = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+/[^"]+)"', re.MULTILINE)


def layer_of(path):
    """The game layer a file (a path relative to src/) belongs to: its top folder."""
    return path.split("/", 1)[0]


def platform_folder_of(path):
    """The engine folder (platform/<name>) of a path under platform/, or None for a file directly in platform/."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else None


def check_platform(rel, header, failures):
    """The rules inside the engine: headers go down PLATFORM_LEVELS; backends are included by no engine folder."""
    own = platform_folder_of(rel)
    target = platform_folder_of(header)
    if target is None or target == own:
        return
    if target in BACKENDS:
        if own not in BACKENDS or target not in BACKENDS[own]:
            failures.append(f"{rel}: includes {header}, a backend; only app picks a backend")
        return
    if target not in PLATFORM_LEVELS:
        failures.append(f"{rel}: includes {header}, whose folder has no place in PLATFORM_LEVELS")
        return
    if own in BACKENDS or not rel.endswith((".h", ".inl")):
        return
    if PLATFORM_LEVELS.index(target) > PLATFORM_LEVELS.index(own):
        failures.append(f"{rel}: includes {header}, but {target} sits above {own} "
                        f"(order, bottom first: {' < '.join(PLATFORM_LEVELS)})")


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
        rel = path.relative_to(src).as_posix()
        folder = layer_of(rel)
        if folder not in rank:
            failures.append(f"{rel}: folder '{folder}' has no place in the layering; add it to LAYERS in {__file__}")
            continue
        if folder == "platform":
            own = platform_folder_of(rel)
            if own not in PLATFORM_LEVELS and own not in BACKENDS:
                failures.append(f"{rel}: engine files live in a folder of PLATFORM_LEVELS or a backend's")
                continue
        for m in INCLUDE.finditer(path.read_text(encoding="utf-8", errors="replace")):
            header = m.group(1)
            target = layer_of(header)
            if folder == "platform" and target == "platform":
                check_platform(rel, header, failures)
                continue
            if target == folder or target not in rank:
                continue
            counts[(folder, target)] += 1
            if rank[target] < rank[folder]:
                if target == "platform" and platform_folder_of(header) in BACKENDS and folder != "app":
                    failures.append(f"{rel}: includes {header}, a backend; only app picks a backend")
                continue
            key = (rel, header)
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
