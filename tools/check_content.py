#!/usr/bin/env python3
"""Checks that the committed content is what its sources make.

Runs every content generator of tools/ in a scratch copy of the repository (the generators find
their folders from where they are, so a copy of tools/ writes into the copy) and compares what they
write with the committed files: each file under content/ must be either made by a generator, byte
for byte as committed, or on the list of hand-made files (tools/content_by_hand.txt). Files the
generators write outside content/ (the level routes the tests drive) must match as well.

Usage: tools/check_content.py [--cache DIR]   prints each problem and exits 1 when there is one.
With --cache (the tests give it a folder of the build), a run that passed records what the generators
made from which sources; while tools/, the hand-made files and the committed outputs stay the same, a
later run compares with that record instead of running the generators again.
After changing a generator, run it (README lists each) and commit what it wrote.
"""

import argparse
import filecmp
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
HAND_MADE = os.path.join("tools", "content_by_hand.txt")

# The generators, in chains that run side by side; within a chain each reads what the ones before it
# wrote (the models read the sprites' manifest, the upside-down twins read the levels).
CHAINS = [
    ["tools/art/make_all.py", "tools/prefabs/make_prefabs.py", "tools/levels/make_levels.py",
     "tools/levels/make_opposite.py", "tools/screens/make_screens.py", "tools/screens/make_shop_screens.py"],
    ["tools/sound/make_all.py"],
]


def files_under(base):
    out = set()
    for dirpath, dirnames, names in os.walk(base):
        dirnames[:] = [d for d in dirnames if d != "__pycache__"]
        for n in names:
            out.add(os.path.relpath(os.path.join(dirpath, n), base).replace(os.sep, "/"))
    return out


def read_hand_made():
    listed = []
    with open(os.path.join(ROOT, HAND_MADE), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                listed.append(line)
    return listed


def generators_in_tools():
    """Every script of tools/ that makes content: make_*.py (the shared make_all.py included)."""
    found = set()
    for dirpath, dirnames, names in os.walk(os.path.join(ROOT, "tools")):
        dirnames[:] = [d for d in dirnames if d not in ("__pycache__", "tests")]
        for n in names:
            if n.startswith("make_") and n.endswith(".py"):
                found.add(os.path.relpath(os.path.join(dirpath, n), ROOT).replace(os.sep, "/"))
    return found


def run_chain(scratch, chain, env, problems):
    """Runs the chain's generators one after another in the scratch copy; stops at the first failure."""
    for g in chain:
        r = subprocess.run([sys.executable, "-B", g], cwd=scratch, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
        if r.returncode != 0:
            last = r.stderr.decode("utf-8", "replace").strip().splitlines()[-1:] or ["no message"]
            problems.append("%s failed (exit %d): %s" % (g, r.returncode, last[0]))
            return


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def sources_key(listed):
    """What the generators' output depends on: their code, the hand-made files, the interpreter."""
    h = hashlib.sha256(sys.version.encode())
    for rel in sorted(files_under(os.path.join(ROOT, "tools"))):
        h.update(("tools/" + rel + "\0").encode())
        h.update(digest(os.path.join(ROOT, "tools", rel)).encode())
    for rel in sorted(listed):
        path = os.path.join(ROOT, "content", rel)
        h.update(("content/" + rel + "\0").encode())
        h.update(digest(path).encode() if os.path.isfile(path) else b"missing")
    return h.hexdigest()


def committed_outputs_match(record, committed, listed_set):
    outputs = record.get("outputs", {})
    content_outputs = {p[len("content/"):] for p in outputs if p.startswith("content/")}
    if committed != content_outputs | listed_set:
        return False
    for rel, want in outputs.items():
        path = os.path.join(ROOT, rel)
        if not os.path.isfile(path) or digest(path) != want:
            return False
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cache", help="a folder that keeps the record of the last passing run")
    args = ap.parse_args()
    problems = []
    listed = read_hand_made()
    listed_set = set(listed)
    committed = files_under(os.path.join(ROOT, "content"))

    known = {g for chain in CHAINS for g in chain}
    for g in sorted(generators_in_tools() - known):
        problems.append("%s is not run by tools/check_content.py: add it to CHAINS" % g)
    for path in listed:
        if path not in committed:
            problems.append("content/%s is on %s but does not exist" % (path, HAND_MADE))

    record_path = os.path.join(args.cache, "content-check.json") if args.cache else None
    key = sources_key(listed)
    if record_path and not problems and os.path.isfile(record_path):
        try:
            with open(record_path, encoding="utf-8") as f:
                record = json.load(f)
        except (OSError, ValueError):
            record = {}
        if record.get("key") == key and committed_outputs_match(record, committed, listed_set):
            return 0

    outputs = {}
    with tempfile.TemporaryDirectory(prefix="tailrun-content-") as scratch:
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(scratch, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        # The folders the generators write into, and the hand-made files that some of them read.
        for dirpath, _, _ in os.walk(os.path.join(ROOT, "content")):
            rel = os.path.relpath(dirpath, ROOT)
            os.makedirs(os.path.join(scratch, rel), exist_ok=True)
        os.makedirs(os.path.join(scratch, "tests", "game", "world"), exist_ok=True)
        stamps = {}
        for path in listed_set & committed:
            target = os.path.join(scratch, "content", path)
            shutil.copy2(os.path.join(ROOT, "content", path), target)
            stamps[path] = os.stat(target).st_mtime_ns

        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1", PYTHONHASHSEED="0")
        before = len(problems)
        threads = [threading.Thread(target=run_chain, args=(scratch, chain, env, problems)) for chain in CHAINS]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        failed = len(problems) > before

        made = files_under(os.path.join(scratch, "content"))
        for path in sorted(listed_set & committed):
            if os.stat(os.path.join(scratch, "content", path)).st_mtime_ns != stamps[path]:
                problems.append("content/%s is on %s, but a generator writes it" % (path, HAND_MADE))
        generated = made - listed_set
        if not failed:
            for path in sorted(committed - generated - listed_set):
                problems.append("content/%s is made by no generator and is not on %s" % (path, HAND_MADE))
        for path in sorted(generated - committed):
            problems.append("the generators make content/%s, which is not committed" % path)
        for path in generated:
            outputs["content/" + path] = digest(os.path.join(scratch, "content", path))
        for path in sorted(generated & committed):
            if not filecmp.cmp(os.path.join(scratch, "content", path), os.path.join(ROOT, "content", path),
                               shallow=False):
                problems.append("content/%s differs from what the generators make: run them again" % path)
        # What the generators write beside the content (the level routes of the tests).
        outside = files_under(scratch) - {"content/" + p for p in made} - {"tools/" + p for p in
                                                                           files_under(os.path.join(scratch, "tools"))}
        for path in sorted(outside):
            outputs[path] = digest(os.path.join(scratch, path))
            mine = os.path.join(ROOT, path)
            if not os.path.exists(mine):
                problems.append("the generators make %s, which is not committed" % path)
            elif not filecmp.cmp(os.path.join(scratch, path), mine, shallow=False):
                problems.append("%s differs from what the generators make: run them again" % path)

    for p in problems:
        print(p)
    if problems:
        return 1
    if record_path:
        os.makedirs(args.cache, exist_ok=True)
        with open(record_path, "w", encoding="utf-8") as f:
            json.dump({"key": key, "outputs": outputs}, f, indent=0, sort_keys=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
