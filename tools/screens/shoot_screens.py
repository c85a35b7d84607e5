#!/usr/bin/env python3
"""Takes screenshots of every screen and of a level in a fight, in Chinese and in English, with the
game headless: it plays a run through the console (home, settings, reward track, selection, the
loading cover, the tutorial card, a fight, the boss, the award, a death) and shoots each step.

    python3 tools/screens/shoot_screens.py                   # 16:9 and 20:9 into build/screens/
    python3 tools/screens/shoot_screens.py --out DIR --size 960x540 --size 1200x540
    python3 tools/screens/shoot_screens.py --readme          # the small pictures of the README

Each picture is DIR/<language>_<width>x<height>_<screen>.png. The run is seeded, so the same
build takes the same pictures. The game is build/tailrun unless --game names another.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LANGUAGES = [("zh", "Chinese", 0), ("en", "English", 1)]
README_DIR = os.path.join(ROOT, "docs", "screens")
# What the README shows: a few screens in both languages, small.
README_SHOTS = {("en", "home"), ("zh", "choose"), ("en", "fight"), ("zh", "award"), ("en", "death")}


def script(out, prefix, language, width, height):
    """The console lines of one run; `language` is the save's language value (0 Chinese, 1 English)."""
    def shot(name):
        return "shot %s\n" % os.path.join(out, "%s_%s.png" % (prefix, name))

    return "".join([
        "seed 7\n",
        "window %d %d\n" % (width, height),
        "call DataManager.SetLanguage(%d)\n" % language,
        "call DataManager.DiamondChange(25)\n",
        "step 1\n", shot("home"),
        "call StartView.Set()\nframes 2\n", shot("settings"), "call SetView.Back()\nframes 2\n",
        "call StartView.Shop()\nframes 3\n", shot("shop"),
        "call UIManager.Close(\"ShopViewUI\")\ncall UIManager.SetVisiable(\"StartViewUI\", true)\nframes 2\n",
        "call StartView.GameStart()\nframes 3\n",
        'call ChooseView.ClickCell("6")\nframes 2\n', shot("choose"),
        'call ChooseView.ClickCell("1")\ncall ChooseView.LetGo()\nstep 0.4\n', shot("loading"),
        "step 6\n", shot("study"),
        # Held as the on-screen pad holds them, so the pad stays in the picture.
        "call StudyView.Close()\ncall MainView.ShowUI()\nset InputManager.FireDown true\n"
        "set InputManager.LeftDown true\nstep 4\nset InputManager.LeftDown false\nstep 4\n", shot("fight"),
        "set InputManager.FireDown false\ncall MainView.Pause()\nframes 2\n", shot("pause"),
        "call SetView.Back()\nframes 2\n",
        # The boss level opens the card again: no level is finished yet.
        "call MainView.BossLV()\nstep 1\ncall StudyView.Close()\ncall MainView.ShowUI()\nstep 6\n",
        "call EnemyInformation.AddDamage(1000000)\nstep 3\n", shot("award"),
        "call AwardView.NextLV()\nstep 7\ncall MainView.ShowUI()\nstep 1\n",
        "call Information.AddDamage(100000)\nstep 4\n", shot("death"),
        "call DeathView.BackHome()\nstep 1\n",
    ])


def shoot(game, out, sizes, only=None):
    os.makedirs(out, exist_ok=True)
    for code, language, value in LANGUAGES:
        for width, height in sizes:
            data = tempfile.mkdtemp(prefix="tailrun-shots-")
            try:
                prefix = "%s_%dx%d" % (code, width, height)
                lines = script(out, prefix, value, width, height)
                run = subprocess.run([game, "--headless", "--data-dir", data, "--script", "-"], input=lines,
                                     text=True, capture_output=True)
                if run.returncode != 0:
                    sys.exit("%s %s: the game stopped: %s" % (language, prefix, run.stderr.strip()))
            finally:
                shutil.rmtree(data, ignore_errors=True)
            if only is not None:
                for name in os.listdir(out):
                    if name.startswith(prefix + "_"):
                        screen = name[len(prefix) + 1:-4]
                        if (code, screen) in only:
                            os.replace(os.path.join(out, name), os.path.join(out, "%s_%s.png" % (code, screen)))
                        else:
                            os.remove(os.path.join(out, name))
            print("%s %dx%d: done" % (language, width, height))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "tailrun"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "screens"))
    parser.add_argument("--size", action="append", help="WIDTHxHEIGHT (default 1920x1080 and 2400x1080)")
    parser.add_argument("--readme", action="store_true", help="write the README's pictures into docs/screens")
    args = parser.parse_args()
    if args.readme:
        shoot(args.game, README_DIR, [(640, 360)], README_SHOTS)
        return
    sizes = [tuple(int(v) for v in s.split("x")) for s in (args.size or ["1920x1080", "2400x1080"])]
    shoot(args.game, args.out, sizes)


if __name__ == "__main__":
    main()
