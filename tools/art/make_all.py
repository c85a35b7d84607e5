#!/usr/bin/env python3
"""Writes every sprite of the game under content/Image/ and the manifest that describes them.

Usage: tools/art/make_all.py [--content DIR]

The output depends on nothing but this folder: all randomness is seeded by name, so two runs give
byte-identical files. The folders this script owns are emptied of .svg files first, so a sprite
that is no longer made does not linger.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# the generator modules are run, not installed: keep the source folders free of caches
sys.dont_write_bytecode = True

import animals  # noqa: E402
import enemies  # noqa: E402
import items  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402

OWNED = ["Animals", "Icon", "Skill", "Enemies", "Bullets", "Effects", "Props", "World", "UI"]

# Suggested scale: 128 sprite pixels make one world unit, so an animal is about 1.4 units tall.
PIXELS_PER_UNIT = 128

CENTER = (0.5, 0.5)
BOTTOM = (0.5, 0.0)

# Soft, screen-wide art (skies, far hills, the home and loading backdrops) is rasterised at this
# fraction of the size it is drawn at and scaled up: it looks the same at a quarter of the memory.
SOFT = 0.5
SOFT_LAYERS = ("sky", "far", "mid")
# Effects that grow across the screen fade as they grow: past this many pixels they are drawn
# scaled up from a raster of it (a blast ring drawn 768 across took 2 MB).
EFFECT_RASTER_MAX = 384


class Writer:
    def __init__(self, content):
        self.root = os.path.join(content, "Image")
        self.sprites = {}
        self.animations = {}
        self.count = 0

    def clean(self):
        for folder in OWNED:
            base = os.path.join(self.root, folder)
            for dirpath, _, files in os.walk(base):
                for f in files:
                    if f.endswith(".svg"):
                        os.remove(os.path.join(dirpath, f))

    def put(self, rel, svg, pivot, **extra):
        """Saves one sprite at Image/<rel>.svg and records it under its resource path."""
        svg.save(os.path.join(self.root, rel + ".svg"))
        entry = {"size": [svg.w, svg.h], "pivot": [round(pivot[0], 6), round(pivot[1], 6)]}
        entry.update(extra)
        self.sprites["Image/" + rel] = entry
        self.count += 1

    def manifest(self):
        return {
            "format": 1,
            "pixels_per_unit": PIXELS_PER_UNIT,
            "about": ("Sizes are canvas pixels. Pivots and points are fractions of the canvas "
                      "measured from its bottom-left corner. An animation's frames are found by "
                      "filling {state} and {k} (counting from 1) into its frame_path; 'events' "
                      "name the operation an animation event calls and the frame index (from 0) "
                      "it fires at, an index equal to the frame count meaning the end of the "
                      "clip; 'aliases' map a state name the game plays to the frames drawn for "
                      "it. 'slice' gives nine-slice borders in pixels (left, bottom, right, "
                      "top); 'repeat' says along which axes a sprite tiles seamlessly; 'faces' "
                      "is the direction a directional sprite points; 'raster_scale' is the "
                      "fraction of its drawn size soft art is rasterised at, 'raster_max' the "
                      "largest raster art drawn larger is scaled up from."),
            "animations": self.animations,
            "sprites": dict(sorted(self.sprites.items())),
        }


def state_entries(states):
    out = []
    for name, frames, fps, loop, events in states:
        out.append({"name": name, "frames": frames, "fps": fps, "loop": loop,
                    "events": [{"frame": f, "call": call} for f, call in events]})
    return out


def norm(pt, w, h):
    return [round(pt[0] / w, 4), round((h - pt[1]) / h, 4)]


def make_animals(w):
    for sp in animals.SPECIES:
        name = sp["name"]
        for state, n, *_ in animals.STATES:
            for k in range(n):
                w.put("Animals/%s/%s_%d" % (name, state, k + 1), animals.make_frame(sp, state, k),
                      animals.PIVOT)
        muzzle = animals.muzzle_point(sp)
        w.animations["Image/Animals/" + name] = {
            "frame_path": "Image/Animals/%s/{state}_{k}" % name,
            "size": [animals.CANVAS, animals.CANVAS],
            "pivot": list(animals.PIVOT),
            "states": state_entries(animals.STATES),
            "points": {"muzzle": norm(muzzle, animals.CANVAS, animals.CANVAS)},
        }
        w.put("Icon/" + name, animals.make_head_icon(sp), CENTER)


def body_box(svg, size):
    """The painted bounds of a frame as fractions of the canvas from its bottom-left corner:
    [left, bottom, right, top]."""
    x0, y0, x1, y1 = svg.bbox()
    clamp = lambda v: min(1.0, max(0.0, v))
    return [round(clamp(x0 / size), 4), round(clamp((size - y1) / size), 4), round(clamp(x1 / size), 4),
            round(clamp((size - y0) / size), 4)]


def make_enemies(w):
    for entry in enemies.ENEMIES:
        name, _, size, root, flies, muzzle, scale = entry
        states = list(enemies.STATES) + ([enemies.FLY_STATE] if flies else [])
        pivot = (root[0] / size, (size - root[1]) / size)
        for state, n, *_ in states:
            for k in range(n):
                w.put("Enemies/%s/%s_%d" % (name, state, k + 1),
                      enemies.make_frame(entry, state, k), pivot)
        mpt = (root[0] + muzzle[0] * scale, root[1] + muzzle[1] * scale)
        w.animations["Image/Enemies/" + name] = {
            "frame_path": "Image/Enemies/%s/{state}_{k}" % name,
            "size": [size, size],
            "pivot": [round(pivot[0], 6), round(pivot[1], 6)],
            "flies": flies,
            "states": state_entries(states),
            "aliases": {"Die": "Death"},
            "points": {"muzzle": norm(mpt, size, size)},
            "body": body_box(enemies.make_frame(entry, "Idle", 0), size),
        }


def make_items(w):
    for name, fn in items.BULLETS:
        w.put("Bullets/" + name, items.render(fn, items.BULLET_SIZE), CENTER, faces="+x")
    for name, fn in items.ENEMY_BULLETS:
        w.put("Bullets/" + name, items.render(fn, items.ENEMY_BULLET_SIZE), CENTER, faces="+x")
    for name, fn in items.EFFECTS:
        w.put("Effects/" + name, items.render(fn, items.EFFECT_SIZE), CENTER, raster_max=EFFECT_RASTER_MAX)
    for name, fn, size in items.PROPS:
        w.put("Props/" + name, items.render(fn, size), BOTTOM)
    for name, fn in items.SKILLS:
        w.put("Skill/" + name, items.render(fn, items.SKILL_SIZE), CENTER)


def make_world(w):
    for theme in world.THEMES:
        base = "World/%s/" % theme.capitalize()
        w.put(base + "GroundTop", world.ground_top(theme), (0.5, 1.0), repeat="x",
              surface_from_top_px=30)
        w.put(base + "GroundFill", world.ground_fill(theme), CENTER, repeat="xy")
        for part in ("left", "mid", "right"):
            w.put(base + "Platform_" + part.capitalize(), world.platform(theme, part), (0.5, 1.0),
                  repeat="x" if part == "mid" else None, surface_from_top_px=8)
        w.put(base + "Wall", world.wall(theme), CENTER, repeat="xy")
        w.put(base + "Sky", world.layer_sky(theme), (0.5, 0.0), repeat="x", layer="sky", raster_scale=SOFT)
        w.put(base + "Far", world.layer_far(theme), (0.5, 0.0), repeat="x", layer="far", raster_scale=SOFT)
        w.put(base + "Mid", world.layer_mid(theme), (0.5, 0.0), repeat="x", layer="mid", raster_scale=SOFT)
        w.put(base + "Near", world.layer_near(theme), (0.5, 0.0), repeat="x", layer="near")
    for name, svg in world.arena_layers():
        layer = name.split("_")[1]
        w.put("World/BossArena/" + layer.capitalize(), svg, (0.5, 0.0), repeat="x", layer=layer,
              raster_scale=SOFT if layer in SOFT_LAYERS else None)
    w.put("World/Booster_Side", world.booster("side"), BOTTOM, faces="+x")
    w.put("World/Booster_Up", world.booster("up"), BOTTOM)
    w.put("World/BossPortal", world.portal(), BOTTOM)
    w.put("World/SprintBlock", world.sprint_block(), BOTTOM, repeat="y")
    for k in range(2):
        w.put("World/Flyers/Bird_%d" % (k + 1), world.flyer_bird(k), CENTER, faces="+x")
        w.put("World/Flyers/Butterfly_%d" % (k + 1), world.flyer_butterfly(k), CENTER, faces="+x")
    for name, states in (("Bird", 2), ("Butterfly", 2)):
        w.animations["Image/World/Flyers/" + name] = {
            "frame_path": "Image/World/Flyers/%s_{k}" % name,
            "size": [96, 64] if name == "Bird" else [64, 64], "pivot": list(CENTER),
            "states": [{"name": "Fly", "frames": states, "fps": 6, "loop": True, "events": []}],
        }
    for k in range(3):
        w.put("World/Flyers/Cloud_%d" % (k + 1), world.flyer_cloud(k), CENTER)


def make_ui(w):
    for name, col, glyph in ui.ROUND_BUTTONS:
        w.put("UI/Button_" + name, ui.round_button(col, glyph), CENTER)
    w.put("UI/Button_Start", ui.start_button(), CENTER, slice=[80, 40, 80, 40])
    for name, col in (("Green", "#5ccf4a"), ("Orange", "#ff9a2a"), ("Blue", "#4aa8ff"),
                      ("Grey", "#a8aab8")):
        w.put("UI/Button_Wide_" + name, ui.wide_button(col), CENTER, slice=[64, 40, 64, 40])
    for kind in ("light", "dark", "blue"):
        w.put("UI/Panel_" + kind.capitalize(), ui.panel(kind), CENTER, slice=[64, 64, 64, 64])
    w.put("UI/Ribbon", ui.ribbon(), CENTER, slice=[96, 0, 96, 0])
    for name, col in ui.RARITY:
        w.put("UI/Frame_" + name, ui.rarity_frame(col), CENTER)
    w.put("UI/Cell", ui.cell(), CENTER, slice=[40, 40, 40, 40])
    w.put("UI/Chosen", ui.chosen_marker(), CENTER, slice=[48, 48, 48, 48])
    w.put("UI/Bar_Bg", ui.bar_bg(), CENTER, slice=[24, 0, 24, 0])
    for name, top, bottom in ui.BAR_FILLS:
        w.put("UI/Bar_Fill_" + name, ui.bar_fill(top, bottom), CENTER)
    # The skull and the right-hand cap keep their shape however long the bar is drawn.
    w.put("UI/Bar_Boss_Frame", ui.boss_bar_frame(), CENTER, slice=[116, 0, 48, 0])
    w.put("UI/Cooldown_Mask", ui.cooldown_mask(), CENTER)
    for name, fn in ui.ICONS:
        w.put("UI/Icon_" + name, fn(), CENTER)
    w.put("UI/Toggle_On", ui.toggle_track(True), CENTER)
    w.put("UI/Toggle_Off", ui.toggle_track(False), CENTER)
    w.put("UI/Toggle_Knob", ui.knob(72), CENTER)
    w.put("UI/Slider_Track", ui.slider_track(), CENTER, slice=[20, 0, 20, 0])
    w.put("UI/Slider_Fill", ui.slider_fill(), CENTER, slice=[20, 0, 20, 0])
    w.put("UI/Slider_Knob", ui.knob(72), CENTER)
    w.put("UI/Logo", ui.logo(), CENTER)
    w.put("UI/Home_Bg", ui.home_bg(), CENTER, raster_scale=SOFT)
    w.put("UI/Loading_Bg", ui.loading_bg(), CENTER, raster_scale=SOFT)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.normpath(os.path.join(HERE, "..", "..", "content")),
                    help="the content folder to write into (default: the repository's)")
    args = ap.parse_args()
    w = Writer(args.content)
    w.clean()
    make_animals(w)
    make_enemies(w)
    make_items(w)
    make_world(w)
    make_ui(w)
    for entry in w.sprites.values():
        for key in [k for k, v in entry.items() if v is None]:
            del entry[key]
    path = os.path.join(w.root, "manifest.json")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(w.manifest(), f, indent=1, sort_keys=False)
        f.write("\n")
    print("wrote %d sprites and %s" % (w.count, os.path.relpath(path)))


if __name__ == "__main__":
    main()
