#!/usr/bin/env python3
"""Fails when a source file under src/ keeps mutable state in static storage that the list below does not name.

What a run keeps lives in the running engine (platform/core/Engine.h): its members (clock, random stream, input,
sound, language, settings, folders, permission answers) and its typed slots (Engine::State<T>, the game's
instances and run-wide state). A new engine is then a fresh run, and two engines in one process never see each
other's. The check looks for static storage that is not immutable: `static` and `thread_local` variables
(function locals and class members), and variables at namespace scope (anonymous namespaces and static member
definitions), leaving out whatever is `const` or `constexpr`. What must stay is listed in KEPT with its reason;
an entry that no longer matches fails the check, so that the list can only shrink.
Usage: check_statics.py [SRC_DIR] [--list]
"""
import pathlib
import re
import sys

# (file under src/, name) -> why it stays process-wide. The README's Conventions section quotes this list.
KEPT = {
    ("platform/core/Engine.h", "current_"):
        "the running engine: one pointer per thread, set by whoever drives an engine (its constructor, RunFrame, "
        "Render, the load calls, HandleAppEvent, Engine::Scope); the engine's own threads take their starter's",
    ("platform/core/Engine.cpp", "Engine::current_"):
        "its definition",
    ("platform/core/SceneObject.cpp", "r"):
        "the type registry: every component type, filled once at start-up with the same types",
    ("platform/core/SceneObject.cpp", "t"):
        "Component's own type description, made once",
    ("platform/core/TypeInfo.h", "info"):
        "each type's description (COMPONENT_TYPE / DEFINE_TYPE), made once, never changed",
    ("platform/core/TypeInfo.h", "patched"):
        "marks that a type's description was completed, once",
    ("platform/ui/Text.cpp", "e"):
        "an enum's description for designer data, made once",
    ("platform/ui/ScrollView.cpp", "e"):
        "an enum's description for designer data, made once",
    ("platform/ui/Image.cpp", "e"):
        "enum descriptions for designer data, made once",
    ("platform/core/Log.cpp", "s"):
        "the log: its sinks, the game.log file and the verbosity, for every engine and thread of the process",
    ("platform/scene/SceneLoader.cpp", "loader"):
        "the scene loader's link to the audio module above it, set at registration to the same function",
    ("core/Preloader.cpp", "hook"):
        "the preloader's link to the tutorial above it, set at registration to the same function",
    ("platform/scene/RasterCache.cpp", "counter"):
        "numbers the cache's temporary files: a name must be unique in the whole process, whichever engine writes",
    ("platform/sdl/SdlImageCodec.cpp", "once"):
        "SDL_image's initialisation, which is process-wide",
    ("platform/sdl/SdlFontRenderer.cpp", "s"):
        "the font library (SDL_ttf over FreeType), process-wide and not thread-safe: one lock for every engine and "
        "loading thread; the faces are read once at start-up and never change",
    ("platform/web/WebMainLoop.cpp", "current_"):
        "the browser page's loop: a page hosts one game and calls its frame with no argument",
    ("platform/web/WebPage.cpp", "attachedStore"):
        "the browser page's link to the store of the one game it hosts",
    ("platform/web/WebPage.cpp", "inspector"):
        "the browser page's link to the one game it hosts",
    ("platform/web/WebPage.cpp", "answer"):
        "the text handed back to the page's script, which must outlive the call",
}

COMMENT = re.compile(r"//.*?$|/\*.*?\*/", re.MULTILINE | re.DOTALL)
STRING = re.compile(r'R"\((?:.|\n)*?\)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
TEMPLATE_ARGS = re.compile(r"<[^<>;{}]*>")
# A declaration that begins with `static` or `thread_local` (any indentation): its name is the last word before
# `=`, `{`, `[` or `;`.
STATIC_DECL = re.compile(r"^\s*((?:(?:static|thread_local|inline)\s+)+)([^;{}]*?)\s*(=(?!=)|\{|\[|;|$)", re.MULTILINE)
# A variable at namespace scope: a line at column 0 (namespaces are not indented) with a type and a name.
NAMESPACE_DECL = re.compile(r"^(?!static\b|thread_local\b|inline\b)([A-Za-z_][^;{}()=]*?)\s+([*&]*\s*[A-Za-z_][\w:]*)\s*(=(?!=)|\{|\[|;)",
                            re.MULTILINE)
NOT_A_VARIABLE = re.compile(r"^(using|typedef|template|namespace|class|struct|union|enum|extern|friend|return|case|"
                            r"default|public|private|protected|goto|delete|new|throw|co_return|co_await|else)\b")
IMMUTABLE = re.compile(r"\b(const|constexpr|constinit)\b")


def strip(text):
    """The text without comments and string contents, line breaks kept so that line numbers stay right."""
    text = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    return STRING.sub(lambda m: '""' + "\n" * m.group(0).count("\n"), text)


def declarations(text):
    """(line, name, kind) of every mutable static-storage variable the text declares."""
    found = []
    for m in STATIC_DECL.finditer(text):
        words, rest = m.group(1), m.group(2)
        decl = rest
        while TEMPLATE_ARGS.search(decl):
            decl = TEMPLATE_ARGS.sub("", decl)
        if "(" in decl or IMMUTABLE.search(words + decl) or not decl.strip():
            continue  # a function, or immutable
        name = re.findall(r"[A-Za-z_][\w:]*", decl)
        if name:
            found.append((text.count("\n", 0, m.start(2)) + 1, name[-1], words.strip()))
    # Template arguments may hold parentheses (std::function<void(int)>): a type is read without them.
    while TEMPLATE_ARGS.search(text):
        text = TEMPLATE_ARGS.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for m in NAMESPACE_DECL.finditer(text):
        kind, name = m.group(1), m.group(2).lstrip("*& ")
        if NOT_A_VARIABLE.match(kind) or IMMUTABLE.search(kind) or kind.endswith(("::", ",")):
            continue
        found.append((text.count("\n", 0, m.start(2)) + 1, name, "namespace scope"))
    return found


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    src = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "src")
    failures, seen = [], set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inl") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        for line, name, kind in declarations(strip(path.read_text(encoding="utf-8", errors="replace"))):
            key = (rel, name)
            if key in KEPT:
                seen.add(key)
                if "--list" in argv:
                    print(f"{rel}:{line}: {name}: {KEPT[key]}")
                continue
            failures.append(f"{rel}:{line}: {name} ({kind}) is mutable state outside the engine: keep it in the running "
                            f"engine (a member, or Engine::State<T>), make it const, or list it in KEPT in {__file__} "
                            f"with the reason it must be process-wide")
    for key in sorted(set(KEPT) - seen):
        failures.append(f"{key[0]} no longer keeps {key[1]}: remove it from KEPT")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
