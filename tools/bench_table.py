#!/usr/bin/env python3
"""The game's performance figures, each against its goal and measured beside a baseline in the same
run, printed as one table (`make bench`):

  level frame, crowd    51 enemies chasing the lead animal and 30 of its bullets in flight; baseline:
                        the same level with the lead animal alone
  full level frame      51 enemies, 30 bullets, a tail of 10 animals and their 10 skills; baseline:
                        the same level with the lead animal alone
  cost per enemy        per-enemy share of the frame at 1,000 enemies over that at 10 (flat: 1), each
                        share the frame's time over that of the fight without enemies, divided by
                        the enemies it holds while timed; at 10, over ten crowds of ten together
  headless play         game seconds per real second of a headless bot run; baseline: real time
  cold start            the time from launch to the first presented home frame in a window over a
                        bare SDL window's to its first presented frame, with the raster cache filled
                        and on a first run (an empty data folder); the shutdown (from the last frame
                        to the exit, half a second after the start) is shown beside the bare
                        window's, without a goal
  memory over a window  peak resident memory at home and in a level over a bare SDL window's, and
                        headless (these need a virtual display, xvfb-run; skipped without one);
                        the level is also shown, without a goal, over a bare window that draws one
                        small picture, which leaves out the software GL driver's first-draw cost
  save write            a durable save over a plain write and fsync of the same bytes
  peak memory           resident memory of the full level; baseline: the empty level

Usage: tools/bench_table.py [BUILD_DIR]   (exit 1 when a figure misses its goal)
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def bench(program, pattern, repetitions=3):
    """Median real time (microseconds) and counters of each benchmark matching the pattern; with one
    repetition, that run's own (a single run makes no aggregates)."""
    args = ["--benchmark_filter=" + pattern, "--benchmark_format=json"]
    if repetitions > 1:
        args += ["--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"]
    out = subprocess.run([os.path.join(BUILD, "bench", program)] + args, check=True, capture_output=True,
                         text=True).stdout
    found = {}
    for b in json.loads(out)["benchmarks"]:
        if repetitions > 1 and b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        found[b["run_name"]] = dict(b, us=b["real_time"] * scale)
    return found


def peak_kib(command):
    with tempfile.NamedTemporaryFile("r") as f:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", f.name] + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(f.read().strip().splitlines()[-1])


rows = []  # (figure, goal text, measured text, baseline text, ratio to goal (<= 1 meets it; None: no goal))


def row(figure, goal, measured, baseline, ratio):
    rows.append((figure, goal, measured, baseline, ratio))


def level_figures():
    runs = bench("bench_enemies", "BM_LevelFrame/|BM_CrowdOfTen/")
    key = lambda name: name.split("BM_")[1].split("/real_time")[0].replace("LevelFrame/", "")
    t = {key(name): b["us"] for name, b in runs.items()}
    # The enemies a fight holds while it is timed: a few of those brought in die to the shots first,
    # and the level's own enemy is there in every fight.
    count = {key(name): b["enemies"] for name, b in runs.items()}
    full, empty = t["51/30/10"], t["0/0/0"]
    crowd = t["51/30/0"]
    row("level frame, crowd", "<= 250 us", "%.0f us" % crowd, "%.0f us alone" % empty, crowd / 250)
    row("full level frame", "<= 500 us", "%.0f us" % full, "%.0f us alone" % empty, full / 500)
    # The ten crowds of ten together: their extra time over their extra enemies.
    tens = ["CrowdOfTen/%d" % k for k in range(10)]
    per10 = sum(t[k] - t["0/30/0"] for k in tens) / sum(count[k] - count["0/30/0"] for k in tens)
    per1000 = (t["1000/30/0"] - t["0/30/0"]) / (count["1000/30/0"] - count["0/30/0"])
    flat = per1000 / per10 if per10 > 0 else float("inf")
    row("cost per enemy 10 -> 1000", "<= 1.5x", "%.2f -> %.2f us" % (per10, per1000), "at 10", flat / 1.5)


def headless_figure():
    data = tempfile.mkdtemp()
    try:
        out = subprocess.run([os.path.join(BUILD, "tailrun"), "--headless", "--autoplay", "--seconds", "120",
                              "--seed", "3", "--data-dir", data], check=True, capture_output=True, text=True).stdout
    finally:
        shutil.rmtree(data, ignore_errors=True)
    m = re.search(r"played ([0-9.]+) s of game time in (\d+) frames, (\d+) frames per second", out)
    speed = float(m.group(3)) / 60.0
    row("headless play", ">= 200x real time", "%.0fx" % speed, "real time", 200 / speed)


def cold_start_figure():
    """The first home frame and the memory in a window against a bare SDL window's, and headless."""
    if not shutil.which("xvfb-run") or not os.path.exists(os.path.join(BUILD, "bench", "bare_window")):
        for figure in ("cold start to home", "cold start, first run", "shutdown after home", "memory over a window, home",
                       "memory over a window, level", "  over a window drawing one picture", "memory headless"):
            row(figure, "", "skipped", "no virtual display (xvfb-run)", 0)
        return
    out = subprocess.run(["sh", os.path.join(ROOT, "bench", "cold_start.sh"), BUILD, "7"], check=True,
                         capture_output=True, text=True).stdout
    # label, start s, shutdown s, peak KiB ("-" for a time not measured)
    seconds = lambda v: None if v == "-" else float(v)
    runs = {f[0]: (seconds(f[1]), seconds(f[2]), int(f[3])) for f in (l.split() for l in out.splitlines()) if len(f) == 4}
    bare_s, bare_down, bare_kib = runs["bare"]
    for label, figure in (("home", "cold start to home"), ("home_cold", "cold start, first run")):
        start = runs[label][0]
        ratio = start / bare_s if start is not None and bare_s else float("inf")
        row(figure, "<= 1.5x bare window", "%.0f ms, %.2fx" % (start * 1000, ratio), "%.0f ms bare" % (bare_s * 1000),
            ratio / 1.5)
    row("shutdown after home", "(shown, no goal)", "%.0f ms" % (runs["home_quit"][1] * 1000),
        "%.0f ms bare" % (bare_down * 1000), None)
    for label, figure in (("home", "memory over a window, home"), ("level", "memory over a window, level")):
        over = (runs[label][2] - bare_kib) / 1024
        row(figure, "<= 40 MB over bare window", "%+.1f MB" % over, "%.1f MB bare" % (bare_kib / 1024), over / 40)
    # The same level against a bare window that also draws one small picture: what is left is the
    # game's own, without the driver's cost of a first textured draw (its shader compiler).
    drawing_kib = runs["bare_drawing"][2]
    row("  over a window drawing one picture", "(shown, no goal)", "%+.1f MB" % ((runs["level"][2] - drawing_kib) / 1024),
        "%.1f MB bare, drawing" % (drawing_kib / 1024), None)
    headless = runs["headless"][2] / 1024
    row("memory headless", "<= 40 MB", "%.1f MB" % headless, "a level, 600 frames", headless / 40)


def save_figure():
    b = next(iter(bench("bench_save", "BM_SaveFileWrite", repetitions=1).values()))
    row("save write", "<= 2x write+fsync", "%.0f us" % b["us_save"], "%.0f us plain" % b["us_plain"],
        b["x_plain"] / 2)


def memory_figure():
    program = os.path.join(BUILD, "bench", "bench_enemies")
    args = ["--benchmark_min_time=0.2"]
    full = peak_kib([program, "--benchmark_filter=BM_LevelFrame/51/30/10$"] + args)
    empty = peak_kib([program, "--benchmark_filter=BM_LevelFrame/0/0/0$"] + args)
    row("peak memory, full level", "<= 80 MB", "%.1f MB" % (full / 1024), "%.1f MB empty" % (empty / 1024),
        full / 1024 / 80)


def main():
    for figure in (level_figures, headless_figure, cold_start_figure, save_figure, memory_figure):
        try:
            figure()
        except Exception as e:  # one figure that cannot be measured does not hide the others
            row(figure.__name__.replace("_figures", "").replace("_figure", ""), "", "failed", str(e)[:40], float("inf"))
    widths = [max(len(str(r[i])) for r in rows + [("figure", "goal", "measured", "baseline", "")]) for i in range(4)]
    line = "  ".join("%-" + str(w) + "s" for w in widths) + "  %s"
    print(line % ("figure", "goal", "measured", "baseline", "of goal"))
    missed = 0
    for r in rows:
        if r[4] is None:  # shown for reading, with no goal to meet
            print(line % (r[0], r[1], r[2], r[3], "-"))
            continue
        verdict = "%.2f" % r[4] + ("  MISSED" if r[4] > 1 else "")
        missed += r[4] > 1
        print(line % (r[0], r[1], r[2], r[3], verdict))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
