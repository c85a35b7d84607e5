#!/usr/bin/env python3
"""Writes the animal model and projectile templates from the art manifest.

    python3 tools/prefabs/make_prefabs.py

Outputs, under content/:
  Animation/Animal.json        the state machine every animal shares (frames under "{dir}")
  Prefab/Animals/<Name>.json   the 22 animal models (the tail's links and the selection screen)
  Prefab/Bullet/<Name>.json    the lead animal's projectiles
the enemies' templates (enemies.py says which) and the props with their marks (props.py).
Deterministic: the same manifest gives the same files.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # the generator modules are run, not installed

import enemies  # noqa: E402
import props  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

ANIMALS = ["Cat", "Dog", "Rabbit", "Fox", "Panda", "Tiger", "Lion", "Wolf", "Bear", "Monkey", "Penguin",
           "Frog", "Owl", "Pig", "Deer", "Elephant", "Koala", "Raccoon", "Hedgehog", "Squirrel", "Chick",
           "Unicorn"]
BULLETS = ["Pellet", "Fireball", "Leaf", "Star", "Ice", "Thunder", "Bubble", "Feather"]

# Seconds of one pass of each state at speed 1. "Fire" and "RunAndFire" last one second, so the
# controller's playback speed of 1 / attack interval gives one shot per interval; the shot leaves on
# the frame where the paw snaps forward.
STATE_LENGTH = {"Idle": 0.8, "Walk": 0.5, "Run": 0.34, "RunAndFire": 1.0, "Fire": 1.0,
                "Jump_start": 0.25, "Jump_end": 0.2}
SHOT_TIME = {"RunAndFire": 0.25, "Fire": 0.5}
# A gentle bob while moving, in local units, so the cards feel alive between frames.
BOB = {"Walk": 0.04, "Run": 0.07, "RunAndFire": 0.05}


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def animal_controller(manifest):
    cat = manifest["animations"]["Image/Animals/Cat"]
    states = []
    for s in cat["states"]:
        name = s["name"]
        state = {"name": name, "frames": {"pattern": "{dir}/" + name + "_{i}", "count": s["frames"]},
                 "length": STATE_LENGTH[name], "loop": s["loop"]}
        if name in SHOT_TIME:
            state["events"] = [{"time": SHOT_TIME[name], "call": "Controller.AnimationFir()"}]
        if name == "Jump_start":
            state["events"] = [{"time": 1.0, "call": "Controller.EndJump()"}]
        if name in BOB:
            b = BOB[name]
            state["keys"] = [{"time": 0, "position": [0, 0, 0]}, {"time": 0.25, "position": [0, b, 0]},
                             {"time": 0.5, "position": [0, 0, 0]}, {"time": 0.75, "position": [0, b, 0]},
                             {"time": 1, "position": [0, 0, 0]}]
        states.append(state)
    return {"entry": "Idle", "states": states}


def animal_model(name, manifest):
    art = manifest["animations"]["Image/Animals/" + name]
    ppu = manifest.get("pixels_per_unit", 128)
    w, h = art["size"]
    return {
        "name": name,
        "children": [{
            "name": "Model",
            "components": [
                {"type": "SpriteRenderer", "sprite": "Image/Animals/%s/Idle_1" % name,
                 "size": [w / ppu, h / ppu], "pivot": art["pivot"]},
                {"type": "Animator", "controller": "Animation/Animal", "frames_dir": "Image/Animals/" + name},
            ],
        }],
    }


# How each shot looks and sounds beyond its sprite: the colour of its halo, trail and muzzle flash,
# and its firing sound.
BULLET_LOOK = {
    "Pellet": ("#ffc02e", "ShotPop"), "Fireball": ("#ff6a1f", "ShotFire"), "Leaf": ("#ffb020", "ShotWhoosh"),
    "Star": ("#ffe14a", "ShotPop"), "Ice": ("#4ad8ff", "ShotZap"), "Thunder": ("#fff04a", "ShotZap"),
    "Bubble": ("#d07aff", "ShotBubble"), "Feather": ("#ff6ac0", "ShotWhoosh"),
}
# What each shot does when it lands (PlayerBullet): its damage, its sound on an enemy, and whether it
# bursts over an area of Range units or flies through every enemy it meets. Fire, lightning and
# bubbles burst; leaves, stars and feathers slice through.
BULLET_HIT = {
    "Pellet": {"Damage": 12, "SoundName": "Hit1"},
    "Fireball": {"Damage": 12, "SoundName": "Hit2", "Range": 1.6, "IsAOE": True},
    "Leaf": {"Damage": 9, "SoundName": "Hit3", "IsPierce": True},
    "Star": {"Damage": 10, "SoundName": "Hit1", "IsPierce": True},
    "Ice": {"Damage": 14, "SoundName": "Hit3"},
    "Thunder": {"Damage": 10, "SoundName": "Hit4", "Range": 2.2, "IsAOE": True},
    "Bubble": {"Damage": 12, "SoundName": "Hit2", "Range": 1.4, "IsAOE": True},
    "Feather": {"Damage": 8, "SoundName": "Hit4", "IsPierce": True},
}
BULLET_SCALE = 1.1  # of the sprite at 128 px a unit: about 1.1 x 0.55 units, beside an animal 1.4 tall


def fade(colour, alpha):
    return colour + "%02x" % alpha


def bullet(name, manifest):
    art = manifest["sprites"]["Image/Bullets/" + name]
    ppu = manifest.get("pixels_per_unit", 128)
    w, h = art["size"]
    colour, sound = BULLET_LOOK[name]
    # A soft light around the shot lifts it off dark backdrops, the trail shows where it goes, and
    # the flash stays at the muzzle (its particles keep the place they were born).
    glow = {"type": "SpriteRenderer", "sprite": "Image/Effects/glow", "size": [1.8, 1.8], "pivot": [0.5, 0.5],
            "color": fade(colour, 0xc8), "sort_key": 4}
    trail = {"type": "ParticleEffect", "play_on_awake": True, "duration": 1, "loop": True, "emitters": [
        {"sprite": "Image/Effects/glow", "rate": 50, "lifetime": 0.25, "speed": 0, "start_size": 0.75,
         "end_size": 0.08, "start_color": fade(colour, 0xd0), "end_color": fade(colour, 0x00), "sort_key": 3},
        {"sprite": "Image/Effects/spark", "rate": 14, "lifetime": 0.3, "speed": [0.2, 0.6], "spread": 360,
         "start_size": 0.22, "end_size": 0.05, "spin": [-200, 200], "start_color": "#ffffffff",
         "end_color": fade(colour, 0x00), "sort_key": 4}]}
    flash = {"type": "ParticleEffect", "play_on_awake": True, "duration": 0.1, "loop": False, "emitters": [
        {"sprite": "Image/Effects/muzzle", "bursts": [{"count": 1}], "lifetime": 0.1, "speed": 0,
         "start_size": 1.3, "end_size": 0.7, "rotation": [0, 60], "start_color": "#ffffffff",
         "end_color": fade(colour, 0x00), "sort_key": 6},
        {"sprite": "Image/Effects/spark", "bursts": [{"count": 5}], "lifetime": 0.16, "speed": [1.5, 3],
         "spread": 360, "start_size": 0.2, "end_size": 0.04, "start_color": fade(colour, 0xff),
         "end_color": fade(colour, 0x00), "sort_key": 6}]}
    # Shots fly straight and never fall, and never push anything. A plain shot finds what it hits by
    # its ray and meets nothing. A piercing shot strikes by touch: its body is dynamic so that its
    # trigger meets walls and floors too, and it ends on the first one; shots do not meet one another.
    return {
        "name": name,
        "layer": "PiercingShots" if BULLET_HIT[name].get("IsPierce") else "Shots",
        "components": [
            {"type": "Rigidbody", "body_type": "Dynamic", "use_gravity": False, "freeze_rotation": True, "mass": 1},
            {"type": "CircleCollider", "radius": 0.2, "is_trigger": True},
            {"type": "ShotSound", "SoundName": sound},
            dict({"type": "PlayerBullet"}, **BULLET_HIT[name]),
        ],
        "children": [
            {"name": "Art",
             "components": [{"type": "SpriteRenderer", "sprite": "Image/Bullets/" + name,
                             "size": [w / ppu * BULLET_SCALE, h / ppu * BULLET_SCALE], "pivot": art["pivot"],
                             "sort_key": 5}]},
            {"name": "Glow", "components": [glow]},
            {"name": "Trail", "components": [trail]},
            {"name": "Flash", "components": [flash]},
        ],
    }


def main():
    with open(os.path.join(CONTENT, "Image", "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    write("Animation/Animal.json", animal_controller(manifest))
    for name in ANIMALS:
        write("Prefab/Animals/%s.json" % name, animal_model(name, manifest))
    for name in BULLETS:
        write("Prefab/Bullet/%s.json" % name, bullet(name, manifest))
    enemies.write_all(write, manifest)
    props.write_all(write, manifest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
