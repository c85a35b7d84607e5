#!/usr/bin/env python3
"""The runs behind bench/cold_start.sh, inside its virtual display.

Each program is launched from here and says when its first frame was presented ("first frame
SECONDS", the monotonic clock this script reads too) and, the game, when its frames ended ("last
frame SECONDS"): its start is the time from the launch to its first frame, its shutdown the time
from its last frame (the bare window's only one) to its exit. The programs take turns, run after
run, so that a machine busy for a while slows them alike, with a pause before each. Prints a line
per program,

  label  start_s  shutdown_s  peak_kib

each the median of the runs ("-" where a program shows no frame, or where the figure is not what the
run is for), then the ratios to the bare window.

  cold_start_runs.py BUILD_DIR RUNS
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


SETTLE_SECONDS = 0.2


def run_once(command):
    """(start s or None, shutdown s or None, peak KiB) of one run of the command."""
    launched = time.monotonic()
    p = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = p.stdout.read()
    _, _, usage = os.wait4(p.pid, 0)
    ended = time.monotonic()
    p.returncode = 0
    said = {}
    for line in out.decode(errors="replace").splitlines():
        words = line.split()
        if len(words) == 3 and words[1] == "frame" and words[0] in ("first", "last"):
            said.setdefault(words[0], float(words[2]))
    if "first" not in said:
        return None, None, usage.ru_maxrss
    return said["first"] - launched, ended - said.get("last", said["first"]), usage.ru_maxrss


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def main():
    build, runs = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    data = tempfile.mkdtemp()
    tailrun = [os.path.join(build, "tailrun"), "--first-frame-time"]
    # "home_cold" starts on an empty data folder every run (nothing rasterised in it yet), "home"
    # on the folder the runs before it filled.
    # A player quits a while after the start, when the sound has opened: "home_quit" is half a second
    # at home, for the shutdown. The level and the headless run are there for their memory, and the
    # bare window drawing one picture for the software driver's share of it.
    programs = [
        ("bare", lambda i: [os.path.join(build, "bench", "bare_window")]),
        ("bare_drawing", lambda i: [os.path.join(build, "bench", "bare_window"), "--draw-picture"]),
        ("home_cold", lambda i: tailrun + ["--frames", "1", "--data-dir", os.path.join(data, "fresh%d" % i)]),
        ("home", lambda i: tailrun + ["--frames", "1", "--data-dir", os.path.join(data, "save")]),
        ("home_quit", lambda i: tailrun + ["--frames", "30", "--data-dir", os.path.join(data, "save")]),
        ("level", lambda i: tailrun + ["--frames", "120", "--level", "1", "--data-dir", os.path.join(data, "save")]),
        ("headless", lambda i: [os.path.join(build, "tailrun"), "--headless", "--frames", "600", "--level", "1",
                                "--data-dir", os.path.join(data, "save")]),
    ]
    for_start = {"home_cold", "home", "level", "bare_drawing"}  # their shutdown may wait for the sound still opening
    for_shutdown = {"home_quit"}
    measured = {label: [] for label, _ in programs}
    try:
        for i in range(runs):
            # Each round starts with another program, and each run waits for the display and the
            # machine to settle after the one before: a program started right after another window
            # closed took some 5 ms longer to its first frame, whichever program it was.
            for k in range(len(programs)):
                label, command = programs[(i + k) % len(programs)]
                time.sleep(SETTLE_SECONDS)
                measured[label].append(run_once(command(i)))
    finally:
        shutil.rmtree(data, ignore_errors=True)
    rows = {}
    for label, _ in programs:
        start, shutdown, peak = (median([r[k] for r in measured[label]]) for k in range(3))
        if label in for_start:
            shutdown = None
        if label in for_shutdown:
            start = None
        rows[label] = (start, shutdown, peak)
        show = lambda v: "-" if v is None else "%.4f" % v
        print("%s %s %s %d" % (label, show(start), show(shutdown), peak))
    bare_start, bare_shutdown, bare_peak = rows["bare"]
    for label, (start, shutdown, peak) in rows.items():
        if label == "bare":
            continue
        words = []
        if start is not None and bare_start:
            words.append("first frame %.2fx the bare window's" % (start / bare_start))
        if shutdown is not None:
            words.append("shutdown %.0f ms (bare %.0f ms)" % (shutdown * 1000, bare_shutdown * 1000))
        words.append("%+.1f MiB over its memory" % ((peak - bare_peak) / 1024))
        print("%s: %s" % (label, ", ".join(words)))


if __name__ == "__main__":
    main()
