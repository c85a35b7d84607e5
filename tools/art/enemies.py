"""The 18 enemies, menacing but cute, in side profile facing right.

Each enemy has a drawing function that paints it in its own space (origin on the ground under its
middle for walkers, at the middle of the body for flyers; x forward, y down) from a pose:
  t     phase 0..1 of the idle, walk or flap cycle
  atk   None, or 0 (wind-up), 1 (the blow), 2 (recovery)
  face  "angry", "hurt" or "dead"
The hit and death frames are the same drawing with a recoil, a white flash, a fall and puffs on top.
"""

import math

from svgkit import Svg, capsule_pts, darken, lighten, mix, outline_of, star_pts

OUT_W = 4.0
EYE_INK = "#1e1420"

# State name, frames, frames per second, loops, events (frame index -> operation).
STATES = [
    ("Idle", 2, 3, True, []),
    ("Walk", 4, 8, True, []),
    ("Attack", 3, 8, True, [(1, "AddDamageToPlayer")]),
    ("Hit", 2, 10, False, []),
    ("Death", 3, 6, False, []),
]
FLY_STATE = ("Fly", 4, 10, True, [])


def pose_list(state):
    if state == "Idle":
        return [dict(t=0.0, atk=None, face="angry"), dict(t=0.5, atk=None, face="angry", idle=True)]
    if state in ("Walk", "Fly"):
        return [dict(t=k / 4.0, atk=None, face="angry", walk=True) for k in range(4)]
    if state == "Attack":
        return [dict(t=0.0, atk=k, face="angry") for k in range(3)]
    if state == "Hit":
        return [dict(t=0.0, atk=None, face="hurt", hit=k) for k in range(2)]
    if state == "Death":
        return [dict(t=0.0, atk=None, face="hurt" if k == 0 else "dead", death=k) for k in range(3)]
    raise ValueError(state)


# ---------------------------------------------------------------------------------------------
# Shared pieces


def fill_grad(svg, col, hi=0.25, lo=0.08):
    return svg.lin([(0, lighten(col, hi)), (1, darken(col, lo))])


def eye(svg, x, y, r, face, iris="#ff3b3b", brow=True, ink=None, white="#ffffff", glow=False):
    """One angry eye looking forward; `face` swaps it for a squeezed or crossed-out eye."""
    ink = ink or EYE_INK
    if face == "dead":
        for s in (1, -1):
            svg.line([(x - r * 0.8, y - r * 0.8 * s), (x + r * 0.8, y + r * 0.8 * s)], ink, r * 0.45)
        return
    if face == "hurt":
        svg.line([(x - r, y - r * 0.7), (x + r * 0.6, y), (x - r, y + r * 0.7)], ink, r * 0.42)
        return
    if glow:
        svg.circle(x, y, r * 1.9, fill=svg.rad([(0, iris, 0.7), (1, iris, 0.0)]))
        svg.ellipse(x, y, r * 1.05, r * 0.8, fill=lighten(iris, 0.6))
        svg.ellipse(x + r * 0.2, y, r * 0.5, r * 0.45, fill="#ffffff")
        return
    svg.ellipse(x, y, r, r * 1.1, fill=white, stroke=ink, sw=max(1.5, r * 0.28))
    svg.circle(x + r * 0.35, y + r * 0.1, r * 0.55, fill=iris)
    svg.circle(x + r * 0.45, y + r * 0.1, r * 0.28, fill=ink)
    svg.circle(x + r * 0.2, y - r * 0.2, r * 0.18, fill="#ffffff")
    if brow:
        svg.line([(x - r * 1.2, y - r * 1.55), (x + r * 1.2, y - r * 0.75)], ink, r * 0.5)


def fangs(svg, x, y, s=1.0, n=2, col="#ffffff", out="#2b1a24"):
    for i in range(n):
        fx = x + i * 7 * s
        svg.path([("M", fx - 3 * s, y), ("L", fx + 3 * s, y), ("L", fx, y + 7 * s), ("Z",)],
                 fill=col, stroke=out, sw=1.6)


def limb(svg, a, b, r0, r1, col, out):
    svg.poly(capsule_pts(a[0], a[1], b[0], b[1], r0, r1), fill=col, stroke=out, sw=OUT_W)


def swing(t, amp):
    return amp * math.sin(2 * math.pi * t)


def from_angle(p, ang, ln):
    """The point `ln` away from p in direction ang (0 = down, 90 = forward, 180 = up)."""
    r = math.radians(ang)
    return (p[0] + math.sin(r) * ln, p[1] + math.cos(r) * ln)


def attack_arm(atk, rest=20.0):
    return {None: rest, 0: 200.0, 1: 70.0, 2: 40.0}[atk]


# ---------------------------------------------------------------------------------------------
# Enemies


def slime(svg, P):
    col = "#5fd35a"
    out = outline_of(col)
    t = P["t"]
    squash = 1.0 + (0.1 * math.sin(2 * math.pi * t) if P.get("walk") else (0.04 if P.get("idle") else 0))
    sx, sy, lean = 1.0 / squash, squash, 0.0
    dx = 0.0
    if P["atk"] == 0:
        sx, sy, lean = 1.18, 0.8, -6
    elif P["atk"] == 1:
        sx, sy, lean, dx = 1.32, 0.86, 10, 16
    elif P["atk"] == 2:
        sx, sy = 1.05, 0.96
    with svg.translate(dx, 0):
        with svg.scale(sx, sy):
            with svg.rotate(lean, 0, 0):
                pts = [(-58, 0), (-60, -30), (-40, -70), (0, -84), (40, -70), (60, -34), (58, 0)]
                svg.blob(pts, fill=svg.lin([(0, lighten(col, 0.35)), (1, darken(col, 0.12))]),
                         stroke=out, sw=OUT_W, tension=1.1)
                svg.ellipse(-18, -62, 16, 10, rot=-25, fill="#ffffff", op=0.55)
                svg.circle(-34, -48, 4, fill="#ffffff", op=0.5)
                svg.circle(-22, -22, 7, fill=darken(col, 0.18), op=0.6)
                svg.circle(-40, -14, 4, fill=darken(col, 0.18), op=0.6)
                eye(svg, 12, -44, 9, P["face"], iris="#ff4d6d")
                eye(svg, 36, -42, 8, P["face"], iris="#ff4d6d")
                mo = 8 if P["atk"] == 1 else 3
                svg.path([("M", 10, -24), ("Q", 28, -24 + mo * 2, 46, -24), ("Z",)],
                         fill="#3a1a2a", stroke=out, sw=3)
                fangs(svg, 20, -24, 0.8, 2)


def bat(svg, P):
    col = "#7a4bb5"
    out = outline_of(col)
    t = P["t"]
    flap = math.sin(2 * math.pi * t) * 38 if P.get("walk") else (12 if P.get("idle") else -6)
    if P["atk"] == 0:
        flap = 40
    elif P["atk"] == 1:
        flap = -30
    lunge = 18 if P["atk"] == 1 else 0
    with svg.translate(lunge, (8 if P["atk"] == 1 else 0)):
        wing(svg, (-6, -6), flap + 10, mix(col, out, 0.3), out, far=True)
        svg.poly(capsule_pts(-10, 18, -20, 28, 3, 2), fill=darken(col, 0.2), stroke=out, sw=3)
        svg.ellipse(0, 0, 34, 30, fill=fill_grad(svg, col), stroke=out, sw=OUT_W)
        svg.ellipse(10, 8, 18, 16, fill=lighten(col, 0.3), op=0.7)
        for (ex, a) in ((-14, -20), (4, 5)):
            svg.path([("M", ex - 10, -22), ("L", ex + a * 0.3, -52), ("L", ex + 12, -22), ("Z",)],
                     fill=col, stroke=out, sw=OUT_W)
            svg.path([("M", ex - 5, -24), ("L", ex + a * 0.3, -44), ("L", ex + 7, -24), ("Z",)],
                     fill="#ff9ec4")
        eye(svg, 16, -6, 8, P["face"], iris="#ffdd33")
        svg.path([("M", 14, 12), ("Q", 24, 18 + (6 if P["atk"] == 1 else 0), 32, 8)], fill="#3a1a2a",
                 stroke=out, sw=2.5)
        fangs(svg, 18, 12, 0.9, 2)
        wing(svg, (4, -2), flap, col, out, far=False)


def wing(svg, root, ang, col, out, far):
    """A bat wing fixed at root, raised by ang degrees."""
    with svg.rotate(-ang, root[0], root[1]):
        x, y = root
        pts = [("M", x, y), ("C", x - 20, y - 40, x - 60, y - 46, x - 78, y - 28),
               ("Q", x - 66, y - 16, x - 60, y - 6), ("Q", x - 48, y - 14, x - 40, y),
               ("Q", x - 28, y - 8, x - 20, y + 8), ("Q", x - 10, y + 2, x, y + 10), ("Z",)]
        svg.path(pts, fill=svg.lin([(0, lighten(col, 0.15)), (1, darken(col, 0.15))]), stroke=out,
                 sw=OUT_W)
        if not far:
            for (ex, ey) in ((x - 60, y - 6), (x - 40, y), (x - 20, y + 8)):
                svg.line([(x - 4, y - 4), (ex, ey - 4)], darken(col, 0.3), 2.2, op=0.8)


def mushroom(svg, P):
    cap, stem = "#e8453c", "#f7e6c8"
    out = outline_of(cap)
    t = P["t"]
    step = swing(t, 18) if P.get("walk") else 0
    bob = abs(math.sin(2 * math.pi * t)) * 4 if P.get("walk") else (2 if P.get("idle") else 0)
    tilt = {None: 0, 0: -14, 1: 18, 2: 6}[P["atk"]]
    for far, a in ((True, -step), (False, step)):
        hip = (-8 if far else 8, -20)
        foot = from_angle(hip, a, 12)
        c = mix(stem, out, 0.3) if far else darken(stem, 0.06)
        limb(svg, hip, foot, 8, 8, c, out)
        svg.ellipse(foot[0] + 4, foot[1] + 4, 12, 7, fill=c, stroke=out, sw=OUT_W)
    with svg.translate(0, -bob):
        with svg.rotate(tilt, 0, -20):
            svg.path([("M", -30, -14), ("C", -34, -40, -26, -70, -24, -74), ("L", 28, -74),
                      ("C", 30, -60, 36, -40, 32, -14), ("Q", 0, -2, -30, -14), ("Z",)],
                     fill=svg.lin([(0, "#fff6e4"), (1, "#ecd2a8")], 0, 0, 1, 0), stroke=out,
                     sw=OUT_W)
            eye(svg, 14, -36, 8, P["face"], iris="#7a3a1a")
            mo = 7 if P["atk"] == 1 else 2
            svg.path([("M", 6, -18), ("Q", 18, -18 + mo, 28, -20)], fill="none", stroke=out, sw=3)
            armA = {None: 20 + swing(t, 10), 0: 150, 1: 80, 2: 40}[P["atk"]]
            hand = from_angle((20, -28), armA, 16)
            limb(svg, (20, -28), hand, 5.5, 6.5, "#f3dcb8", out)
            svg.path([("M", -70, -62), ("C", -70, -122, 70, -132, 76, -68),
                      ("C", 60, -54, -50, -50, -70, -62), ("Z",)],
                     fill=svg.lin([(0, lighten(cap, 0.25)), (1, darken(cap, 0.12))]), stroke=out,
                     sw=OUT_W)
            for (x, y, r) in ((-36, -90, 10), (0, -104, 12), (38, -92, 9), (-56, -70, 6),
                              (56, -70, 6), (16, -80, 6)):
                svg.ellipse(x, y, r, r * 0.82, fill="#fff8ee", stroke=mix(cap, out, 0.4), sw=2)
            svg.ellipse(-20, -104, 16, 7, rot=-15, fill="#ffffff", op=0.35)


def beetle(svg, P):
    shell, body = "#3553b8", "#2a2340"
    out = "#161126"
    t = P["t"]
    thrust = {None: 0, 0: -10, 1: 18, 2: 6}[P["atk"]]
    horn_up = {None: 0, 0: -20, 1: 12, 2: 0}[P["atk"]]
    for far in (True, False):
        for i, hx in enumerate((-30, -4, 22)):
            ph = t + i * 0.33 + (0.5 if far else 0)
            a = (swing(ph, 22) if P.get("walk") else 0) + (-16 + i * 16)
            hip = (hx + (-4 if far else 0), -22)
            knee = from_angle(hip, a + 40, 14)
            foot = from_angle(knee, a - 10, 14)
            c = mix(body, "#000000", 0.3) if far else lighten(body, 0.15)
            svg.line([hip, knee, foot], out, 9)
            svg.line([hip, knee, foot], c, 5)
    with svg.translate(thrust * 0.4, 0):
        with svg.rotate(horn_up, 40, -30):
            svg.ellipse(44, -30, 20, 16, fill=fill_grad(svg, body), stroke=out, sw=OUT_W)
            svg.path([("M", 50, -40), ("C", 64, -50, 74, -66, 70, -84), ("C", 82, -70, 80, -48, 62, -30),
                      ("Z",)], fill=fill_grad(svg, "#4a3d6a"), stroke=out, sw=OUT_W)
            eye(svg, 50, -32, 6, P["face"], iris="#ff3030", brow=True, white="#ffe9a8")
            svg.line([(44, -44), (56, -62), (64, -66)], out, 2.5)
        svg.path([("M", -56, -22), ("C", -60, -72, 20, -86, 40, -40), ("C", 40, -26, 30, -18, 20, -18),
                  ("L", -50, -18), ("Z",)],
                 fill=svg.lin([(0, lighten(shell, 0.35)), (0.6, shell), (1, darken(shell, 0.3))]),
                 stroke=out, sw=OUT_W)
        svg.line([(-10, -74), (-6, -20)], out, 3)
        svg.ellipse(-22, -60, 16, 6, rot=-20, fill="#ffffff", op=0.45)
        svg.circle(-38, -44, 3, fill="#ffffff", op=0.5)


def crow(svg, P):
    col = "#2f2f45"
    out = "#14121c"
    t = P["t"]
    flap = math.sin(2 * math.pi * t) * 40 if P.get("walk") else (14 if P.get("idle") else 0)
    if P["atk"] == 0:
        flap = 45
    elif P["atk"] == 1:
        flap = -25
    peck = {None: 0, 0: -12, 1: 22, 2: 6}[P["atk"]]
    with svg.translate(peck * 0.5, 0):
        feather_wing(svg, (-4, -10), flap + 12, darken(col, 0.25), out)
        for i in range(3):
            a = 180 + 12 * (i - 1)
            svg.path([("M", -26, 4), ("L", -26 + 40 * math.cos(math.radians(a - 8)),
                      4 + 40 * math.sin(math.radians(a - 8)) + 8 * i - 8),
                      ("L", -26 + 40 * math.cos(math.radians(a + 8)), 4 + 40 * math.sin(math.radians(a + 8)) + 8 * i - 8),
                      ("Z",)], fill=col, stroke=out, sw=3)
        svg.ellipse(-4, 4, 34, 26, rot=-10, fill=fill_grad(svg, col, 0.2), stroke=out, sw=OUT_W)
        with svg.rotate(peck * 0.6, 24, -20):
            svg.circle(26, -22, 24, fill=fill_grad(svg, col, 0.2), stroke=out, sw=OUT_W)
            bo = 6 if P["atk"] == 1 else 1
            svg.path([("M", 42, -30), ("L", 74, -20), ("L", 44, -16), ("Z",)], fill="#ffc73a",
                     stroke="#8a5a10", sw=3)
            svg.path([("M", 44, -16), ("L", 68, -16 + bo), ("L", 42, -10), ("Z",)], fill="#f0a020",
                     stroke="#8a5a10", sw=3)
            eye(svg, 30, -28, 7, P["face"], iris="#ff2d2d")
            for i in range(3):
                svg.line([(10 - i * 5, -44), (4 - i * 8, -54 - i * 2)], col, 5)
        for fx in (-8, 6):
            svg.line([(fx, 28), (fx + 2, 40)], "#e0a020", 4)
        feather_wing(svg, (2, -4), flap, col, out)


def feather_wing(svg, root, ang, col, out):
    with svg.rotate(-ang, root[0], root[1]):
        x, y = root
        pts = [("M", x + 6, y), ("C", x - 10, y - 30, x - 50, y - 40, x - 76, y - 22),
               ("L", x - 62, y - 12), ("L", x - 72, y - 2), ("L", x - 54, y + 2), ("L", x - 60, y + 12),
               ("L", x - 40, y + 10), ("C", x - 24, y + 18, x - 4, y + 16, x + 6, y), ("Z",)]
        svg.path(pts, fill=svg.lin([(0, lighten(col, 0.15)), (1, darken(col, 0.1))]), stroke=out,
                 sw=OUT_W)


def humanoid(svg, P, k):
    """The shared rig of the walking fighters: legs, body, head, arms and a weapon."""
    t = P["t"]
    out = k["out"]
    step = swing(t, 24) if P.get("walk") else 0
    breathe = 2.0 if P.get("idle") else 0.0
    lean = {None: 3 if P.get("walk") else 0, 0: -8, 1: 12, 2: 4}[P["atk"]]
    leg_len = k.get("leg_len", 18)
    hip_y = -(leg_len + 10)
    hw = k.get("hip_w", 9)
    legs = [(True, -step), (False, step)]
    for far, a in legs:
        hip = (-hw if far else hw, hip_y)
        foot = from_angle(hip, a, leg_len)
        c = mix(k["leg"], out, 0.3) if far else k["leg"]
        k["draw_leg"](svg, hip, foot, c, out, far) if "draw_leg" in k else \
            _leg(svg, hip, foot, c, out, k.get("boot", c), k.get("leg_r", 9))
    body_c = (0, hip_y - k["body_ry"] * 0.8 + breathe)
    arm_a = attack_arm(P["atk"], 20 - step * 0.8)
    far_arm_a = 10 + step * 0.8 if P["atk"] is None else {0: -30, 1: 30, 2: 10}[P["atk"]]
    with svg.rotate(lean, 0, hip_y):
        sh_n = (body_c[0] + k["body_rx"] * 0.35, body_c[1] - k["body_ry"] * 0.45)
        sh_f = (body_c[0] - k["body_rx"] * 0.35, body_c[1] - k["body_ry"] * 0.5)
        _arm(svg, k, sh_f, far_arm_a, True, P)
        if "back" in k:
            k["back"](svg, body_c, P)
        k["body"](svg, body_c, P)
        head_c = (body_c[0] + k.get("head_dx", 6), body_c[1] - k["body_ry"] - k["head_r"] * 0.55)
        tilt = {None: 0, 0: -6, 1: 8, 2: 2}[P["atk"]]
        with svg.rotate(tilt, head_c[0], head_c[1] + k["head_r"] * 0.6):
            k["head"](svg, head_c, P)
        _arm(svg, k, sh_n, arm_a, False, P)


def _leg(svg, hip, foot, col, out, boot, r):
    limb(svg, hip, foot, r, r * 0.95, col, out)
    svg.ellipse(foot[0] + 4, foot[1] + 3, r + 4, r * 0.8, fill=boot, stroke=out, sw=OUT_W)


def _arm(svg, k, sh, ang, far, P):
    out = k["out"]
    ln = k.get("arm_len", 20)
    hand = from_angle(sh, ang, ln)
    col = mix(k["arm"], out, 0.3) if far else k["arm"]
    if not far and "weapon" in k:
        k["weapon"](svg, hand, ang, P)
    limb(svg, sh, hand, k.get("arm_r", 7), k.get("arm_r", 7) + 1, col, out)
    svg.circle(hand[0], hand[1], k.get("hand_r", 8.5), fill=mix(k.get("hand", k["arm"]), out,
               0.3 if far else 0), stroke=out, sw=OUT_W)
    if far and "shield" in k:
        k["shield"](svg, hand, P)


def grip(ang):
    """Turn of a held weapon (drawn pointing up) for an arm at `ang`: forward and up while the arm
    hangs or strikes, back over the shoulder while it winds up."""
    return ang + 20 if ang < 150 else ang - 240


def club(svg, hand, ang, P):
    with svg.rotate(grip(ang), hand[0], hand[1]):
        x, y = hand
        svg.path([("M", x - 4, y + 6), ("L", x - 8, y - 44), ("Q", x, y - 60, x + 10, y - 46),
                  ("L", x + 5, y + 6), ("Z",)], fill=fill_grad(svg, "#9a6a3a"), stroke="#4a2c14",
                 sw=OUT_W)
        for (dx, dy) in ((-6, -36), (6, -44), (0, -26)):
            svg.path([("M", x + dx - 3, y + dy), ("L", x + dx + (6 if dx >= 0 else -6), y + dy - 4),
                      ("L", x + dx + 2, y + dy + 4), ("Z",)], fill="#d8d0c0", stroke="#4a2c14", sw=2)


def sword(svg, hand, ang, P, blade="#dfe8f2", hilt="#8a5a2a", length=62):
    with svg.rotate(grip(ang), hand[0], hand[1]):
        x, y = hand
        svg.path([("M", x - 5, y - 8), ("L", x - 5, y - length), ("L", x, y - length - 10),
                  ("L", x + 5, y - length), ("L", x + 5, y - 8), ("Z",)],
                 fill=svg.lin([(0, "#ffffff"), (0.5, blade), (1, darken(blade, 0.25))], 0, 0, 1, 0),
                 stroke="#3a3a4a", sw=3)
        svg.rrect(x - 13, y - 12, 26, 6, 3, fill=hilt, stroke="#3a2a1a", sw=2.5)
        svg.rrect(x - 3.5, y - 6, 7, 14, 2, fill=darken(hilt, 0.2), stroke="#3a2a1a", sw=2)
        if P["atk"] == 1:
            svg.path([("M", x + 10, y - length), ("Q", x + 60, y - length * 0.5, x + 30, y + 10),
                      ("Q", x + 40, y - length * 0.45, x + 10, y - length + 6), ("Z",)],
                     fill="#ffffff", op=0.55)


def axe(svg, hand, ang, P):
    with svg.rotate(grip(ang), hand[0], hand[1]):
        x, y = hand
        svg.rrect(x - 4, y - 74, 8, 90, 3, fill=fill_grad(svg, "#8a5a30"), stroke="#3a2210", sw=3)
        svg.path([("M", x + 2, y - 70), ("C", x + 40, y - 84, x + 46, y - 40, x + 44, y - 36),
                  ("C", x + 30, y - 44, x + 14, y - 46, x + 2, y - 44), ("Z",)],
                 fill=svg.lin([(0, "#f4f7fb"), (1, "#8e9aae")], 0, 0, 1, 0), stroke="#33364a", sw=3)
        svg.path([("M", x - 2, y - 66), ("C", x - 22, y - 70, x - 24, y - 50, x - 22, y - 46),
                  ("C", x - 14, y - 50, x - 8, y - 50, x - 2, y - 48), ("Z",)],
                 fill="#aeb8c8", stroke="#33364a", sw=3)
        if P["atk"] == 1:
            svg.path([("M", x + 50, y - 60), ("Q", x + 90, y - 20, x + 50, y + 20),
                      ("Q", x + 70, y - 20, x + 50, y - 60), ("Z",)], fill="#ffffff", op=0.5)


def trident(svg, hand, ang, P):
    with svg.rotate(grip(ang), hand[0], hand[1]):
        x, y = hand
        svg.rrect(x - 3, y - 56, 6, 72, 3, fill="#4a2a3a", stroke="#1e0e18", sw=2.5)
        for dx in (-10, 0, 10):
            svg.path([("M", x + dx - 3, y - 54), ("L", x + dx, y - 72 - (6 if dx == 0 else 0)),
                      ("L", x + dx + 3, y - 54), ("Z",)], fill="#ffd23f", stroke="#7a5010", sw=2)
        svg.rrect(x - 13, y - 58, 26, 6, 3, fill="#ffd23f", stroke="#7a5010", sw=2)


def scythe(svg, hand, ang, P):
    with svg.rotate(grip(ang), hand[0], hand[1]):
        x, y = hand
        svg.rrect(x - 3, y - 80, 6, 100, 3, fill="#3a2e2a", stroke="#120c0a", sw=2.5)
        svg.path([("M", x, y - 78), ("C", x + 40, y - 96, x + 80, y - 70, x + 86, y - 40),
                  ("C", x + 64, y - 64, x + 30, y - 70, x, y - 64), ("Z",)],
                 fill=svg.lin([(0, "#e8f0ff"), (1, "#8a94b8")]), stroke="#22203a", sw=3)
        if P["atk"] == 1:
            svg.path([("M", x + 90, y - 40), ("Q", x + 110, y + 10, x + 60, y + 30),
                      ("Q", x + 90, y, x + 90, y - 40), ("Z",)], fill="#c8a0ff", op=0.5)


def goblin(svg, P):
    skin, cloth = "#7cc04a", "#8a5a34"
    out = outline_of(skin)

    def body(svg, c, P):
        svg.ellipse(c[0], c[1], 26, 28, fill=fill_grad(svg, cloth), stroke=out, sw=OUT_W)
        svg.rrect(c[0] - 26, c[1] + 4, 52, 7, 3, fill="#4a2c18", stroke=out, sw=2.5)
        svg.rrect(c[0] + 6, c[1] + 2, 10, 11, 2, fill="#e0b040", stroke=out, sw=2)

    def head(svg, c, P):
        x, y = c
        svg.path([("M", x - 20, y - 6), ("L", x - 62, y - 22), ("L", x - 26, y + 10), ("Z",)],
                 fill=skin, stroke=out, sw=OUT_W)
        svg.ellipse(x, y, 34, 30, fill=fill_grad(svg, skin), stroke=out, sw=OUT_W)
        svg.path([("M", x + 26, y - 4), ("Q", x + 48, y + 2, x + 30, y + 12), ("Z",)], fill=skin,
                 stroke=out, sw=3)
        eye(svg, x + 14, y - 8, 8, P["face"], iris="#ffcc00")
        mo = 6 if P["atk"] == 1 else 1
        svg.path([("M", x + 6, y + 16), ("Q", x + 18, y + 16 + mo, x + 28, y + 14)], fill="#3a1a2a",
                 stroke=out, sw=3)
        fangs(svg, x + 12, y + 15, 0.7, 2)
        svg.path([("M", x - 30, y - 16), ("Q", x - 6, y - 48, x + 26, y - 18), ("Q", x, y - 28, x - 30, y - 16),
                  ("Z",)], fill="#a0452a", stroke=out, sw=3)

    humanoid(svg, P, dict(out=out, leg=skin, boot="#5a3a20", body=body, head=head, arm=skin,
                          weapon=club, body_rx=26, body_ry=28, head_r=30, leg_len=14))


def skeleton(svg, P):
    bone = "#f1ecdc"
    out = "#4a4458"

    def leg(svg, hip, foot, col, out_, far):
        svg.line([hip, foot], out_, 10)
        svg.line([hip, foot], col, 5.5)
        svg.ellipse(foot[0] + 4, foot[1] + 3, 11, 6, fill=col, stroke=out_, sw=3)

    def body(svg, c, P):
        x, y = c
        svg.line([(x - 4, y + 26), (x - 4, y - 28)], out, 9)
        svg.line([(x - 4, y + 26), (x - 4, y - 28)], bone, 4.5)
        for i, dy in enumerate((-20, -10, 0)):
            w = 20 - i * 2
            svg.path([("M", x - 4, y + dy), ("Q", x + w, y + dy - 2, x + w - 4, y + dy + 6)],
                     fill="none", stroke=out, sw=7)
            svg.path([("M", x - 4, y + dy), ("Q", x + w, y + dy - 2, x + w - 4, y + dy + 6)],
                     fill="none", stroke=bone, sw=3.5)
        svg.ellipse(x - 2, y + 26, 16, 8, fill=bone, stroke=out, sw=3)

    def head(svg, c, P):
        x, y = c
        svg.path([("M", x - 26, y + 4), ("C", x - 30, y - 34, x + 30, y - 40, x + 30, y - 2),
                  ("C", x + 30, y + 10, x + 24, y + 14, x + 22, y + 22), ("L", x + 4, y + 24),
                  ("C", x - 6, y + 20, x - 22, y + 18, x - 26, y + 4), ("Z",)],
                 fill=svg.lin([(0, "#ffffff"), (1, "#ddd6c2")]), stroke=out, sw=OUT_W)
        if P["face"] == "angry":
            svg.ellipse(x + 14, y - 2, 9, 8, fill="#2a2236")
            svg.circle(x + 16, y - 2, 3.5, fill="#ff4040")
            svg.line([(x + 2, y - 12), (x + 26, y - 8)], out, 4)
        else:
            eye(svg, x + 14, y - 2, 7, P["face"], ink="#2a2236")
        svg.path([("M", x + 24, y + 6), ("L", x + 22, y + 12), ("L", x + 26, y + 12), ("Z",)],
                 fill="#2a2236")
        for i in range(4):
            svg.line([(x + 6 + i * 5, y + 16), (x + 6 + i * 5, y + 23)], out, 2)
        svg.path([("M", x - 14, y - 16), ("L", x - 8, y - 10), ("L", x - 12, y - 4)], fill="none",
                 stroke=out, sw=2)

    humanoid(svg, P, dict(out=out, leg=bone, body=body, head=head, arm=bone, hand=bone,
                          weapon=sword, body_rx=20, body_ry=28, head_r=28, leg_len=22,
                          draw_leg=leg, arm_r=4, hand_r=6, hip_w=6))


def knight(svg, P):
    steel, plume = "#a9b7cc", "#e0384a"
    out = "#2e3446"

    def body(svg, c, P):
        x, y = c
        svg.path([("M", x - 26, y - 24), ("L", x + 26, y - 24), ("L", x + 24, y + 18),
                  ("Q", x, y + 32, x - 24, y + 18), ("Z",)],
                 fill=svg.lin([(0, "#f2f6fb"), (0.5, steel), (1, darken(steel, 0.3))], 0, 0, 1, 0),
                 stroke=out, sw=OUT_W)
        svg.rrect(x - 26, y + 10, 52, 8, 3, fill="#5a3a2a", stroke=out, sw=2.5)
        svg.path([("M", x + 4, y - 16), ("L", x + 14, y - 4), ("L", x + 4, y + 8), ("L", x - 6, y - 4), ("Z",)],
                 fill="#ffd23f", stroke=out, sw=2)

    def head(svg, c, P):
        x, y = c
        svg.path([("M", x - 10, y - 30), ("C", x - 40, y - 50, x - 60, y - 30, x - 56, y - 6),
                  ("C", x - 44, y - 20, x - 30, y - 22, x - 16, y - 20), ("Z",)],
                 fill=fill_grad(svg, plume), stroke=outline_of(plume), sw=3)
        svg.path([("M", x - 28, y + 22), ("C", x - 34, y - 34, x + 30, y - 40, x + 30, y + 4),
                  ("L", x + 28, y + 24), ("Z",)],
                 fill=svg.lin([(0, "#ffffff"), (0.45, steel), (1, darken(steel, 0.35))], 0, 0, 1, 0),
                 stroke=out, sw=OUT_W)
        svg.rrect(x - 2, y - 6, 32, 9, 3, fill="#1c1c2c")
        if P["face"] == "angry":
            svg.ellipse(x + 18, y - 1.5, 6, 3.2, fill="#ff5a3a")
            svg.ellipse(x + 18, y - 1.5, 3, 1.8, fill="#fff0b0")
        elif P["face"] == "dead":
            eye(svg, x + 18, y - 1.5, 4, "dead", ink="#ff9a3a")
        else:
            eye(svg, x + 18, y - 1.5, 4, "hurt", ink="#ff9a3a")
        for i in range(3):
            svg.line([(x + 10 + i * 7, y + 8), (x + 10 + i * 7, y + 16)], "#1c1c2c", 2.5)

    def shield(svg, hand, P):
        x, y = hand
        x += 10
        svg.path([("M", x - 20, y - 26), ("L", x + 20, y - 26), ("L", x + 18, y + 8),
                  ("Q", x, y + 28, x - 18, y + 8), ("Z",)],
                 fill=fill_grad(svg, "#3d6fd8"), stroke=out, sw=OUT_W)
        svg.path([("M", x, y - 22), ("L", x, y + 18)], fill="none", stroke="#ffd23f", sw=5)
        svg.path([("M", x - 16, y - 8), ("L", x + 16, y - 8)], fill="none", stroke="#ffd23f", sw=5)

    humanoid(svg, P, dict(out=out, leg=steel, boot="#6b7890", body=body, head=head, arm=steel,
                          hand="#6b7890", weapon=sword, shield=shield, body_rx=26, body_ry=28,
                          head_r=30, leg_len=16))


def imp(svg, P):
    skin = "#e2483c"
    out = outline_of(skin)
    t = P["t"]
    flap = math.sin(2 * math.pi * t) * 30 if P.get("walk") else (10 if P.get("idle") else 0)
    poke = {None: 0, 0: -8, 1: 14, 2: 4}[P["atk"]]
    with svg.translate(poke, 0):
        wing(svg, (-12, -8), flap + 14, darken("#5a2a4a", 0.2), "#220c1c", far=True)
        tail = [(-18, 16), (-36, 20), (-46, 8), (-50, -6)]
        svg.line(tail, out, 8, smooth=True)
        svg.line(tail, skin, 4, smooth=True)
        svg.path([("M", -58, -6), ("L", -50, -20), ("L", -42, -6), ("Z",)], fill=skin, stroke=out, sw=3)
        for far in (True, False):
            hip = (-4 if far else 8, 18)
            foot = from_angle(hip, (swing(t, 14) if P.get("walk") else 0) * (1 if far else -1) - 20, 12)
            limb(svg, hip, foot, 5, 4, mix(skin, out, 0.3) if far else skin, out)
        svg.ellipse(0, 6, 22, 20, fill=fill_grad(svg, skin), stroke=out, sw=OUT_W)
        svg.ellipse(6, 10, 12, 11, fill=lighten(skin, 0.35), op=0.7)
        x, y = 6, -28
        for (hx, s) in ((-14, 0.85), (8, 1.0)):
            svg.path([("M", x + hx - 6, y - 16), ("Q", x + hx - 4, y - 40 * s, x + hx - 18, y - 46 * s),
                      ("Q", x + hx + 6, y - 36 * s, x + hx + 6, y - 16), ("Z",)],
                     fill="#f7e8c8", stroke=out, sw=3)
        svg.ellipse(x, y, 28, 25, fill=fill_grad(svg, skin), stroke=out, sw=OUT_W)
        svg.path([("M", x - 22, y - 6), ("L", x - 44, y - 14), ("L", x - 26, y + 6), ("Z",)], fill=skin,
                 stroke=out, sw=3)
        eye(svg, x + 12, y - 4, 7.5, P["face"], iris="#ffd000")
        svg.path([("M", x + 4, y + 12), ("Q", x + 16, y + 20, x + 26, y + 8)], fill="#3a0a1a",
                 stroke=out, sw=3)
        fangs(svg, x + 10, y + 13, 0.7, 2)
        armA = attack_arm(P["atk"], 50)
        hand = from_angle((10, -2), armA, 16)
        trident(svg, hand, armA, P)
        limb(svg, (10, -2), hand, 5, 5.5, skin, out)
        svg.circle(hand[0], hand[1], 6, fill=skin, stroke=out, sw=3)
        wing(svg, (-6, -4), flap, "#6a3258", "#220c1c", far=False)


def golem(svg, P):
    rock, moss, glow = "#8c8a9a", "#6cbf5a", "#4ff0ff"
    out = "#2e2c3a"
    t = P["t"]
    step = swing(t, 14) if P.get("walk") else 0
    lean = {None: 2 if P.get("walk") else 0, 0: -8, 1: 14, 2: 4}[P["atk"]]
    bob = 3 if P.get("idle") else 0

    def boulder(cx, cy, rx, ry, seed, col=rock):
        pts = []
        n = 9
        for i in range(n):
            a = 2 * math.pi * i / n
            k = 1.0 + 0.08 * math.sin(seed * 3.1 + i * 2.3)
            pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
        svg.poly(pts, fill=svg.lin([(0, lighten(col, 0.22)), (1, darken(col, 0.18))]), stroke=out,
                 sw=OUT_W + 1)

    for far, a in ((True, -step), (False, step)):
        hx = -30 if far else 26
        foot = from_angle((hx, -50), a, 20)
        boulder(foot[0], foot[1] + 2, 30, 30, 1 + far, mix(rock, out, 0.3) if far else rock)
    with svg.rotate(lean, 0, -40):
        far_arm = {None: -step, 0: -20, 1: 20, 2: 0}[P["atk"]]
        sh = (-50, -140 + bob)
        h = from_angle(sh, far_arm, 56)
        boulder(sh[0], sh[1], 26, 26, 4, mix(rock, out, 0.3))
        boulder(h[0], h[1], 32, 30, 5, mix(rock, out, 0.3))
        boulder(0, -116 + bob, 74, 66, 2)
        svg.path([("M", -64, -150), ("Q", -30, -188, 20, -182), ("Q", 50, -172, 66, -146),
                  ("Q", 30, -160, 0, -160), ("Q", -30, -158, -64, -150), ("Z",)], fill=moss,
                 stroke=darken(moss, 0.45), sw=3)
        svg.line([(-24, -120), (-8, -100), (-22, -76)], glow, 5, op=0.9)
        svg.circle(-24, -120, 5, fill=glow)
        boulder(38, -180 + bob, 40, 34, 3)
        if P["face"] == "angry":
            eye(svg, 56, -184 + bob, 8, "angry", iris=glow, glow=True)
            svg.line([(40, -200 + bob), (68, -192 + bob)], out, 6)
        else:
            eye(svg, 56, -184 + bob, 8, P["face"], ink=glow)
        svg.rrect(42, -166 + bob, 26, 6, 3, fill=out)
        arm_a = attack_arm(P["atk"], 18 + step)
        sh = (50, -130 + bob)
        hand = from_angle(sh, arm_a, 58)
        boulder(sh[0], sh[1], 28, 28, 6)
        boulder(hand[0], hand[1], 36, 32, 7)
        if P["atk"] == 1:
            for i in range(3):
                a = -40 + i * 40
                p = from_angle(hand, 90 + a, 48)
                svg.line([from_angle(hand, 90 + a, 34), p], "#fff2a0", 5)


def yeti(svg, P):
    fur, face = "#eef4fb", "#7fa6d8"
    out = "#44506e"

    def fluffy(cx, cy, rx, ry, n=16, col=fur):
        pts = []
        for i in range(n):
            a = 2 * math.pi * i / n
            k = 1.0 if i % 2 == 0 else 0.9
            pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
        svg.blob(pts, fill=svg.lin([(0, "#ffffff"), (1, darken(col, 0.12))]), stroke=out, sw=OUT_W,
                 tension=0.8)

    def leg(svg, hip, foot, col, out_, far):
        fluffy((hip[0] + foot[0]) / 2, (hip[1] + foot[1]) / 2, 18, 22, col=col)
        svg.ellipse(foot[0] + 6, foot[1] + 6, 22, 10, fill=face if not far else darken(face, 0.25),
                    stroke=out_, sw=OUT_W)

    def body(svg, c, P):
        fluffy(c[0], c[1], 56, 52, 20)
        svg.ellipse(c[0] + 16, c[1] + 8, 28, 30, fill=lighten(face, 0.55), op=0.5)

    def head(svg, c, P):
        x, y = c
        svg.path([("M", x - 20, y - 26), ("Q", x - 30, y - 56, x - 8, y - 62), ("Q", x - 18, y - 44, x - 6, y - 28),
                  ("Z",)], fill="#c8b898", stroke=out, sw=3)
        fluffy(x, y, 42, 38, 16)
        svg.ellipse(x + 16, y + 4, 24, 24, fill=svg.lin([(0, lighten(face, 0.2)), (1, face)]),
                    stroke=out, sw=3)
        eye(svg, x + 22, y - 4, 7, P["face"], iris="#ff4060", white="#ffffff")
        mo = 8 if P["atk"] == 1 else 3
        svg.path([("M", x + 10, y + 16), ("Q", x + 24, y + 16 + mo * 2, x + 38, y + 12), ("Z",)],
                 fill="#2a1a3a", stroke=out, sw=3)
        fangs(svg, x + 16, y + 15, 0.9, 2)

    def arm_weapon(svg, hand, ang, P):
        if P["atk"] == 1:
            for i in range(4):
                p = from_angle(hand, 60 + i * 25, 46)
                svg.line([from_angle(hand, 60 + i * 25, 30), p], "#bfe8ff", 5)

    humanoid(svg, P, dict(out=out, leg=fur, body=body, head=head, arm=fur, hand=face,
                          weapon=arm_weapon, body_rx=56, body_ry=52, head_r=40, leg_len=22,
                          draw_leg=leg, arm_r=15, hand_r=18, arm_len=44, hip_w=22))


def minotaur(svg, P):
    hide, skin = "#8a5436", "#b97a50"
    out = "#2e1a12"

    def body(svg, c, P):
        x, y = c
        svg.ellipse(x, y, 56, 56, fill=fill_grad(svg, hide), stroke=out, sw=OUT_W)
        svg.ellipse(x + 18, y - 6, 30, 34, fill=lighten(skin, 0.2), op=0.8)
        svg.path([("M", x - 54, y + 22), ("L", x + 54, y + 22), ("L", x + 50, y + 50), ("Q", x, y + 62, x - 50, y + 50),
                  ("Z",)], fill="#5a3a8a", stroke=out, sw=OUT_W)
        svg.rrect(x - 56, y + 14, 112, 12, 5, fill="#ffcc33", stroke=out, sw=3)

    def head(svg, c, P):
        x, y = c
        for (hx, s, col) in ((-20, 0.85, "#d8c8a8"), (8, 1.0, "#f6ecd8")):
            svg.path([("M", x + hx - 10, y - 22), ("C", x + hx - 30, y - 40, x + hx - 20, y - 70, x + hx + 10 * s, y - 76 * s),
                      ("C", x + hx - 4, y - 60, x + hx, y - 40, x + hx + 12, y - 28), ("Z",)],
                     fill=col, stroke=out, sw=OUT_W)
        svg.path([("M", x - 30, y - 10), ("L", x - 56, y - 20), ("L", x - 36, y + 6), ("Z",)],
                 fill=hide, stroke=out, sw=3)
        svg.ellipse(x, y, 40, 36, fill=fill_grad(svg, hide), stroke=out, sw=OUT_W)
        svg.ellipse(x + 34, y + 14, 22, 18, fill="#e0a890", stroke=out, sw=3)
        svg.ellipse(x + 44, y + 8, 4, 5, fill=out)
        svg.path([("M", x + 46, y + 18), ("C", x + 60, y + 22, x + 56, y + 40, x + 44, y + 34)],
                 fill="none", stroke="#ffcc33", sw=4)
        eye(svg, x + 16, y - 8, 8, P["face"], iris="#ff2a2a")
        svg.path([("M", x - 14, y - 30), ("Q", x, y - 40, x + 10, y - 28)], fill="none", stroke=darken(hide, 0.3),
                 sw=3)

    humanoid(svg, P, dict(out=out, leg=hide, boot="#3a2418", body=body, head=head, arm=skin,
                          weapon=axe, body_rx=56, body_ry=56, head_r=38, leg_len=24, arm_r=12,
                          hand_r=14, arm_len=40, hip_w=24, leg_r=15, head_dx=20))


def spider(svg, P):
    col, out = "#4a3566", "#1c1028"
    t = P["t"]
    rear = {None: 0, 0: -14, 1: 12, 2: 4}[P["atk"]]
    reach = [(22, 46), (12, 22), (-14, -34), (-24, -60)]
    for far in (True, False):
        for i in range(4):
            ph = t + i * 0.25 + (0.5 if far else 0)
            a = swing(ph, 10) if P.get("walk") else 0
            lift = max(0.0, math.sin(2 * math.pi * ph)) * 8 if P.get("walk") else 0
            hip = (14 - i * 10 + (-6 if far else 0), -44)
            kx, fx = reach[i]
            knee = (hip[0] + kx + a * 0.5, hip[1] - 30)
            foot = (hip[0] + fx + a, -lift)
            c = mix(col, "#000000", 0.35) if far else lighten(col, 0.1)
            svg.line([hip, knee, foot], out, 9)
            svg.line([hip, knee, foot], c, 4.5)
    with svg.rotate(-rear, 20, -40):
        svg.ellipse(-30, -52, 40, 34, fill=fill_grad(svg, col), stroke=out, sw=OUT_W)
        svg.path([("M", -52, -62), ("L", -30, -50), ("L", -44, -40), ("Z",)], fill="#ff4060", op=0.9)
        svg.path([("M", -30, -74), ("L", -20, -60), ("L", -36, -58), ("Z",)], fill="#ff4060", op=0.9)
        svg.ellipse(-44, -70, 12, 6, rot=-20, fill="#ffffff", op=0.3)
        svg.ellipse(24, -40, 26, 22, fill=fill_grad(svg, col, 0.3), stroke=out, sw=OUT_W)
        for (ex, ey, r) in ((30, -48, 6.5), (42, -42, 5), (22, -54, 4), (36, -56, 3.5)):
            if P["face"] == "angry":
                svg.circle(ex, ey, r, fill="#ff3050")
                svg.circle(ex + r * 0.3, ey - r * 0.3, r * 0.35, fill="#ffffff")
            else:
                eye(svg, ex, ey, r, P["face"], ink="#ff8090")
        svg.line([(18, -62), (40, -56)], out, 4)
        fo = 6 if P["atk"] == 1 else 0
        for dx in (0, 8):
            svg.path([("M", 40 + dx, -30), ("Q", 48 + dx + fo, -22, 42 + dx, -14 + fo)], fill="none",
                     stroke="#f0e0ff", sw=4)


def boar(svg, P):
    hide, dark = "#9a6440", "#5a3422"
    out = "#2a160e"
    t = P["t"]
    charge = {None: 0, 0: -10, 1: 16, 2: 4}[P["atk"]]
    dip = {None: 0, 0: -8, 1: 14, 2: 4}[P["atk"]]
    for far in (True, False):
        for i, hx in enumerate((-40, 30)):
            ph = t + (0.5 if (i == 1) != far else 0)
            a = swing(ph, 28) if P.get("walk") else 0
            hip = (hx + (-6 if far else 0) + charge * 0.3, -32)
            foot = from_angle(hip, a, 22)
            c = mix(dark, "#000000", 0.3) if far else dark
            limb(svg, hip, foot, 9, 7, c, out)
            svg.ellipse(foot[0] + 2, foot[1] + 2, 8, 5, fill="#2a1a14")
    with svg.translate(charge, 0):
        with svg.rotate(dip * 0.3, 0, -40):
            for i in range(7):
                x = -50 + i * 13
                svg.path([("M", x - 8, -62), ("L", x - 2, -84 - (i % 2) * 6), ("L", x + 8, -62), ("Z",)],
                         fill=dark, stroke=out, sw=2.5)
            svg.ellipse(-4, -48, 62, 32, fill=fill_grad(svg, hide), stroke=out, sw=OUT_W)
            svg.path([("M", -64, -52), ("Q", -80, -60, -76, -44)], fill="none", stroke=out, sw=3)
        with svg.rotate(dip, 50, -50):
            svg.ellipse(58, -48, 30, 26, fill=fill_grad(svg, hide), stroke=out, sw=OUT_W)
            svg.path([("M", 40, -70), ("L", 36, -92), ("L", 56, -72), ("Z",)], fill=hide, stroke=out, sw=3)
            svg.ellipse(86, -40, 12, 14, fill="#e8a890", stroke=out, sw=3)
            svg.ellipse(92, -44, 2.5, 3.5, fill=out)
            svg.ellipse(92, -36, 2.5, 3.5, fill=out)
            svg.path([("M", 76, -28), ("Q", 92, -30, 96, -50), ("Q", 88, -34, 74, -34), ("Z",)],
                     fill="#fffaf0", stroke=out, sw=2.5)
            eye(svg, 66, -56, 7, P["face"], iris="#ff3030")
        if P["atk"] == 1:
            for i in range(3):
                svg.line([(-90 - i * 6, -60 + i * 18), (-120 - i * 6, -60 + i * 18)], "#ffffff", 4, op=0.7)


def wasp(svg, P):
    yel, blk = "#ffcc2e", "#2a2230"
    out = "#1a1420"
    t = P["t"]
    buzz = (1 if int(t * 4) % 2 == 0 else -1) * 18
    sting = {None: 0, 0: -14, 1: 30, 2: 8}[P["atk"]]
    for (dx, ang) in ((-6, 40 + buzz), (4, 20 - buzz * 0.5)):
        with svg.rotate(-ang, dx, -16):
            svg.ellipse(dx - 10, -48, 16, 30, rot=-20, fill="#e8f6ff", op=0.6, stroke="#8ab0c8", sw=2.5)
    with svg.rotate(-sting, 0, 0):
        svg.ellipse(-32, 10, 30, 20, rot=-25, fill=yel, stroke=out, sw=OUT_W)
        svg.path([("M", -28, -8), ("Q", -20, 10, -34, 28)], fill="none", stroke=blk, sw=7)
        svg.path([("M", -44, -2), ("Q", -36, 14, -48, 28)], fill="none", stroke=blk, sw=7)
        svg.path([("M", -58, 20), ("L", -76, 36), ("L", -58, 30), ("Z",)], fill=blk, stroke=out, sw=2.5)
    svg.ellipse(2, -4, 16, 14, fill=fill_grad(svg, blk, 0.3), stroke=out, sw=OUT_W)
    for far in (True, False):
        for i in range(2):
            hip = (-2 + i * 8, 6)
            foot = (hip[0] - 4 + i * 4 + (4 if far else 0), 24)
            svg.line([hip, (hip[0] + 6, 16), foot], out, 4)
    svg.circle(24, -12, 16, fill=fill_grad(svg, yel), stroke=out, sw=OUT_W)
    svg.line([(24, -26), (30, -44), (40, -46)], out, 3)
    svg.line([(18, -26), (20, -46), (28, -50)], out, 3)
    eye(svg, 30, -14, 6.5, P["face"], iris="#ff2a2a")
    svg.path([("M", 34, -2), ("L", 42, 2), ("L", 36, 4)], fill="none", stroke=out, sw=2.5)


def scorpion(svg, P):
    col = "#e0703a"
    out = outline_of(col)
    t = P["t"]
    strike = {None: 0, 0: -16, 1: 50, 2: 14}[P["atk"]]
    for far in (True, False):
        for i in range(4):
            ph = t + i * 0.25 + (0.5 if far else 0)
            a = swing(ph, 12) if P.get("walk") else 0
            hip = (-30 + i * 16 + (-5 if far else 0), -24)
            knee = (hip[0] - 10 + a, hip[1] - 10)
            foot = (hip[0] - 16 + a * 1.4, 0)
            c = darken(col, 0.35) if far else darken(col, 0.1)
            svg.line([hip, knee, foot], out, 8)
            svg.line([hip, knee, foot], c, 4)
    segs = 5
    base = (-44, -36)
    ang = -164 + strike * 0.3
    pts = [base]
    for i in range(segs):
        ang += 34 + strike * 0.12
        p = pts[-1]
        pts.append((p[0] + 22 * math.cos(math.radians(ang)), p[1] + 22 * math.sin(math.radians(ang))))
    for i, p in enumerate(pts[1:]):
        r = 13 - i * 1.4
        svg.circle(p[0], p[1], r, fill=fill_grad(svg, col), stroke=out, sw=3.5)
    tip = pts[-1]
    a = math.radians(ang + 60)
    svg.path([("M", tip[0] - 6, tip[1] - 4), ("L", tip[0] + 22 * math.cos(a), tip[1] + 22 * math.sin(a)),
              ("L", tip[0] + 6, tip[1] + 6), ("Z",)], fill="#3a1a22", stroke=out, sw=3)
    svg.ellipse(-6, -32, 44, 20, fill=fill_grad(svg, col), stroke=out, sw=OUT_W)
    for i in range(3):
        svg.line([(-30 + i * 18, -50), (-34 + i * 18, -16)], darken(col, 0.25), 2.5)
    pinch = {None: 8, 0: 20, 1: 0, 2: 10}[P["atk"]]
    for far in (True, False):
        dx = -6 if far else 0
        c = darken(col, 0.25) if far else col
        arm = [(30 + dx, -30), (48 + dx, -40), (62 + dx, -36)]
        svg.line(arm, out, 11)
        svg.line(arm, c, 6)
        cx, cy = 70 + dx, -38
        svg.path([("M", cx - 8, cy - 6), ("C", cx + 10, cy - 24, cx + 28, cy - 12, cx + 24, cy - 2 - pinch * 0.3),
                  ("L", cx + 6, cy - 4), ("Z",)], fill=c, stroke=out, sw=3)
        svg.path([("M", cx - 8, cy + 4), ("C", cx + 8, cy + 18, cx + 24, cy + 10, cx + 22, cy + 2 + pinch * 0.3),
                  ("L", cx + 4, cy + 2), ("Z",)], fill=c, stroke=out, sw=3)
    eye(svg, 28, -40, 6, P["face"], iris="#202020", white="#fff4d8")


def ghost(svg, P):
    out = "#5a4f8a"
    t = P["t"]
    wave = math.sin(2 * math.pi * t)
    lunge = {None: 0, 0: -10, 1: 18, 2: 6}[P["atk"]]
    with svg.translate(lunge, wave * 4):
        pts = [(-44, 20), (-48, -20), (-30, -54), (0, -62), (30, -52), (44, -20), (40, 26)]
        n = 5
        for i in range(n + 1):
            x = 40 - 88 * i / n
            y = 30 + (10 if i % 2 == 0 else -2) + wave * 5 * (1 if i % 2 else -1)
            pts.append((x - 10 - i * 2, y + i * 3))
        svg.blob(pts, fill=svg.lin([(0, "#ffffff"), (1, "#d8d2f4")]), stroke=out, sw=OUT_W, op=0.92)
        svg.ellipse(-14, -40, 14, 8, rot=-20, fill="#ffffff", op=0.8)
        if P["face"] == "angry":
            for (ex, r) in ((10, 9), (30, 7.5)):
                svg.ellipse(ex, -18, r, r * 1.3, fill="#2a2050")
                svg.circle(ex + 2, -22, r * 0.35, fill="#8affff")
            svg.line([(0, -36), (20, -30)], "#2a2050", 4)
            svg.line([(24, -30), (40, -34)], "#2a2050", 4)
        else:
            eye(svg, 12, -18, 8, P["face"], ink="#2a2050")
            eye(svg, 30, -18, 6, P["face"], ink="#2a2050")
        mo = 14 if P["atk"] == 1 else 6
        svg.ellipse(22, 6, 9, mo * 0.7, fill="#2a2050")
        svg.ellipse(24, 6 + mo * 0.35, 5, 3, fill="#ff7aa8")
        armA = {None: 60 + wave * 10, 0: 160, 1: 90, 2: 70}[P["atk"]]
        hand = from_angle((20, 0), armA, 26)
        svg.poly(capsule_pts(20, 0, hand[0], hand[1], 8, 6), fill="#f4f2ff", stroke=out, sw=3.5)


def wraith(svg, P):
    cloak, inner = "#3b2e5e", "#120c22"
    out = "#0c0818"
    t = P["t"]
    wave = math.sin(2 * math.pi * t)
    with svg.translate(0, wave * 4):
        pts = [(-40, -50), (-10, -80), (24, -70), (42, -40), (46, 10), (30, 50)]
        for i in range(6):
            x = 24 - 14 * i
            pts.append((x, 56 + (14 if i % 2 == 0 else 0) + wave * 6 * (1 if i % 2 else -1)))
        pts.append((-60, 30))
        svg.blob(pts, fill=svg.lin([(0, lighten(cloak, 0.2)), (1, cloak, 0.7)]), stroke=out, sw=OUT_W)
        svg.path([("M", -20, -54), ("C", 0, -80, 40, -64, 40, -30), ("C", 36, -10, 10, -6, -6, -14),
                  ("Z",)], fill=inner, stroke=out, sw=3)
        if P["face"] == "angry":
            eye(svg, 14, -38, 5, "angry", iris="#b46bff", glow=True)
            eye(svg, 28, -36, 4, "angry", iris="#b46bff", glow=True)
        else:
            eye(svg, 14, -38, 5, P["face"], ink="#c89bff")
            eye(svg, 28, -36, 4, P["face"], ink="#c89bff")
        for i in range(3):
            svg.circle(-34 - i * 12, 40 + i * 10, 4 - i, fill="#8a6bd8", op=0.6)
        armA = attack_arm(P["atk"], 50 + wave * 6)
        hand = from_angle((14, -6), armA, 28)
        scythe(svg, hand, armA, P)
        svg.poly(capsule_pts(14, -6, hand[0], hand[1], 9, 7), fill=cloak, stroke=out, sw=3.5)
        svg.circle(hand[0], hand[1], 6, fill="#d8d0e8", stroke=out, sw=2.5)


# name, draw function, canvas size, root (origin in canvas pixels), flies, muzzle offset for
# ranged attacks (from the root, in drawing units), drawing scale.
ENEMIES = [
    ("Slime", slime, 256, (120, 226), False, (50, -40), 1.1),
    ("Bat", bat, 256, (146, 134), True, (34, 10), 1.15),
    ("Mushroom", mushroom, 256, (124, 234), False, (40, -40), 1.1),
    ("Beetle", beetle, 256, (116, 232), False, (74, -60), 1.15),
    ("Crow", crow, 256, (136, 136), True, (74, -20), 1.15),
    ("Goblin", goblin, 256, (124, 236), False, (40, -80), 1.2),
    ("Spider", spider, 256, (124, 232), False, (50, -30), 1.15),
    ("Boar", boar, 256, (116, 232), False, (96, -40), 1.0),
    ("Wasp", wasp, 256, (136, 132), True, (-70, 36), 1.2),
    ("Skeleton", skeleton, 256, (120, 236), False, (50, -90), 1.25),
    ("Scorpion", scorpion, 256, (124, 234), False, (40, -110), 1.1),
    ("Ghost", ghost, 256, (124, 130), True, (30, 0), 1.2),
    ("Imp", imp, 256, (126, 140), True, (50, -40), 1.1),
    ("Golem", golem, 384, (166, 364), False, (100, -150), 1.25),
    ("Knight", knight, 256, (118, 236), False, (60, -90), 1.2),
    ("Yeti", yeti, 384, (176, 364), False, (90, -150), 1.55),
    ("Wraith", wraith, 256, (104, 132), True, (60, -20), 1.0),
    ("Minotaur", minotaur, 384, (170, 360), False, (100, -160), 1.5),
]


def puff(svg, x, y, r, op=0.85):
    for (dx, dy, k) in ((0, 0, 1.0), (-r * 0.8, r * 0.3, 0.7), (r * 0.8, r * 0.35, 0.75),
                        (r * 0.2, -r * 0.6, 0.65)):
        svg.circle(x + dx, y + dy, r * k, fill="#f2eef8", stroke="#b8b0c8", sw=2.5, op=op)


def hit_stars(svg, x, y):
    for (dx, dy, r) in ((-18, -6, 9), (14, -16, 7), (4, 10, 6)):
        svg.poly(star_pts(x + dx, y + dy, r, r * 0.45, 5), fill="#ffe14a", stroke="#c08a10", sw=2)


def make_frame(entry, state, k):
    _, fn, size, root, flies, _, scale = entry
    P = pose_list(state)[k]
    svg = Svg(size, size)
    rx, ry = root
    start = svg.mark()
    hit = P.get("hit")
    death = P.get("death")
    with svg.translate(rx, ry), svg.scale(scale):
        if hit is not None:
            ang, dx = (-10, -8) if hit == 0 else (-4, -3)
            pivot_y = 0 if not flies else 20
            with svg.translate(dx, 0):
                with svg.rotate(ang, 0, pivot_y):
                    fn(svg, P)
            if hit == 0:
                svg.flash(start, "#ffffff", 0.42)
        elif death is not None:
            if death == 0:
                with svg.translate(-8, 0):
                    with svg.rotate(-12, 0, 0):
                        fn(svg, P)
                svg.flash(start, "#ffffff", 0.48)
            elif death == 1:
                if flies:
                    with svg.translate(-6, 14):
                        with svg.rotate(40, 0, 0):
                            fn(svg, P)
                else:
                    with svg.rotate(-24, -20, 0):
                        with svg.scale(1.05, 0.88):
                            fn(svg, P)
                svg.flash(start, "#ffffff", 0.25)
            else:
                with svg.translate(0, 60 if flies else 0):
                    with svg.scale(1.15, 0.38):
                        fn(svg, P)
                svg.fade(start, 0.55)
        else:
            fn(svg, P)
    k = size / 256.0
    if death == 2:
        base_y = ry + (60 * scale if flies else 0)
        for (dx, dy, r) in ((-40, -20, 18), (10, -34, 22), (50, -16, 16)):
            puff(svg, rx + dx * k, base_y + dy * k, r * k, 0.8)
    if hit == 0 or death == 0:
        top = ry - (160 * k if not flies else 70 * scale)
        hit_stars(svg, rx, max(30, top))
    return svg
