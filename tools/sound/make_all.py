#!/usr/bin/env python3
"""Writes every sound of the game to content/Sound/<name>.wav (16-bit mono PCM, 22050 Hz) and
prints the waveform statistics of each, failing if one is clipped, off-centre or silent.

Usage: tools/sound/make_all.py [--content DIR]

Noise is seeded by name, so two runs give byte-identical files.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# the generator modules are run, not installed: keep the source folders free of caches
sys.dont_write_bytecode = True

import music  # noqa: E402
import sfx  # noqa: E402
import skill_sfx  # noqa: E402
from synth import fade, normalize, remove_dc, soft_clip, stats, write_wav  # noqa: E402

MUSIC_PEAK = 0.8
EFFECT_PEAK = 0.89
# Long, dense effects sound louder than short ones at the same peak; these are brought down.
QUIETER = {"Death": 0.62, "Sprint": 0.75, "Award": 0.8}
# The lead animal fires about once a second and hits land as often: those sit under the rest.
QUIETER.update({name: 0.6 for name in ("ShotPop", "ShotFire", "ShotWhoosh", "ShotZap", "ShotBubble")})
QUIETER.update({"EnemyHit": 0.7, "BossDie": 0.8})


def finish_effect(name, sig):
    return fade(normalize(remove_dc(sig), QUIETER.get(name, EFFECT_PEAK)), 0.002, 0.02)


def finish_music(sig):
    # mean removal only: a filter's start-up would leave a click at the loop seam
    return normalize(remove_dc(soft_clip(normalize(sig, 1.0), 1.3), filtered=False), MUSIC_PEAK)


def check(name, st, loop):
    problems = []
    if st["clipped"]:
        problems.append("%d clipped samples" % st["clipped"])
    if abs(st["dc"]) > 0.005:
        problems.append("DC offset %.4f" % st["dc"])
    if st["rms"] < 0.02:
        problems.append("nearly silent")
    if loop and not 15.0 <= st["seconds"] <= 35.0:
        problems.append("loop of %.1f s" % st["seconds"])
    if not loop and not 0.03 <= st["seconds"] <= 3.0:
        problems.append("effect of %.2f s" % st["seconds"])
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.normpath(os.path.join(HERE, "..", "..", "content")),
                    help="the content folder to write into (default: the repository's)")
    args = ap.parse_args()
    out_dir = os.path.join(args.content, "Sound")
    os.makedirs(out_dir, exist_ok=True)
    jobs = [(n, f, False) for n, f in sfx.EFFECTS + skill_sfx.EFFECTS] + [(n, f, True) for n, f in music.MUSIC]
    failed = []
    total = 0
    print("%-12s %7s %6s %6s %8s %s" % ("sound", "seconds", "peak", "rms", "dc", "seam"))
    for name, make, loop in jobs:
        sig = make()
        sig = finish_music(sig) if loop else finish_effect(name, sig)
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, sig)
        total += os.path.getsize(path)
        st = stats(sig)
        seam = abs(sig[0] - sig[-1]) if loop else 0.0
        print("%-12s %7.2f %6.3f %6.3f %8.5f %s" % (name, st["seconds"], st["peak"], st["rms"], st["dc"],
                                                 "%.4f" % seam if loop else "-"))
        problems = check(name, st, loop)
        if loop and seam > 0.05:
            problems.append("jump of %.3f at the loop seam" % seam)
        if problems:
            failed.append("%s: %s" % (name, ", ".join(problems)))
    print("%d files, %.2f MB" % (len(jobs), total / 1e6))
    if failed:
        print("\n".join(failed), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
