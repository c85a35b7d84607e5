"""Shared pieces of the level tools: reading and writing scene files the way the game's content is
kept (vectors on one line), and the rotation maths of the engine (Euler degrees applied z, then x,
then y)."""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "content", "Scenes")


def clean(v):
    """A number as content keeps it: four decimals, no negative zero, integers without a point."""
    r = round(float(v), 4)
    if r == 0:
        r = 0.0
    return int(r) if r == int(r) and abs(r) < 1e9 else r


def _is_flat(value):
    return isinstance(value, list) and all(isinstance(e, (int, float)) and not isinstance(e, bool) for e in value)


def dumps(value, indent=0):
    """JSON text with two-space indentation and lists of numbers kept on one line."""
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ["%s%s: %s" % (inner, json.dumps(k, ensure_ascii=False), dumps(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if _is_flat(value):
            return "[" + ", ".join(json.dumps(clean(e)) for e in value) + "]"
        items = [inner + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, float):
        return json.dumps(clean(value))
    return json.dumps(value, ensure_ascii=False)


def scene_path(name):
    return os.path.join(SCENES, name + ".json")


def read_scene(name):
    with open(scene_path(name), encoding="utf-8") as f:
        return json.load(f)


def write_or_check(path, text, check):
    """Writes `text` to `path`; in check mode only tells whether the file already holds it."""
    text = text + "\n"
    if check:
        try:
            with open(path, encoding="utf-8") as f:
                return f.read() == text
        except FileNotFoundError:
            return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


# Quaternions as (x, y, z, w), composed as the engine composes them.

def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def q_axis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_euler(d):
    """Euler degrees (x, y, z) to a quaternion: z first, then x, then y."""
    return q_mul(q_mul(q_axis((0, 1, 0), d[1]), q_axis((1, 0, 0), d[0])), q_axis((0, 0, 1), d[2]))


def q_rotate(q, v):
    x, y, z, w = q
    t = (2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0]))
    return (v[0] + w * t[0] + (y * t[2] - z * t[1]),
            v[1] + w * t[1] + (z * t[0] - x * t[2]),
            v[2] + w * t[2] + (x * t[1] - y * t[0]))


def _wrap(deg):
    deg = math.fmod(deg, 360.0)
    if deg < 0:
        deg += 360.0
    r = round(deg, 4)
    return 0.0 if r >= 360.0 or r == 0 else r


def q_to_euler(q):
    """The engine's inverse of q_euler, each angle in [0, 360)."""
    x, y, z, w = q
    sinx = max(-1.0, min(1.0, 2 * (w * x - y * z)))
    if abs(sinx) > 0.99999:
        ex = math.asin(sinx)
        ey = math.atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z))
        ez = 0.0
    else:
        ex = math.asin(sinx)
        ey = math.atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))
        ez = math.atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z))
    return [_wrap(math.degrees(ex)), _wrap(math.degrees(ey)), _wrap(math.degrees(ez))]
