"""The 22 playable animals: a parametric chibi built from parts (body, head, ears, snout, limbs,
tail, markings) and posed per animation frame, always in side profile facing right.

Character space: the origin is the middle of the feet on the ground line, x points forward (the
way the animal faces), y points down as in SVG. The canvas places that origin at ROOT.
"""

import math

from svgkit import (Mat, Svg, capsule_pts, clamp_to_ellipse, darken, densify, ellipse_pts,
                    lighten, mix, outline_of, rot_vec, star_pts)

CANVAS = 256
ROOT = (128.0, 236.0)
PIVOT = (ROOT[0] / CANVAS, (CANVAS - ROOT[1]) / CANVAS)
INK = "#2b1a24"
BLUSH = "#ff8fa3"
OUT_W = 4.0
LEG_DX = 10.0

# State name, frame count, frames per second, loops, animation events (frame index -> operation).
STATES = [
    ("Idle", 2, 3, True, []),
    ("Walk", 4, 8, True, []),
    ("Run", 4, 12, True, []),
    ("RunAndFire", 4, 12, True, [(1, "AnimationFir")]),
    ("Fire", 2, 2, False, [(1, "AnimationFir")]),
    ("Jump_start", 2, 8, False, [(2, "EndJump")]),
    ("Jump_end", 2, 10, False, []),
]

# ---------------------------------------------------------------------------------------------
# Species. Colours: base fur, light (belly and muzzle), inner (inside the ears), nose. Part kinds
# are picked from the drawing functions below.

SPECIES = [
    dict(name="Cat", base="#f4a341", light="#fff1d6", inner="#ffb3c1", nose="#ff7b9c",
         ears="tri", snout="cat", tail="thin", marks=["tabby"], whiskers=True, tail_tip=None),
    dict(name="Dog", base="#d9a066", light="#fff4e0", inner="#a86b3c", nose="#3a2630",
         ears="flop", ear_col="#8a5530", snout="long", tail="wag", marks=["eyepatch"],
         patch_col="#8a5530", tongue=True),
    dict(name="Rabbit", base="#f3f0f5", light="#ffffff", inner="#ffb3c6", nose="#ff8fab",
         ears="long", snout="cat", tail="puff", teeth=True, head_r=1.0),
    dict(name="Fox", base="#f27a2a", light="#fff6ea", inner="#3a2630", nose="#3a2630",
         ears="tri_big", snout="pointy", tail="bushy", tail_tip="#fff6ea", limb="#5a3628",
         marks=["fox_face"]),
    dict(name="Panda", base="#f7f7f4", light="#ffffff", inner="#2e2e36", nose="#2e2e36",
         ears="round", ear_col="#2e2e36", snout="round", tail="stub", limb="#2e2e36",
         marks=["panda_eye", "panda_band"], body_rx=1.08),
    dict(name="Tiger", base="#f5902c", light="#fff6e8", inner="#ffd0a0", nose="#e0607e",
         ears="round", snout="round", tail="thin", tail_tip="#3a2630",
         marks=["tiger_stripes"], whiskers=True),
    dict(name="Lion", base="#f2c25a", light="#fff3cf", inner="#d9903a", nose="#8a4a3a",
         ears="round", snout="round", tail="tuft", mane="#c86a2a", whiskers=True),
    dict(name="Wolf", base="#8d9bb5", light="#eef1f7", inner="#5d6885", nose="#2e2e3e",
         ears="tri_big", snout="pointy", tail="bushy", tail_tip="#eef1f7",
         marks=["wolf_face"]),
    dict(name="Bear", base="#a8703f", light="#e9c89a", inner="#e9c89a", nose="#3a2630",
         ears="round", snout="round", tail="stub", body_rx=1.12, head_r=1.04),
    dict(name="Monkey", base="#9c6a46", light="#f5d2ad", inner="#f5d2ad", nose="#6a4030",
         ears="side_round", snout="flat", tail="curl", marks=["monkey_face"]),
    dict(name="Penguin", base="#343c5c", light="#ffffff", inner="#343c5c", nose="#ffa726",
         ears="none", snout="beak", tail="feather", arm="flipper", feet="bird",
         foot_col="#ffa726", marks=["penguin_face"], body_rx=1.05),
    dict(name="Frog", base="#6fcf5a", light="#e6f9c8", inner="#6fcf5a", nose="#3a6b2a",
         ears="none", snout="frog", tail="none", eyes="bulge", marks=["frog_spots"],
         feet="frog", head_r=1.02),
    dict(name="Owl", base="#a7784e", light="#f4e3c6", inner="#7a5234", nose="#ffb72b",
         ears="tuft", snout="beak_small", tail="feather", arm="wing", feet="bird",
         foot_col="#ffb72b", eyes="owl", marks=["owl_chest"]),
    dict(name="Pig", base="#ffb0c4", light="#ffe2ea", inner="#ff8aa8", nose="#ff8aa8",
         ears="fold", snout="pig", tail="pig", body_rx=1.1),
    dict(name="Deer", base="#c98a52", light="#fff1dc", inner="#ffd7b0", nose="#3a2630",
         ears="side_leaf", snout="long", tail="stub_white", antlers=True, feet="hoof",
         marks=["deer_spots"]),
    dict(name="Elephant", base="#9fb1c8", light="#dce6f2", inner="#f2b8c6", nose="#9fb1c8",
         ears="elephant", snout="trunk", tail="thin_short", body_rx=1.12, head_r=1.06,
         feet="elephant"),
    dict(name="Koala", base="#a3a8b4", light="#eceef2", inner="#f3f3f6", nose="#3a3440",
         ears="koala", snout="koala", tail="none", body_rx=1.04),
    dict(name="Raccoon", base="#8e8c99", light="#efeff2", inner="#3a3440", nose="#2e2a36",
         ears="tri", snout="pointy", tail="ringed", marks=["raccoon_mask"], limb="#4a4654"),
    dict(name="Hedgehog", base="#f0cfa0", light="#fff2dc", inner="#e0a880", nose="#3a2630",
         ears="small_round", snout="pointy_long", tail="none", spikes="#8a5a3a"),
    dict(name="Squirrel", base="#d9743a", light="#fff0d6", inner="#ffc9a0", nose="#5a2f22",
         ears="tuft", snout="round_small", tail="squirrel", tail_tip="#f0a060",
         marks=["cheek_stripe"]),
    dict(name="Chick", base="#ffd93b", light="#fff4b0", inner="#ffd93b", nose="#ff9f1c",
         ears="none", snout="beak_small", tail="feather", arm="wing", feet="bird",
         foot_col="#ff9f1c", head_tuft=True, body_rx=0.95, head_r=0.98),
    dict(name="Unicorn", base="#fbf7ff", light="#ffffff", inner="#ffc2e0", nose="#ffb3d1",
         ears="tri", snout="pony", tail="rainbow", mane="rainbow", horn=True, feet="hoof",
         hoof_col="#c7a6ff"),
]

# Portrait backgrounds, chosen to stand apart from each animal's fur.
ICON_BG = ["#8fd3ff", "#a6e3a1", "#ffb4c8", "#9fd8ff", "#a8e6b8", "#7fcfff", "#8fc8ff",
           "#ffd37a", "#a3e4d7", "#ffe08a", "#9fe0ff", "#ffc6a8", "#b7e4a0", "#a9d8ff",
           "#b8e8a8", "#ffcf9e", "#c7b8ff", "#ffd9a0", "#a8d8f0", "#9fdcc8", "#9ec9ff", "#d6b8ff"]

RAINBOW = ["#ff7eb6", "#ffb86b", "#ffe66d", "#7ee8a0", "#7ec8ff", "#b69cff"]

# ---------------------------------------------------------------------------------------------
# Poses


def base_pose():
    return dict(legN=0.0, legF=0.0, liftN=0.0, liftF=0.0, armN=18.0, armF=-10.0, lean=0.0,
                tilt=0.0, tail=0.0, ear=0.0, sx=1.0, sy=1.0, air=0.0, eyes="open",
                mouth="smile", flash=False, dust=0, speed=False, paw_open=False)


def poses(state):
    out = []
    if state == "Idle":
        for k in range(2):
            p = base_pose()
            p.update(sy=(1.0, 0.97)[k], sx=(1.0, 1.025)[k], tail=(0, 10)[k], ear=(0, -5)[k],
                     armN=(8, 12)[k], tilt=(0, 2.5)[k])
            out.append(p)
    elif state == "Walk":
        legs = [26, 0, -26, 0]
        lift_n = [0, 0, 0, 0.7]
        lift_f = [0, 0.7, 0, 0]
        for k in range(4):
            p = base_pose()
            p.update(legN=legs[k], legF=-legs[k], liftN=lift_n[k], liftF=lift_f[k],
                     armN=-legs[k] * 0.9 + 6, armF=legs[k] * 0.9 - 4, lean=4,
                     tail=(10, 0, -10, 0)[k], tilt=(0, -2, 0, -2)[k], ear=(0, -4, 0, -4)[k])
            out.append(p)
    elif state in ("Run", "RunAndFire"):
        legs_n = [42, 8, -44, -10]
        legs_f = [-44, -10, 42, 8]
        lift_n = [0.0, 0.2, 0.45, 0.9]
        lift_f = [0.45, 0.9, 0.0, 0.2]
        for k in range(4):
            p = base_pose()
            p.update(legN=legs_n[k], legF=legs_f[k], liftN=lift_n[k], liftF=lift_f[k],
                     armN=-legs_n[k] * 1.1 + 10, armF=-legs_f[k] * 1.1 - 4, lean=13,
                     tail=(18, 6, 14, 2)[k], tilt=(-4, -7, -4, -7)[k], ear=-16,
                     mouth="grin", speed=(k % 2 == 0))
            if state == "RunAndFire":
                p.update(armN=(92, 96, 88, 90)[k], lean=8, tilt=(-2, -4, -2, -4)[k],
                         flash=(k == 1), paw_open=True, mouth=("grin", "open", "grin", "grin")[k],
                         speed=False)
            out.append(p)
    elif state == "Fire":
        p = base_pose()
        p.update(armN=58, lean=-4, tilt=-3, legN=10, legF=-12, mouth="smile", eyes="focus",
                 tail=-6)
        out.append(p)
        p = base_pose()
        p.update(armN=94, lean=5, tilt=2, legN=14, legF=-14, mouth="open", flash=True,
                 paw_open=True, tail=10, ear=-6)
        out.append(p)
    elif state == "Jump_start":
        p = base_pose()
        p.update(sy=0.84, sx=1.1, legN=14, legF=-14, armN=-34, armF=-40, lean=8, tilt=4,
                 eyes="focus", ear=6, dust=1)
        out.append(p)
        p = base_pose()
        p.update(sy=1.1, sx=0.93, legN=-14, legF=-30, liftN=0.55, liftF=0.75, armN=150,
                 armF=130, lean=-2, tilt=-6, air=8, mouth="open", ear=-18, tail=22)
        out.append(p)
    elif state == "Jump_end":
        p = base_pose()
        p.update(sy=0.82, sx=1.12, legN=20, legF=-20, armN=60, armF=50, lean=6, tilt=6,
                 eyes="happy", mouth="grin", ear=10, dust=2, tail=-10)
        out.append(p)
        p = base_pose()
        p.update(sy=1.03, sx=0.98, legN=6, legF=-6, armN=24, armF=10, tilt=-2, ear=-4,
                 tail=8)
        out.append(p)
    return out


# ---------------------------------------------------------------------------------------------
# Drawing


class Ctx:
    """Colours and sizes of one species, resolved once."""

    def __init__(self, sp):
        self.sp = sp
        self.base = sp["base"]
        self.light = sp["light"]
        self.out = outline_of(self.base)
        self.limb = sp.get("limb", self.base)
        self.far = mix(self.limb, self.out, 0.28)
        self.far_body = mix(self.base, self.out, 0.28)
        self.head_r = 44.0 * sp.get("head_r", 1.0)
        self.body_rx = 38.0 * sp.get("body_rx", 1.0)
        self.body_ry = 35.0
        self.leg_len = 15.0
        self.leg_r = 10.5
        self.foot_rx, self.foot_ry = 13.5, 8.5

    def fill(self, svg, col, highlight=0.22):
        return svg.lin([(0, lighten(col, highlight)), (1, col)])


def egg_pts(cx, cy, rx, ry, n=24):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = math.cos(a), math.sin(a)
        w = 0.86 if y < 0 else 1.0
        pts.append((cx + rx * x * w, cy + ry * y))
    return pts


def leg_geom(c, attach, ang, lift):
    ln = c.leg_len * (1.0 - 0.45 * lift)
    dx, dy = math.sin(math.radians(ang)), math.cos(math.radians(ang))
    foot = (attach[0] + dx * ln, attach[1] + dy * ln)
    return foot


def draw_leg(svg, c, attach, ang, lift, col, far):
    sp = c.sp
    foot = leg_geom(c, attach, ang, lift)
    kind = sp.get("feet", "paw")
    stroke = c.out
    svg.poly(capsule_pts(attach[0], attach[1], foot[0], foot[1], c.leg_r, c.leg_r * 0.95),
             fill=col, stroke=stroke, sw=OUT_W)
    tip = -lift * 28.0  # a lifted foot points its toes down a little
    if kind == "bird":
        fc = sp["foot_col"] if not far else darken(sp["foot_col"], 0.15)
        with svg.rotate(tip, foot[0], foot[1]):
            svg.path([("M", foot[0] - 8, foot[1] + 2), ("C", foot[0] - 6, foot[1] - 8,
                      foot[0] + 10, foot[1] - 6, foot[0] + 15, foot[1] + 4),
                      ("L", foot[0] + 6, foot[1] + 8), ("L", foot[0] + 2, foot[1] + 5),
                      ("L", foot[0] - 3, foot[1] + 8), ("Z",)],
                     fill=fc, stroke=outline_of(sp["foot_col"]), sw=OUT_W * 0.8)
        return
    with svg.rotate(tip, foot[0], foot[1]):
        fx, fy = foot[0] + 3.5, foot[1] + 1.5
        if kind == "hoof":
            hc = sp.get("hoof_col", "#5a3a2a")
            svg.ellipse(fx, fy, c.foot_rx * 0.85, c.foot_ry, fill=col, stroke=stroke, sw=OUT_W)
            svg.path([("M", fx - c.foot_rx * 0.85, fy + 1), ("L", fx + c.foot_rx * 0.85, fy + 1),
                      ("C", fx + c.foot_rx * 0.85, fy + 8, fx - c.foot_rx * 0.85, fy + 8,
                       fx - c.foot_rx * 0.85, fy + 1), ("Z",)],
                     fill=hc if not far else darken(hc, 0.2), stroke=stroke, sw=OUT_W * 0.8)
        elif kind == "frog":
            svg.ellipse(fx + 3, fy + 1, c.foot_rx * 1.25, c.foot_ry * 0.8, fill=col,
                        stroke=stroke, sw=OUT_W)
            for t in (-6, 1, 8):
                svg.circle(fx + 3 + t + 6, fy + 2, 3.2, fill=lighten(col, 0.25), stroke=stroke,
                           sw=2)
        elif kind == "elephant":
            svg.ellipse(fx - 1, fy, c.foot_rx * 0.95, c.foot_ry * 1.05, fill=col, stroke=stroke,
                        sw=OUT_W)
            for t in (-4, 2, 8):
                svg.ellipse(fx + t, fy + 4.5, 2.6, 1.8, fill=lighten(col, 0.55))
        else:
            pc = sp.get("paw_col", col)
            svg.ellipse(fx, fy, c.foot_rx, c.foot_ry, fill=pc, stroke=stroke, sw=OUT_W)
            if not far:
                svg.ellipse(fx + 3, fy + 2.5, 4.0, 2.4, fill=lighten(sp.get("inner"), 0.2), op=0.75)


def draw_arm(svg, c, shoulder, ang, col, far, paw_open=False, pose=None):
    sp = c.sp
    kind = sp.get("arm", "paw")
    ln = 17.0 + 9.0 * max(0.0, math.sin(math.radians(ang))) ** 2
    dx, dy = math.sin(math.radians(ang)), math.cos(math.radians(ang))
    hand = (shoulder[0] + dx * ln, shoulder[1] + dy * ln)
    if kind == "wing":
        wc = col if not far else mix(col, c.out, 0.2)
        rot = -ang * 0.8
        with svg.rotate(rot, shoulder[0], shoulder[1]):
            x, y = shoulder
            svg.path([("M", x - 4, y - 6), ("C", x + 14, y - 6, x + 16, y + 18, x + 4, y + 30),
                      ("C", x - 2, y + 24, x - 8, y + 14, x - 4, y - 6), ("Z",)],
                     fill=svg.lin([(0, lighten(wc, 0.18)), (1, darken(wc, 0.05))]),
                     stroke=c.out, sw=OUT_W)
            if not far:
                svg.line([(x + 2, y + 8), (x + 6, y + 20)], lighten(wc, 0.35), 2.2, op=0.8)
        return hand
    if kind == "flipper":
        wc = col if not far else mix(col, c.out, 0.2)
        with svg.rotate(-ang * 0.9 + 8, shoulder[0], shoulder[1]):
            x, y = shoulder
            svg.path([("M", x - 6, y - 4), ("C", x + 8, y - 6, x + 10, y + 16, x + 2, y + 32),
                      ("C", x - 6, y + 22, x - 10, y + 8, x - 6, y - 4), ("Z",)],
                     fill=wc, stroke=c.out, sw=OUT_W)
        return hand
    svg.poly(capsule_pts(shoulder[0], shoulder[1], hand[0], hand[1], 7.5, 8.5),
             fill=col, stroke=c.out, sw=OUT_W)
    pc = sp.get("paw_col", col)
    svg.circle(hand[0], hand[1], 9.5 if paw_open else 9.0, fill=pc, stroke=c.out, sw=OUT_W)
    if paw_open and not far:
        svg.ellipse(hand[0] + dx * 3.5, hand[1] + dy * 3.5, 4.2, 3.2, rot=ang,
                    fill=lighten(sp["inner"], 0.25), op=0.85)
    return (shoulder[0] + dx * (ln + 9), shoulder[1] + dy * (ln + 9))


def draw_tail(svg, c, anchor, wag):
    sp = c.sp
    kind = sp.get("tail", "none")
    x, y = anchor
    base, out = c.base, c.out
    if kind == "none":
        return
    with svg.rotate(-wag, x, y):
        if kind in ("thin", "thin_short"):
            long_ = kind == "thin"
            pts = [(x + 4, y), (x - 16, y - 4), (x - 26, y - 22), (x - 22, y - 44)] if long_ else \
                [(x + 2, y), (x - 12, y - 2), (x - 20, y - 10)]
            svg.line(pts, out, 13 if long_ else 10, smooth=True)
            svg.line(pts, base, 6.5 if long_ else 4.5, smooth=True)
            tip = sp.get("tail_tip")
            if sp.get("marks") and "tiger_stripes" in sp["marks"]:
                for t in (0.4, 0.7):
                    px, py = _along(pts, t)
                    svg.circle(px, py, 3.6, fill="#3a2630")
            if "tabby" in sp.get("marks", []):
                for t in (0.45, 0.75):
                    px, py = _along(pts, t)
                    svg.circle(px, py, 3.4, fill=darken(base, 0.22))
            if tip:
                svg.circle(pts[-1][0], pts[-1][1], 4.4, fill=tip)
            if kind == "thin_short":
                svg.ellipse(x - 22, y - 12, 4, 6, rot=-30, fill=darken(base, 0.3),
                            stroke=out, sw=2)
        elif kind == "tuft":
            pts = [(x + 4, y), (x - 16, y + 2), (x - 28, y - 14), (x - 28, y - 34)]
            svg.line(pts, out, 12, smooth=True)
            svg.line(pts, base, 5.5, smooth=True)
            svg.blob(star_pts(x - 28, y - 40, 11, 7, n=6, rot=-60), fill=sp.get("mane", base),
                     stroke=outline_of(sp.get("mane", base)), sw=3, tension=0.9)
        elif kind == "wag":
            svg.path([("M", x + 4, y + 4), ("C", x - 10, y + 2, x - 22, y - 12, x - 22, y - 26),
                      ("C", x - 14, y - 24, x - 6, y - 10, x + 4, y - 6), ("Z",)],
                     fill=c.fill(svg, base), stroke=out, sw=OUT_W)
        elif kind in ("bushy", "squirrel", "ringed"):
            if kind == "squirrel":
                pts = [(x + 4, y + 4), (x - 20, y + 2), (x - 44, y - 14), (x - 50, y - 50),
                       (x - 38, y - 84), (x - 12, y - 96), (x + 6, y - 84), (x - 6, y - 74),
                       (x - 22, y - 64), (x - 24, y - 40), (x - 12, y - 18), (x + 4, y - 10)]
            else:
                pts = [(x + 4, y + 6), (x - 18, y + 8), (x - 42, y - 4), (x - 58, y - 22),
                       (x - 54, y - 36), (x - 36, y - 32), (x - 18, y - 20), (x + 2, y - 10)]
            if kind == "ringed":
                segs = 6
                for i in range(segs):
                    t = i / (segs - 1)
                    cx = x - 4 - 48 * t
                    cy = y + 2 - 22 * t * t - 4 * t
                    r = 12.5 - 2 * t
                    col = c.base if i % 2 == 0 else "#3a3440"
                    svg.ellipse(cx, cy, r * 1.05, r, rot=-20 - 30 * t, fill=col, stroke=out,
                                sw=3.2)
                return
            svg.blob(pts, fill=c.fill(svg, base), stroke=out, sw=OUT_W)
            tip = sp.get("tail_tip")
            if tip:
                if kind == "squirrel":
                    inner = [(x - 32, y - 36), (x - 36, y - 64), (x - 22, y - 80), (x - 8, y - 80),
                             (x - 20, y - 66), (x - 22, y - 44)]
                    svg.blob(inner, fill=tip, op=0.7)
                else:
                    tipp = [(x - 40, y - 4), (x - 58, y - 22), (x - 54, y - 36), (x - 42, y - 31),
                            (x - 36, y - 18)]
                    svg.blob(tipp, fill=tip, stroke=out, sw=3)
        elif kind == "puff":
            svg.blob(star_pts(x - 4, y - 2, 12, 10, n=7), fill=svg.rad([(0, "#ffffff"),
                     (1, c.light)]), stroke=out, sw=3.5)
        elif kind == "stub":
            svg.ellipse(x - 3, y - 2, 9, 7.5, rot=-20, fill=c.limb if sp.get("limb") else base,
                        stroke=out, sw=3.5)
        elif kind == "stub_white":
            svg.ellipse(x - 3, y - 6, 8, 10, rot=-30, fill=base, stroke=out, sw=3.5)
            svg.ellipse(x - 5, y - 3, 4.5, 6, rot=-30, fill=c.light)
        elif kind == "curl":
            pts = [(x + 4, y + 2), (x - 18, y + 2), (x - 36, y - 10), (x - 42, y - 32),
                   (x - 34, y - 48), (x - 20, y - 50), (x - 14, y - 40), (x - 20, y - 32)]
            svg.line(pts, out, 11, smooth=True)
            svg.line(pts, base, 5, smooth=True)
        elif kind == "pig":
            pts = [(x + 3, y), (x - 9, y - 2), (x - 14, y - 10), (x - 8, y - 16), (x - 3, y - 10),
                   (x - 8, y - 5), (x - 16, y - 6)]
            svg.line(pts, out, 8, smooth=True)
            svg.line(pts, base, 3.5, smooth=True)
        elif kind == "feather":
            col = c.base
            for (dx, dy, r, a) in ((-8, -6, 12, -150), (-4, 2, 11, -175), (-10, -14, 10, -130)):
                px, py = x + dx, y + dy
                tipx = px + r * math.cos(math.radians(a))
                tipy = py + r * math.sin(math.radians(a))
                svg.path([("M", px + 4, py - 5), ("Q", tipx, tipy - 6, tipx, tipy),
                          ("Q", tipx + 2, tipy + 6, px + 4, py + 5), ("Z",)],
                         fill=darken(col, 0.06), stroke=out, sw=3)
        elif kind == "rainbow":
            strands = [(x + 2, y - 2), (x - 18, y - 2), (x - 34, y + 8), (x - 44, y + 26)]
            for i, col in enumerate(RAINBOW):
                off = (i - 2.5) * 3.0
                pts = [(px + off * 0.4, py + off) for (px, py) in strands]
                pts[-1] = (pts[-1][0] + off * 0.8, pts[-1][1] - off * 0.3)
                svg.line(pts, outline_of(col), 8.5, smooth=True)
            for i, col in enumerate(RAINBOW):
                off = (i - 2.5) * 3.0
                pts = [(px + off * 0.4, py + off) for (px, py) in strands]
                pts[-1] = (pts[-1][0] + off * 0.8, pts[-1][1] - off * 0.3)
                svg.line(pts, col, 5, smooth=True)


def _along(pts, t):
    i = min(len(pts) - 2, int(t * (len(pts) - 1)))
    f = t * (len(pts) - 1) - i
    a, b = pts[i], pts[i + 1]
    return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)


def draw_body(svg, c, center, lean):
    sp = c.sp
    cx, cy = center
    rx, ry = c.body_rx, c.body_ry
    with svg.rotate(lean, cx, cy + ry):
        svg.blob(egg_pts(cx, cy, rx, ry), fill=c.fill(svg, c.base), stroke=c.out, sw=OUT_W)
        marks = sp.get("marks", [])
        if "panda_band" in marks:
            band = densify([(cx - rx, cy - ry * 0.55), (cx + rx, cy - ry * 0.55),
                            (cx + rx, cy - ry * 0.12), (cx - rx, cy - ry * 0.12)], 3)
            svg.poly(clamp_to_ellipse(band, cx, cy, rx * 0.9, ry, inset=2), fill="#2e2e36")
        bel = c.light
        if sp["name"] == "Penguin":
            svg.ellipse(cx + rx * 0.32, cy + ry * 0.12, rx * 0.62, ry * 0.84, fill=bel)
        elif sp["name"] == "Owl":
            svg.ellipse(cx + rx * 0.28, cy + ry * 0.1, rx * 0.6, ry * 0.78, fill=bel)
            for (u, v) in ((0.18, -0.2), (0.45, -0.05), (0.2, 0.15), (0.48, 0.3), (0.25, 0.45)):
                px, py = cx + rx * u, cy + ry * v
                svg.path([("M", px - 5, py - 2), ("Q", px, py + 4, px + 5, py - 2)], fill="none",
                         stroke=sp["inner"], sw=2.4)
        elif sp["name"] not in ("Panda",):
            svg.ellipse(cx + rx * 0.36, cy + ry * 0.18, rx * 0.55, ry * 0.66, fill=bel, op=0.95)
        if "tiger_stripes" in marks or "tabby" in marks:
            col = "#3a2630" if "tiger_stripes" in marks else darken(c.base, 0.22)
            for (u, h) in ((-0.55, 0.5), (-0.2, 0.6), (0.12, 0.45)):
                x0 = cx + rx * u
                pts = densify([(x0 - 4, cy - ry), (x0 + 4, cy - ry), (x0 + 1.5, cy - ry + ry * h),
                               (x0 - 1.5, cy - ry + ry * h * 0.95)], 2.5)
                svg.poly(clamp_to_ellipse(pts, cx, cy, rx * 0.86, ry, inset=2.5), fill=col)
        if "deer_spots" in marks:
            for (u, v, r) in ((-0.5, -0.35, 4.5), (-0.2, -0.55, 4), (-0.62, 0.05, 4),
                              (-0.3, -0.15, 3.5)):
                svg.circle(cx + rx * u, cy + ry * v, r, fill="#fff3e0", op=0.9)
        if "frog_spots" in marks:
            for (u, v, r) in ((-0.5, -0.3, 5), (-0.15, -0.6, 4), (-0.6, 0.15, 3.5)):
                svg.circle(cx + rx * u, cy + ry * v, r, fill=darken(c.base, 0.2), op=0.8)


def head_center_from(c, body_c, lean, tilt):
    hx, hy = rot_vec(6.0, -c.body_ry - c.head_r * 0.58, lean * 0.8)
    return (body_c[0] + hx, body_c[1] + hy)


def draw_head(svg, c, hc, tilt, pose):
    """The head at hc, turned by tilt degrees (positive tips the face down)."""
    sp = c.sp
    x, y = hc
    r = c.head_r
    rx, ry = r * 1.06, r * 0.94
    ear = pose.get("ear", 0.0)
    with svg.rotate(tilt, x, y + ry * 0.6):
        if sp.get("spikes"):
            pts = []
            n = 15
            for i in range(n + 1):
                a = math.radians(-260 + 190 * i / n)
                k = 1.28 if i % 2 == 0 else 1.02
                pts.append((x + rx * k * math.cos(a) - 4, y + ry * k * math.sin(a) + 6))
            pts.append((x - rx * 0.2, y + ry * 0.9))
            col = sp["spikes"]
            svg.poly(pts, fill=svg.lin([(0, lighten(col, 0.2)), (1, darken(col, 0.1))]),
                     stroke=outline_of(col), sw=OUT_W)
        if sp.get("mane"):
            draw_mane(svg, c, x, y, rx, ry)
        draw_ears(svg, c, x, y, rx, ry, ear, front=False)
        if sp.get("antlers"):
            draw_antlers(svg, c, x, y, rx, ry)
        svg.ellipse(x, y, rx, ry, fill=c.fill(svg, c.base, 0.25), stroke=c.out, sw=OUT_W)
        draw_face_marks(svg, c, x, y, rx, ry)
        draw_snout(svg, c, x, y, rx, ry, pose)
        draw_eye(svg, c, x, y, rx, ry, pose)
        draw_ears(svg, c, x, y, rx, ry, ear, front=True)
        if sp.get("horn"):
            bx, by = x + rx * 0.38, y - ry * 0.86
            svg.path([("M", bx - 8, by + 4), ("L", bx + 10, by - 34), ("L", bx + 8, by + 4), ("Z",)],
                     fill=svg.lin([(0, "#fff6b0"), (1, "#ffc83d")], 0, 0, 1, 0),
                     stroke="#c0852a", sw=3.2)
            for t in (0.3, 0.6):
                svg.line([(bx - 8 + 15 * t + 1, by + 4 - 38 * t), (bx + 8 - 1 * t, by + 2 - 36 * t)],
                         "#e0a030", 2)
        if sp.get("mane") == "rainbow":
            draw_forelock(svg, c, x, y, rx, ry)
        if sp.get("head_tuft"):
            for (dx, a, ln) in ((-2, -100, 16), (4, -70, 13), (-8, -125, 11)):
                bx, by = x + dx, y - ry + 3
                tx = bx + ln * math.cos(math.radians(a))
                ty = by + ln * math.sin(math.radians(a))
                svg.path([("M", bx - 3, by + 2), ("Q", tx - 4, ty + 4, tx, ty),
                          ("Q", tx + 4, ty + 6, bx + 3, by + 2), ("Z",)], fill=c.base,
                         stroke=c.out, sw=3)


def draw_mane(svg, c, x, y, rx, ry):
    sp = c.sp
    if sp["mane"] == "rainbow":
        # flowing strands down the back of the neck
        for i, col in enumerate(RAINBOW):
            a0 = -110 - i * 9
            px = x + rx * 0.95 * math.cos(math.radians(a0))
            py = y + ry * 0.95 * math.sin(math.radians(a0))
            pts = [(px, py), (px - 14 - i * 1.5, py + 18 + i * 3), (px - 12 - i * 2, py + 46 + i * 2)]
            svg.line(pts, outline_of(col), 13, smooth=True)
            svg.line(pts, col, 9, smooth=True)
        return
    col = sp["mane"]
    pts = []
    n = 18
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1.36 if i % 2 == 0 else 1.16
        pts.append((x - 6 + rx * k * math.cos(a), y + 4 + ry * k * math.sin(a)))
    svg.blob(pts, fill=svg.rad([(0, lighten(col, 0.15)), (1, darken(col, 0.08))]),
             stroke=outline_of(col), sw=OUT_W, tension=0.7)


def draw_forelock(svg, c, x, y, rx, ry):
    for i, col in enumerate(RAINBOW[:4]):
        a = -100 + i * 14
        px = x + rx * 0.92 * math.cos(math.radians(a))
        py = y + ry * 0.92 * math.sin(math.radians(a))
        pts = [(px - 4, py - 6), (px + 6, py + 2), (px + 4 + i * 2, py + 14)]
        svg.line(pts, outline_of(col), 10, smooth=True)
        svg.line(pts, col, 6.5, smooth=True)


def draw_antlers(svg, c, x, y, rx, ry):
    col, out = "#d8b48a", "#7a5334"
    for (dx, sc, shade) in ((-16, 0.9, 0.18), (2, 1.0, 0.0)):
        bx, by = x + dx, y - ry * 0.85
        main = [(bx, by), (bx - 2 * sc, by - 20 * sc), (bx - 12 * sc, by - 38 * sc)]
        br1 = [(bx - 2 * sc, by - 18 * sc), (bx + 10 * sc, by - 30 * sc)]
        br2 = [(bx - 7 * sc, by - 29 * sc), (bx - 18 * sc, by - 34 * sc)]
        cc = darken(col, shade)
        for pts in (main, br1, br2):
            svg.line(pts, out, 9 * sc, smooth=len(pts) > 2)
        for pts in (main, br1, br2):
            svg.line(pts, cc, 4.8 * sc, smooth=len(pts) > 2)


def draw_ears(svg, c, x, y, rx, ry, ear, front):
    sp = c.sp
    kind = sp.get("ears", "none")
    if kind == "none":
        return
    inner = sp.get("inner")
    ecol = sp.get("ear_col", c.base)
    over = kind in ("flop", "elephant", "side_round", "fold", "side_leaf")
    if over and not front:
        # the far ear of hanging ears peeks out behind the head
        if kind == "elephant":
            svg.ellipse(x - rx * 0.55, y + ry * 0.05, rx * 0.52, ry * 0.66, rot=-10,
                        fill=c.far_body, stroke=c.out, sw=OUT_W)
        if kind == "side_leaf":
            draw_leaf_ear(svg, c, x - rx * 0.5, y - ry * 0.62, -135 + ear, c.far_body, far=True)
        if kind == "fold":
            draw_fold_ear(svg, c, x - rx * 0.35, y - ry * 0.75, ear - 18, mix(ecol, c.out, 0.25))
        if kind == "flop":
            draw_flop_ear(svg, c, x - rx * 0.62, y - ry * 0.45, ear + 10, mix(ecol, c.out, 0.3))
        return
    if over and front:
        if kind == "flop":
            draw_flop_ear(svg, c, x - rx * 0.18, y - ry * 0.62, ear, ecol)
        elif kind == "elephant":
            with svg.rotate(ear * 0.5, x - rx * 0.1, y - ry * 0.3):
                svg.path([("M", x - rx * 0.05, y - ry * 0.55),
                          ("C", x - rx * 0.75, y - ry * 0.95, x - rx * 1.05, y - ry * 0.1,
                           x - rx * 0.85, y + ry * 0.45),
                          ("C", x - rx * 0.7, y + ry * 0.8, x - rx * 0.25, y + ry * 0.7,
                           x - rx * 0.1, y + ry * 0.35), ("Z",)],
                         fill=c.fill(svg, c.base, 0.12), stroke=c.out, sw=OUT_W)
                svg.path([("M", x - rx * 0.18, y - ry * 0.35),
                          ("C", x - rx * 0.66, y - ry * 0.65, x - rx * 0.88, y - ry * 0.05,
                           x - rx * 0.72, y + ry * 0.36),
                          ("C", x - rx * 0.6, y + ry * 0.58, x - rx * 0.3, y + ry * 0.5,
                           x - rx * 0.2, y + ry * 0.25), ("Z",)], fill=inner, op=0.7)
        elif kind == "side_round":
            ex, ey = x - rx * 0.5, y - ry * 0.12
            svg.ellipse(ex, ey, rx * 0.26, ry * 0.32, fill=c.base, stroke=c.out, sw=OUT_W)
            svg.ellipse(ex + 1, ey + 1, rx * 0.14, ry * 0.19, fill=inner)
        elif kind == "fold":
            draw_fold_ear(svg, c, x + rx * 0.02, y - ry * 0.82, ear, ecol)
        elif kind == "side_leaf":
            draw_leaf_ear(svg, c, x - rx * 0.42, y - ry * 0.45, -160 + ear, c.base, far=False)
        return
    # upright ears: both drawn before the head so the head covers their roots
    spots = [(-118, True), (-78, False)] if kind != "koala" else [(-135, True), (-92, False)]
    for (a, far) in spots:
        if front:
            continue
        px = x + rx * 0.8 * math.cos(math.radians(a))
        py = y + ry * 0.8 * math.sin(math.radians(a))
        col = mix(ecol, c.out, 0.25) if far else ecol
        icol = mix(inner, c.out, 0.2) if far else inner
        lean = (a + 90) * 0.55 + ear
        with svg.rotate(lean, px, py):
            if kind in ("tri", "tri_big"):
                h = 40 if kind == "tri_big" else 32
                w = 19 if kind == "tri_big" else 17
                svg.path([("M", px - w, py + 6), ("Q", px - w * 0.4, py - h * 0.7, px - 2, py - h),
                          ("Q", px + 2, py - h - 2, px + 4, py - h + 2),
                          ("Q", px + w * 0.6, py - h * 0.5, px + w, py + 6), ("Z",)],
                         fill=col, stroke=c.out, sw=OUT_W)
                svg.path([("M", px - w * 0.5, py + 2), ("Q", px - w * 0.2, py - h * 0.5, px, py - h * 0.8),
                          ("Q", px + w * 0.35, py - h * 0.4, px + w * 0.5, py + 2), ("Z",)],
                         fill=icol)
            elif kind == "long":
                svg.path([("M", px - 11, py + 6), ("C", px - 18, py - 30, px - 10, py - 62, px + 1, py - 62),
                          ("C", px + 12, py - 62, px + 14, py - 30, px + 10, py + 6), ("Z",)],
                         fill=col, stroke=c.out, sw=OUT_W)
                svg.path([("M", px - 5, py), ("C", px - 9, py - 26, px - 5, py - 52, px + 1, py - 52),
                          ("C", px + 7, py - 52, px + 8, py - 26, px + 5, py), ("Z",)], fill=icol)
            elif kind in ("round", "small_round"):
                rr = 13 if kind == "round" else 9
                svg.circle(px, py - rr * 0.55, rr, fill=col, stroke=c.out, sw=OUT_W)
                svg.circle(px + 0.5, py - rr * 0.45, rr * 0.55, fill=icol)
            elif kind == "tuft":
                svg.path([("M", px - 13, py + 6), ("Q", px - 10, py - 20, px - 2, py - 34),
                          ("Q", px + 2, py - 24, px + 6, py - 32),
                          ("Q", px + 10, py - 14, px + 13, py + 6), ("Z",)],
                         fill=col, stroke=c.out, sw=OUT_W)
                svg.path([("M", px - 6, py + 2), ("Q", px - 4, py - 14, px, py - 20),
                          ("Q", px + 4, py - 10, px + 6, py + 2), ("Z",)], fill=icol)
            elif kind == "koala":
                svg.blob(star_pts(px, py - 8, 23, 20.5, n=14), fill=col, stroke=c.out, sw=OUT_W)
                svg.circle(px + 1, py - 7, 12.5, fill=icol)


def draw_flop_ear(svg, c, px, py, ang, col):
    with svg.rotate(ang, px, py):
        svg.path([("M", px - 8, py - 6), ("C", px + 8, py - 10, px + 14, py + 10, px + 8, py + 34),
                  ("C", px + 4, py + 44, px - 12, py + 42, px - 14, py + 28),
                  ("C", px - 16, py + 10, px - 16, py - 2, px - 8, py - 6), ("Z",)],
                 fill=col, stroke=c.out, sw=OUT_W)


def draw_fold_ear(svg, c, px, py, ang, col):
    with svg.rotate(ang + 20, px, py):
        svg.path([("M", px - 12, py + 6), ("Q", px - 8, py - 16, px + 4, py - 22),
                  ("Q", px + 18, py - 18, px + 22, py - 4), ("Q", px + 8, py - 6, px + 12, py + 6),
                  ("Z",)], fill=col, stroke=c.out, sw=OUT_W)
        svg.path([("M", px - 6, py + 3), ("Q", px - 3, py - 10, px + 4, py - 14),
                  ("Q", px + 10, py - 10, px + 14, py - 4), ("Z",)], fill=c.sp["inner"], op=0.8)


def draw_leaf_ear(svg, c, px, py, ang, col, far):
    with svg.rotate(ang + 90, px, py):
        svg.path([("M", px - 7, py + 4), ("C", px - 10, py - 12, px - 4, py - 26, px + 2, py - 30),
                  ("C", px + 8, py - 24, px + 10, py - 10, px + 7, py + 4), ("Z",)],
                 fill=col, stroke=c.out, sw=OUT_W)
        svg.path([("M", px - 3, py + 1), ("C", px - 5, py - 10, px - 1, py - 20, px + 2, py - 22),
                  ("C", px + 5, py - 18, px + 5, py - 8, px + 3, py + 1), ("Z",)],
                 fill=mix(c.sp["inner"], c.out, 0.2 if far else 0.0))


def draw_face_marks(svg, c, x, y, rx, ry):
    sp = c.sp
    marks = sp.get("marks", [])
    if "panda_eye" in marks:
        svg.ellipse(x + rx * 0.4, y - ry * 0.02, rx * 0.22, ry * 0.27, rot=-25, fill="#2e2e36")
    if "eyepatch" in marks:
        svg.ellipse(x + rx * 0.38, y - ry * 0.08, rx * 0.26, ry * 0.3, rot=10,
                    fill=sp.get("patch_col"), op=0.9)
    if "raccoon_mask" in marks:
        band = densify([(x - rx * 0.1, y - ry * 0.22), (x + rx * 1.1, y - ry * 0.3),
                        (x + rx * 1.1, y + ry * 0.2), (x + rx * 0.55, y + ry * 0.16),
                        (x - rx * 0.1, y + ry * 0.1)], 3)
        svg.poly(clamp_to_ellipse(band, x, y, rx, ry, inset=2.5), fill="#3a3440")
    if "fox_face" in marks or "wolf_face" in marks:
        cheek = densify([(x + rx * 0.05, y + ry * 0.2), (x + rx * 0.45, y + ry * 0.08),
                         (x + rx * 1.1, y + ry * 0.1), (x + rx * 1.1, y + ry * 1.1),
                         (x - rx * 0.1, y + ry * 1.1)], 3)
        svg.poly(clamp_to_ellipse(cheek, x, y, rx, ry, inset=2.5), fill=c.light)
    if "monkey_face" in marks:
        face = ellipse_pts(x + rx * 0.42, y + ry * 0.05, rx * 0.62, ry * 0.68, n=40)
        svg.blob(clamp_to_ellipse(face, x, y, rx, ry, inset=2.5), fill=c.light)
    if "penguin_face" in marks:
        face = ellipse_pts(x + rx * 0.45, y + ry * 0.15, rx * 0.6, ry * 0.62, n=40)
        svg.blob(clamp_to_ellipse(face, x, y, rx, ry, inset=2.5), fill="#ffffff")
    if "tiger_stripes" in marks or "tabby" in marks:
        col = "#3a2630" if "tiger_stripes" in marks else darken(c.base, 0.22)
        for (a, ln) in ((-105, 0.34), (-80, 0.3), (-130, 0.28)):
            px = x + rx * math.cos(math.radians(a))
            py = y + ry * math.sin(math.radians(a))
            dxn, dyn = x - px, y - py
            d = math.hypot(dxn, dyn)
            dxn, dyn = dxn / d, dyn / d
            w = 4.2
            pts = densify([(px - dyn * w - dxn * 4, py + dxn * w - dyn * 4),
                           (px + dyn * w - dxn * 4, py - dxn * w - dyn * 4),
                           (px + dxn * ry * ln, py + dyn * ry * ln)], 2.5)
            svg.poly(clamp_to_ellipse(pts, x, y, rx, ry, inset=2.5), fill=col)
        if "tiger_stripes" in marks:
            for dy in (-6, 6):
                px, py = x - rx * 0.98, y + dy
                pts = densify([(px - 4, py - 3.5), (px + rx * 0.32, py), (px - 4, py + 3.5)], 2.5)
                svg.poly(clamp_to_ellipse(pts, x, y, rx, ry, inset=2.5), fill=col)
    if "cheek_stripe" in marks:
        pts = [(x + rx * 0.05, y + ry * 0.28), (x + rx * 0.55, y + ry * 0.2),
               (x + rx * 0.55, y + ry * 0.32), (x + rx * 0.05, y + ry * 0.42)]
        svg.blob(pts, fill=c.light, op=0.9)


def draw_snout(svg, c, x, y, rx, ry, pose):
    sp = c.sp
    kind = sp.get("snout", "round")
    out = c.out
    mouth = pose.get("mouth", "smile")
    light = c.light
    nose = sp["nose"]
    if kind in ("round", "round_small", "koala", "flat"):
        s = {"round": 1.0, "round_small": 0.8, "koala": 0.9, "flat": 0.95}[kind]
        mx, my = x + rx * 0.78, y + ry * 0.28
        mrx, mry = rx * 0.34 * s, ry * 0.27 * s
        if kind != "flat":
            svg.ellipse(mx, my, mrx, mry, fill=light, stroke=out, sw=3)
        if kind == "koala":
            svg.ellipse(mx + mrx * 0.55, my - mry * 0.45, mrx * 0.52, mry * 0.78, fill=nose,
                        stroke=darken(nose, 0.3), sw=2)
            svg.ellipse(mx + mrx * 0.45, my - mry * 0.8, mrx * 0.18, mry * 0.18, fill="#ffffff",
                        op=0.6)
        else:
            svg.ellipse(mx + mrx * 0.78, my - mry * 0.62, mrx * 0.34, mry * 0.3, fill=nose,
                        stroke=darken(nose, 0.35), sw=1.8)
        mouth_at(svg, c, mx + mrx * 0.55, my + mry * 0.35, mouth, 1.0)
    elif kind == "cat":
        mx, my = x + rx * 0.93, y + ry * 0.2
        svg.ellipse(mx, my - 3, 5.2, 3.8, fill=nose, stroke=darken(nose, 0.35), sw=1.6)
        mouth_at(svg, c, mx - 3, my + 6, mouth, 0.9)
        if sp.get("teeth"):
            svg.rrect(mx - 6, my + 7, 6, 7, 1.5, fill="#ffffff", stroke=out, sw=1.6)
        if sp.get("whiskers", False):
            draw_whiskers(svg, c, mx - 6, my + 2)
    elif kind in ("long", "pointy", "pointy_long"):
        ext = {"long": 0.42, "pointy": 0.5, "pointy_long": 0.62}[kind]
        bx, by = x + rx * 0.62, y + ry * 0.1
        tipx = x + rx * (0.98 + ext)
        top = by - ry * 0.22
        bot = by + ry * 0.4
        if kind == "long":
            cmd = [("M", bx, top), ("C", bx + rx * 0.3, top - 2, tipx, top + 2, tipx, by + ry * 0.1),
                   ("C", tipx, bot, bx + rx * 0.3, bot + 2, bx - rx * 0.05, bot), ("Z",)]
        else:
            cmd = [("M", bx, top), ("C", bx + rx * 0.3, top, tipx - 6, by - 2, tipx, by + ry * 0.08),
                   ("C", tipx - 6, by + ry * 0.3, bx + rx * 0.3, bot, bx - rx * 0.05, bot), ("Z",)]
        svg.path(cmd, fill=light if sp["name"] != "Hedgehog" else lighten(c.base, 0.35),
                 stroke=out, sw=3.2)
        svg.ellipse(tipx - 2, by + ry * 0.02, 6.5 if kind == "long" else 5.5, 5, fill=nose,
                    stroke=darken(nose, 0.4), sw=1.6)
        svg.ellipse(tipx - 3.5, by - ry * 0.03, 2.2, 1.5, fill="#ffffff", op=0.6)
        mouth_at(svg, c, tipx - rx * 0.3, by + ry * 0.28, mouth, 1.0)
        if sp.get("tongue") and mouth in ("grin", "open"):
            svg.ellipse(tipx - rx * 0.3, by + ry * 0.42, 5, 6, fill="#ff6f8e", stroke=out, sw=1.8)
    elif kind == "pig":
        mx, my = x + rx * 0.98, y + ry * 0.2
        svg.ellipse(mx, my, rx * 0.2, ry * 0.27, fill=mix(c.base, nose, 0.5), stroke=out, sw=3)
        svg.ellipse(mx + 2, my - 5, 2.2, 3.4, fill=darken(nose, 0.35))
        svg.ellipse(mx + 2, my + 5, 2.2, 3.4, fill=darken(nose, 0.35))
        mouth_at(svg, c, mx - rx * 0.22, my + ry * 0.3, mouth, 0.9)
    elif kind == "beak" or kind == "beak_small":
        s = 1.0 if kind == "beak" else 0.8
        bx, by = x + rx * 0.9, y + ry * 0.12
        open_ = mouth in ("open", "grin")
        svg.path([("M", bx - 4, by - 8 * s), ("Q", bx + 16 * s, by - 6 * s, bx + 22 * s, by + 2),
                  ("Q", bx + 10 * s, by + 3, bx - 4, by + 2), ("Z",)],
                 fill=nose, stroke=outline_of(nose), sw=2.6)
        lower = by + (9 if open_ else 4) * s
        svg.path([("M", bx - 3, by + 3), ("Q", bx + 10 * s, by + 4, bx + 15 * s, lower),
                  ("Q", bx + 4, lower + 3 * s, bx - 3, by + 8 * s), ("Z",)],
                 fill=darken(nose, 0.1), stroke=outline_of(nose), sw=2.6)
    elif kind == "frog":
        mx, my = x + rx * 0.9, y + ry * 0.25
        open_ = mouth in ("open", "grin")
        svg.path([("M", x + rx * 0.15, my), ("Q", x + rx * 0.6, my + (14 if open_ else 7),
                   mx + 6, my - 4)], fill="none", stroke=c.out, sw=3)
        if open_:
            svg.path([("M", x + rx * 0.3, my + 3), ("Q", x + rx * 0.6, my + 14, mx + 2, my - 1),
                      ("Q", x + rx * 0.6, my + 6, x + rx * 0.3, my + 3), ("Z",)], fill="#ff6f8e")
        svg.circle(mx + 2, my - 10, 1.8, fill=c.out)
    elif kind == "trunk":
        bx, by = x + rx * 0.78, y + ry * 0.05
        lift = 0 if mouth != "open" else -8
        pts = [(bx - 2, by), (bx + 14, by + 6), (bx + 21, by + 20 + lift * 0.3),
               (bx + 21, by + 32 + lift * 0.6), (bx + 27, by + 38 + lift), (bx + 33, by + 33 + lift)]
        svg.line(pts, c.out, 19, smooth=True)
        svg.line(pts, c.base, 12, smooth=True)
        for t in (0.35, 0.5, 0.65):
            px, py = _along(pts, t)
            svg.line([(px - 4, py - 2), (px + 3, py + 3)], darken(c.base, 0.15), 1.8)
        svg.path([("M", bx + 2, by + 20), ("Q", bx + 2, by + 30, bx - 8, by + 31)], fill="none",
                 stroke=c.out, sw=8)
        svg.path([("M", bx + 2, by + 20), ("Q", bx + 2, by + 30, bx - 8, by + 31)], fill="none",
                 stroke="#fffaf0", sw=4.5)
        mouth_at(svg, c, x + rx * 0.52, y + ry * 0.5, mouth, 0.8)
    elif kind == "pony":
        bx, by = x + rx * 0.55, y + ry * 0.05
        tipx = x + rx * 1.32
        svg.path([("M", bx, by - ry * 0.22), ("C", bx + rx * 0.4, by - ry * 0.3, tipx, by - ry * 0.05,
                  tipx, by + ry * 0.25),
                  ("C", tipx, by + ry * 0.6, bx + rx * 0.3, by + ry * 0.62, bx - rx * 0.05,
                   by + ry * 0.45), ("Z",)],
                 fill=mix(c.base, sp["inner"], 0.35), stroke=out, sw=3.2)
        svg.ellipse(tipx - 8, by + ry * 0.12, 2.6, 3.6, fill=darken(sp["inner"], 0.35))
        mouth_at(svg, c, tipx - rx * 0.28, by + ry * 0.42, mouth, 0.9)


def mouth_at(svg, c, mx, my, mouth, s):
    out = c.out
    if mouth == "smile":
        svg.path([("M", mx - 6 * s, my - 1), ("Q", mx - 3 * s, my + 3 * s, mx, my),
                  ("Q", mx + 3 * s, my + 3 * s, mx + 6 * s, my - 1)], fill="none", stroke=out,
                 sw=2.4)
    elif mouth == "grin":
        svg.path([("M", mx - 7 * s, my - 2), ("Q", mx, my + 10 * s, mx + 7 * s, my - 2), ("Z",)],
                 fill="#c8404f", stroke=out, sw=2.4)
        svg.ellipse(mx, my + 3.2 * s, 3.2 * s, 1.8 * s, fill="#ff8fa3")
    elif mouth == "open":
        svg.ellipse(mx, my + 2 * s, 4.4 * s, 5.2 * s, fill="#c8404f", stroke=out, sw=2.4)
        svg.ellipse(mx, my + 4.2 * s, 2.6 * s, 1.8 * s, fill="#ff8fa3")


def draw_whiskers(svg, c, x, y):
    col = darken(c.out, 0.0)
    for (dy, a) in ((-2, -6), (3, 6)):
        svg.line([(x + 4, y + dy), (x + 24, y + dy + a * 0.9)], col, 1.6, op=0.7)


def draw_eye(svg, c, x, y, rx, ry, pose):
    sp = c.sp
    style = sp.get("eyes", "normal")
    eyes = pose.get("eyes", "open")
    ex, ey = x + rx * 0.44, y - ry * 0.06
    er_x, er_y = rx * 0.12, ry * 0.17
    if style == "bulge":
        ex, ey = x + rx * 0.32, y - ry * 0.78
        svg.circle(ex, ey, rx * 0.3, fill=c.fill(svg, c.base), stroke=c.out, sw=OUT_W)
        svg.circle(ex + 2, ey, rx * 0.2, fill="#ffffff", stroke=c.out, sw=2)
        er_x, er_y = rx * 0.11, ry * 0.14
        ex += 4
    if style == "owl":
        svg.circle(ex - 2, ey, rx * 0.3, fill="#fff6e0", stroke=sp["inner"], sw=3)
        svg.circle(ex - 2, ey, rx * 0.22, fill="#ffcf40")
        er_x, er_y = rx * 0.12, ry * 0.15
    if eyes in ("open", "focus"):
        squash = 1.0 if eyes == "open" else 0.78
        svg.ellipse(ex, ey + (1 - squash) * er_y, er_x, er_y * squash, fill="#241821")
        svg.circle(ex + er_x * 0.3, ey - er_y * 0.42 * squash, er_x * 0.42, fill="#ffffff")
        svg.circle(ex - er_x * 0.35, ey + er_y * 0.4 * squash, er_x * 0.2, fill="#ffffff", op=0.8)
        if eyes == "focus":
            svg.line([(ex - er_x * 1.2, ey - er_y * 1.25), (ex + er_x * 1.1, ey - er_y * 0.95)],
                     c.out, 3)
    elif eyes == "happy":
        svg.path([("M", ex - er_x * 1.1, ey + 2), ("Q", ex, ey - er_y * 1.1, ex + er_x * 1.1, ey + 2)],
                 fill="none", stroke="#241821", sw=3.4)
    elif eyes == "closed":
        svg.path([("M", ex - er_x, ey), ("Q", ex, ey + er_y * 0.7, ex + er_x, ey)], fill="none",
                 stroke="#241821", sw=3)
    if style not in ("owl",) and sp["name"] not in ("Panda",):
        svg.ellipse(x + rx * 0.3, y + ry * 0.34, rx * 0.15, ry * 0.09, fill=BLUSH, op=0.55)


def draw_fx_flash(svg, x, y):
    svg.blob(star_pts(x + 10, y, 20, 8, n=8, rot=0), fill="#fff3a0", op=0.9, tension=0.4)
    svg.blob(star_pts(x + 10, y, 12, 5, n=8, rot=22.5), fill="#ffffff", tension=0.4)


def draw_fx_dust(svg, level):
    for (dx, r, op) in ((-34, 9, 0.75), (-48, 6, 0.6), (34, 9, 0.75), (48, 6, 0.6)):
        if level == 1 and dx > 0:
            continue
        svg.circle(dx, -r + 1, r, fill="#f4efe6", stroke="#c9bfae", sw=2.2, op=op)


def draw_fx_speed(svg, top):
    for (y, x0, ln) in ((top + 30, -70, 22), (top + 52, -80, 30), (top + 74, -68, 18)):
        svg.line([(x0, y), (x0 - ln, y)], "#ffffff", 4, op=0.7)


def draw_animal(svg, sp, pose):
    """Draws one frame of the animal at ROOT; returns the muzzle point in canvas pixels."""
    c = Ctx(sp)
    with svg.translate(*ROOT):
        with svg.scale(pose["sx"], pose["sy"]):
            hip0 = (-4.0, -(c.leg_len + c.foot_ry + 1.0))
            feet = []
            for key, dx in (("N", LEG_DX), ("F", -LEG_DX)):
                ang, lift = pose["leg" + key], pose["lift" + key]
                f = leg_geom(c, (hip0[0] + dx, hip0[1]), ang, lift)
                feet.append(f[1] + c.foot_ry + 1.5 - lift * 6)
            shift = -max(feet) + 0.0 - pose["air"]
            with svg.translate(0, shift):
                muzzle = _draw_posed(svg, c, pose, hip0)
            muzzle = (muzzle[0], muzzle[1] + shift)
            m = Mat.translate(*ROOT) * Mat.scale(pose["sx"], pose["sy"])
            return m.apply(*muzzle)


def _draw_posed(svg, c, pose, hip):
    sp = c.sp
    lean = pose["lean"]
    body_c = (hip[0] + rot_vec(0, -c.body_ry * 0.92, lean)[0],
              hip[1] + rot_vec(0, -c.body_ry * 0.92, lean)[1])
    hc = head_center_from(c, body_c, lean, pose["tilt"])
    shoulder_n = (body_c[0] + rot_vec(15, -10, lean)[0], body_c[1] + rot_vec(15, -10, lean)[1])
    shoulder_f = (body_c[0] + rot_vec(-9, -10, lean)[0], body_c[1] + rot_vec(-9, -10, lean)[1])
    tail_a = (body_c[0] + rot_vec(-c.body_rx * 0.82, c.body_ry * 0.35, lean)[0],
              body_c[1] + rot_vec(-c.body_rx * 0.82, c.body_ry * 0.35, lean)[1])
    if pose.get("speed"):
        draw_fx_speed(svg, hc[1] - 20)
    draw_arm(svg, c, shoulder_f, pose["armF"], c.far, True)
    draw_leg(svg, c, (hip[0] - LEG_DX, hip[1]), pose["legF"], pose["liftF"], c.far, True)
    draw_tail(svg, c, tail_a, pose["tail"])
    if sp.get("spikes"):
        col = sp["spikes"]
        pts = []
        n = 11
        rx, ry = c.body_rx, c.body_ry
        for i in range(n + 1):
            a = math.radians(-235 + 150 * i / n + lean)
            k = 1.3 if i % 2 == 0 else 1.05
            pts.append((body_c[0] + rx * k * math.cos(a), body_c[1] + ry * k * math.sin(a)))
        pts.append((body_c[0], body_c[1]))
        svg.poly(pts, fill=svg.lin([(0, lighten(col, 0.2)), (1, darken(col, 0.1))]),
                 stroke=outline_of(col), sw=OUT_W)
    draw_body(svg, c, body_c, lean)
    draw_leg(svg, c, (hip[0] + LEG_DX, hip[1]), pose["legN"], pose["liftN"], c.limb, False)
    draw_head(svg, c, hc, pose["tilt"] + lean * 0.3, pose)
    muzzle = draw_arm(svg, c, shoulder_n, pose["armN"], c.limb, False, pose.get("paw_open"), pose)
    if pose.get("flash"):
        draw_fx_flash(svg, muzzle[0], muzzle[1])
    if pose.get("dust"):
        ground = hip[1] + c.leg_len + c.foot_ry
        with svg.translate(0, ground + 1):
            draw_fx_dust(svg, pose["dust"])
    return muzzle


def muzzle_point(sp):
    """Where the shot leaves: the front paw in the firing frame, in canvas pixels."""
    scratch = Svg(CANVAS, CANVAS)
    pose = poses("Fire")[1]
    return draw_animal(scratch, sp, pose)


def make_frame(sp, state, k):
    svg = Svg(CANVAS, CANVAS)
    draw_animal(svg, sp, poses(state)[k])
    return svg


def make_head_icon(sp, size=256):
    """A round-framed portrait: the head in profile over a soft disc, inside a white ring."""
    c = Ctx(sp)
    svg = Svg(size, size)
    s = size / 256.0
    with svg.scale(s, s):
        svg.circle(128, 128, 122, fill="#ffffff", stroke="#6b4a5e", sw=6)
        bg = ICON_BG[[x["name"] for x in SPECIES].index(sp["name"]) % len(ICON_BG)]
        svg.circle(128, 128, 110, fill=svg.rad([(0, lighten(bg, 0.55)), (1, bg)], 0.5, 0.35, 0.7))
        pose = base_pose()
        pose["mouth"] = "grin"
        with svg.translate(110, 146):
            with svg.scale(1.35, 1.35):
                head_at = (0.0, -c.head_r * 0.5 + 18)
                draw_head(svg, c, head_at, 0, pose)
        svg.path([("M", 40, 80), ("Q", 70, 30, 128, 22)], fill="none", stroke="#ffffff", sw=7,
                 op=0.6)
    return svg
