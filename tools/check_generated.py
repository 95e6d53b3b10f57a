#!/usr/bin/env python3
"""Checks that the committed art and content are exactly what the generators write.

Copies tools/ and data/ into a temporary folder, removes every generated file from the copy, runs
tools/art/make_art.py and tools/content/gen_content.py there, and compares the generated folders with the
committed ones. Exit 0 when they match; 1 with the list of files that differ, that the generators no longer
write (stale), or that they write but nobody committed. Hand-written files (gen_content.HAND_WRITTEN) are kept
in the copy and left out of the comparison. Runs under ctest as "generated_content".

    python3 tools/check_generated.py [--keep]     (--keep leaves the temporary copy for a look)
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
GENERATED_DIRS = ("art", "templates", "animations", "scenes")
GENERATORS = (os.path.join("tools", "art", "make_art.py"), os.path.join("tools", "content", "gen_content.py"))


def hand_written():
    sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
    import gen_content
    return set(gen_content.HAND_WRITTEN)


def files_under(base):
    out = set()
    for d in GENERATED_DIRS:
        for dirpath, _, names in os.walk(os.path.join(base, d)):
            for n in names:
                out.add(os.path.relpath(os.path.join(dirpath, n), base).replace(os.sep, "/"))
    return out


def main(argv):
    keep = "--keep" in argv
    own = hand_written()
    tmp = tempfile.mkdtemp(prefix="atelier-generated-")
    try:
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(tmp, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__", "*.pyc"))
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(tmp, "data"))
        data = os.path.join(tmp, "data")
        for rel in files_under(data) - own:
            os.remove(os.path.join(data, rel))
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        for gen in GENERATORS:
            run = subprocess.run([sys.executable, os.path.join(tmp, gen)], cwd=tmp, env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                print(f"{gen} failed (exit {run.returncode}):\n{run.stderr}")
                return 1
        committed = files_under(os.path.join(ROOT, "data")) - own
        generated = files_under(data) - own
        problems = []
        problems += [f"stale (committed, no longer generated): data/{p}" for p in sorted(committed - generated)]
        problems += [f"not committed (generated): data/{p}" for p in sorted(generated - committed)]
        problems += [f"differs from its generator's output: data/{p}" for p in sorted(committed & generated)
                     if not filecmp.cmp(os.path.join(ROOT, "data", p), os.path.join(data, p), shallow=False)]
        if problems:
            print("\n".join(problems))
            print(f"\n{len(problems)} file(s) out of step: run the generators (see README, Data) and commit their output."
                  + (f" The fresh output is in {tmp}." if keep else ""))
            return 1
        print(f"{len(committed)} generated files match what the generators write")
        return 0
    finally:
        if not keep:
            shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
