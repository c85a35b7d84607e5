"""Plays fight_script.txt in every level and its upside-down twin through the tailrun program, as a
tester runs it, and checks what the console printed under each "echo" label.

Usage: fight_script_test.py TAILRUN
"""

import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "fight_script.txt")
LEVELS = ["1", "2", "3", "4", "1Opposite", "2Opposite", "3Opposite", "4Opposite"]
TAILRUN = None


def play(level):
    """The transcript of one level: label -> the JSON values printed after it, in order."""
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([TAILRUN, "--headless", "--level", level, "--animal", "1", "--script", SCRIPT,
                              "--data-dir", data], capture_output=True, text=True, timeout=120)
    sections = {}
    label = None
    for line in run.stdout.splitlines():
        try:
            value = json.loads(line)
        except ValueError:
            label = line
            sections[label] = []
            continue
        if label is not None:
            sections[label].append(value)
    return run, sections


class FightScript(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            cls.played = dict(zip(LEVELS, pool.map(play, LEVELS)))

    def test_every_level_and_twin(self):
        for level in LEVELS:
            with self.subTest(level=level):
                run, s = self.played[level]
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stderr, "")
                self.check(level, s)

    def test_twins_creatures_last_three_times_as_long(self):
        for level in LEVELS[:4]:
            with self.subTest(level=level):
                upright = self.played[level][1]["spawn"][2][-1]
                hanging = self.played[level + "Opposite"][1]["spawn"][2][-1]
                self.assertAlmostEqual(hanging["MaxBlood"], 3 * upright["MaxBlood"], places=3)

    def check(self, level, s):
        twin = level.endswith("Opposite")
        self.assertEqual(s["level"], [level, -1 if twin else 1])

        count, cap, may = s["registry"]
        self.assertGreaterEqual(count, 1, "the first creature comes at once")
        self.assertEqual(cap, 10)
        self.assertTrue(may)
        refused, held = s["cap"]
        self.assertFalse(refused, "a cap under the count refuses the next spawn")
        self.assertEqual(held, count, "and no creature came while it held")

        new_id, after, listed = s["spawn"]
        self.assertEqual(after, count + 1, "a spawned creature is registered")
        self.assertIn(new_id, [e["id"] for e in listed])
        newest = [e for e in listed if e["id"] == new_id][0]
        self.assertEqual(newest["name"], "Mushroom", "kind 3 of the table")
        self.assertEqual(newest["bloodvolume"], newest["MaxBlood"])

        full, _, left, stun, where, target = s["hit"]
        self.assertAlmostEqual(left, full - 5, places=3, msg="5 damage taken")
        scale = where["scale"][0]
        self.assertAlmostEqual(stun * scale, 1.5, places=3, msg="a hit stuns for 1.5 s over the size")
        self.assertEqual(target["name"], "MainPlayer", "a hit creature turns on the lead animal")

        _, stunned_can, stun, before, after = s["stun"]
        self.assertFalse(stunned_can)
        self.assertAlmostEqual(stun * before["scale"][0], 3, places=3)
        self.assertAlmostEqual(before["position"][0], after["position"][0], places=4,
                               msg="a stunned creature does not walk")

        top, _, slowed, slow_left, back, can = s["slow"]
        self.assertAlmostEqual(slowed, top / 2, places=4)
        self.assertAlmostEqual(slow_left, 1)
        self.assertAlmostEqual(back, top, places=4, msg="the slow wore off while it was stunned")
        self.assertTrue(can, "and the stun is over")

        target, path, lead = s["route"]
        self.assertEqual(target["name"], "MainPlayer")
        self.assertFalse(path["error"])
        self.assertGreaterEqual(len(path["vectorPath"]), 1)
        end = path["vectorPath"][-1]
        self.assertLess(abs(end[0] - lead["position"][0]), 1.5, "the route ends at the lead animal")
        self.assertLess(abs(end[1] - lead["position"][1]), 1.5, "the route ends at the lead animal")

        blood, taken = s["blow"]
        self.assertLess(blood, 100000, "the creatures struck the lead animal")
        self.assertGreater(taken, 0)

        kills_before, kills, alive, blood = s["kill"]
        self.assertGreater(kills, kills_before, "its shots killed creatures")
        self.assertLessEqual(alive, 11, "within the cap of 10 and one")
        self.assertGreater(blood, 0)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    TAILRUN = sys.argv.pop(1)
    unittest.main()
