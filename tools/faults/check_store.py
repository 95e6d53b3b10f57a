#!/usr/bin/env python3
"""Checks a data folder left by a killed run: the store passes SQLite's integrity check, every listed couple has its
girl and boy, and every value the run printed (dump-prefs) before it died is still there. Works on a copy, so the
folder is left exactly as the kill left it for the game to open next.

    check_store.py DATA_DIR RUN_STDOUT     prints one line per problem; exit 0 when there is none
"""
import os
import shutil
import sqlite3
import sys
import tempfile

# Values the play-through never changes once written: each must survive exactly as it was printed.
def kept_exactly(key):
    return key.startswith("fi_mark_") or (key.startswith("couple") and key.endswith(("_girl", "_boy", "_pic")))


def last_dump(stdout_path):
    """The values of the last complete dump-prefs before the kill (a dump is complete once the next line starts)."""
    dumps, current, previous = [], {}, None
    with open(stdout_path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    # The last element is whatever followed the final newline: a line cut by the kill, never trusted.
    for line in lines[:-1]:
        parts = line.split("\t")
        if len(parts) != 3:
            continue
        key, kind, value = parts
        # Each dump lists its keys in byte order, so a key that does not sort after the one before starts the next.
        if previous is not None and key.encode() <= previous.encode():
            dumps.append(current)
            current = {}
        current[key] = (kind, value)
        previous = key
    if current:
        dumps.append(current)
    return dumps[-1] if dumps else {}


def main():
    data, stdout_path = sys.argv[1], sys.argv[2]
    problems = []
    work = tempfile.mkdtemp(prefix="fault-check-")
    try:
        for name in ("prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-journal"):  # a hot journal is part of it
            if os.path.exists(os.path.join(data, name)):
                shutil.copy(os.path.join(data, name), work)
        path = os.path.join(work, "prefs.sqlite3")
        if not os.path.exists(path):
            return report([] if not last_dump(stdout_path) else ["no store, though values were printed"])
        values = {}
        try:
            db = sqlite3.connect(path)
            integrity = "\n".join(row[0] for row in db.execute("PRAGMA integrity_check"))
            if integrity != "ok":
                problems.append("integrity: " + integrity.replace("\n", " "))
            if db.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone():
                values = {k: v for k, v in db.execute("SELECT key, value FROM prefs")}
            db.close()
        except sqlite3.DatabaseError as e:
            problems.append("integrity: " + str(e))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    count = values.get("CoupleIdsLenIntList", 0)
    for i in range(count if isinstance(count, int) else 0):
        cid = values.get("CoupleIds%d" % i)
        if cid is None:
            problems.append("couple list counts %d but has no element %d" % (count, i))
            break
        for part in ("girl", "boy"):
            if "couple%d_%s" % (cid, part) not in values:
                problems.append("couple %d is listed without couple%d_%s" % (cid, cid, part))

    for key, (kind, printed) in last_dump(stdout_path).items():
        stored = values.get(key)
        if kept_exactly(key) and (stored is None or str(stored) != printed):
            problems.append("value lost: %s was %s %s, now %r" % (key, kind, printed, stored))
        # Trophies are only ever won: a count below what was printed lost a win.
        if key in ("crowns", "presents") and (not isinstance(stored, int) or stored < int(printed)):
            problems.append("value lost: %s was %s, now %r" % (key, printed, stored))
        if key == "CoupleIdsLenIntList" and (not isinstance(count, int) or count < int(printed)):
            problems.append("couples lost: %s listed, now %r" % (printed, count))
    return report(problems)


def report(problems):
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
