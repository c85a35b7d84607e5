#!/usr/bin/env python3
"""Makes the upside-down twins "1Opposite" to "4Opposite" from the levels "1" to "4".

A twin is its level turned half a turn about the world z axis: every root object's position
(x, y, z) becomes (-x, -y, z) and its rotation is preceded by a roll of 180 degrees; children keep
their local transforms. The game plays a twin with gravity pointing up (the game flow turns it
after the load), and the lead animal's controller then runs with Direction +1 towards world -x.
The camera is turned half a turn about the vertical axis instead (looking along -z from the other
side), so the world is seen upside down while screen right is world -x: the on-screen right button
still runs the lead animal towards the right edge of the screen.

What the game computes in the level's own frame follows by itself (the controller's speeds, the
flyers' velocities, which are multiplied by the gravity sign). What content writes in world terms is
turned here: start points and portal places are world points, and a side booster's direction is a
world direction. The enemies' navigation graphs are points and cells in the world: they are turned
with the level (navigation.turn). Scenery depths are mirrored about the registry's fixed depth, because the layers'
shift is multiplied by the gravity sign while the camera, seen from behind, moves the other way:
a layer that trailed the camera in the level trails it in the twin too.

Usage: make_opposite.py [--check] [LEVEL...]   (default: 1 2 3 4)
With --check nothing is written; the exit code tells whether the twins are up to date.
"""

import copy
import sys

import navigation
from scene_json import dumps, q_euler, q_mul, q_axis, q_to_euler, read_scene, scene_path, write_or_check

LEVELS = ["1", "2", "3", "4"]
ROLL = q_axis((0, 0, 1), 180)
FLIP_VIEW = q_axis((1, 0, 0), 180)


def max_depth():
    """The fixed depth of the scenery registry: the home scene's RayManager, else its default."""
    for o in read_scene("Start")["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "RayManager":
                return float(c.get("MaxDepth", 50))
    return 50.0


def turn_point(p):
    return [-p[0], -p[1], p[2] if len(p) > 2 else 0]


def negate_direction(c):
    c["水平加速方向"] = -c.get("水平加速方向", 1)


def mirror_depth(c, fixed):
    c["Depth"] = 2 * fixed - c.get("Depth", 0)


def turn_positions(c):
    c["Position"] = [turn_point(p) for p in c.get("Position", [])]


# How each component type of a level is turned. Types whose fields are all local to their object
# (sizes, offsets, art, kinds) or relative to the level's frame need nothing. A type missing here
# stops the tool: whoever adds one to the levels says how its world-space fields turn.
def handlers(fixed):
    same = lambda c: None
    return {
        "BoxCollider": same, "CircleCollider": same, "SpriteRenderer": same, "Animator": same,
        "Rigidbody": same, "TCollision": same, "PosTarget": same, "CameraManager": same, "Camera": same, "CameraEffect": same,
        "Flyer": same, "MadeEnemy": same,
        "TTrigger": negate_direction,
        "TRay": lambda c: mirror_depth(c, fixed),
        "Playstart": turn_positions,
        "NavigationGraph": navigation.turn,
        "TTransfer": turn_positions,
    }


def turn_components(node, table, where):
    for c in node.get("components", []):
        kind = c.get("type")
        if kind not in table:
            raise SystemExit("%s: make_opposite.py does not know how to turn a %s; add it to handlers()" % (where, kind))
        table[kind](c)
    for child in node.get("children", []):
        turn_components(child, table, where + "/" + child.get("name", "?"))


def is_camera(node):
    return any(c.get("type") == "Camera" for c in node.get("components", []))


def turn_root(node, table):
    if "prefab" in node:
        raise SystemExit("%s: prefab nodes in levels are not supported by make_opposite.py" % node.get("name"))
    p = node.get("position", [0, 0, 0])
    r = q_euler(node.get("rotation", [0, 0, 0]))
    if is_camera(node):
        # Seen from behind: right stays the turned world's right (world -x), up stays world up.
        node["position"] = [-p[0], -p[1], -(p[2] if len(p) > 2 else 0)]
        node["rotation"] = q_to_euler(q_mul(q_mul(ROLL, r), FLIP_VIEW))
    else:
        node["position"] = turn_point(p)
        node["rotation"] = q_to_euler(q_mul(ROLL, r))
    turn_components(node, table, node.get("name", "?"))


def opposite(level, fixed=None):
    """The twin scene of `level` as a JSON object."""
    scene = copy.deepcopy(read_scene(level))
    table = handlers(max_depth() if fixed is None else fixed)
    scene["name"] = level + "Opposite"
    for node in scene["objects"]:
        turn_root(node, table)
    return scene


def main(argv):
    check = "--check" in argv
    levels = [a for a in argv if not a.startswith("--")] or LEVELS
    stale = []
    for level in levels:
        twin = opposite(level)
        if not write_or_check(scene_path(twin["name"]), dumps(twin), check):
            stale.append(scene_path(twin["name"]))
    if check and stale:
        print("out of date (run tools/levels/make_opposite.py):\n  " + "\n  ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
