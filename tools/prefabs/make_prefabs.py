#!/usr/bin/env python3
"""Writes the animal model and projectile templates from the art manifest.

    python3 tools/prefabs/make_prefabs.py

Outputs, under content/:
  Animation/Animal.json        the state machine every animal shares (frames under "{dir}")
  Prefab/Animals/<Name>.json   the 22 animal models (the tail's links and the selection screen)
  Prefab/Bullet/<Name>.json    the lead animal's projectiles
Deterministic: the same manifest gives the same files.
"""
import json
import os
import sys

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


def bullet(name, manifest):
    art = manifest["sprites"]["Image/Bullets/" + name]
    ppu = manifest.get("pixels_per_unit", 128)
    w, h = art["size"]
    # Shots fly straight and never fall; their hits are found by ray tests, so the collider is a
    # trigger that only marks them for the level's triggers.
    return {
        "name": name,
        "components": [
            {"type": "Rigidbody", "body_type": "Kinematic", "use_gravity": False, "freeze_rotation": True},
            {"type": "CircleCollider", "radius": 0.18, "is_trigger": True},
        ],
        "children": [{
            "name": "Art",
            "components": [{"type": "SpriteRenderer", "sprite": "Image/Bullets/" + name,
                            "size": [w / ppu * 0.6, h / ppu * 0.6], "pivot": art["pivot"], "sort_key": 5}],
        }],
    }


def main():
    with open(os.path.join(CONTENT, "Image", "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    write("Animation/Animal.json", animal_controller(manifest))
    for name in ANIMALS:
        write("Prefab/Animals/%s.json" % name, animal_model(name, manifest))
    for name in BULLETS:
        write("Prefab/Bullet/%s.json" % name, bullet(name, manifest))
    return 0


if __name__ == "__main__":
    sys.exit(main())
