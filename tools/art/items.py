"""Projectiles, particle sprites, pickups and the active-skill icons."""

import math

from svgkit import Svg, darken, lighten, star_pts

# ---------------------------------------------------------------------------------------------
# Projectiles: 128x64, flying towards +x, centred.


def _glow(svg, x, y, r, col, op=0.6):
    svg.circle(x, y, r, fill=svg.rad([(0, col, op), (1, col, 0.0)]))


# Every shot has to read at a glance over grass, leaves, dark rock and snow: a white-hot halo for
# the dark levels, a dark ink outline for the light ones, and a saturated colour of its own that
# none of the backdrops share.
INK = "#24123a"


def _halo(svg, x, y, r, col):
    svg.circle(x, y, r, fill=svg.rad([(0, "#ffffff", 0.95), (0.35, col, 0.7), (1, col, 0.0)]))


def _streak(svg, x0, x1, y, w, col):
    svg.path([("M", x0, y), ("Q", (x0 + x1) / 2, y - w, x1, y - w * 0.9), ("L", x1, y + w * 0.9),
              ("Q", (x0 + x1) / 2, y + w, x0, y), ("Z",)],
             fill=svg.lin([(0, col, 0.0), (1, col, 0.85)], 0, 0, 1, 0))


def bullet_pellet(svg):
    _halo(svg, 76, 32, 31, "#ffb020")
    _streak(svg, 10, 70, 32, 10, "#ffd23f")
    svg.circle(78, 32, 17, fill=svg.rad([(0, "#ffffff"), (0.45, "#ffe24a"), (1, "#ff8a10")], 0.38, 0.35, 0.7),
               stroke=INK, sw=4)
    svg.ellipse(72, 25, 6, 4, rot=-30, fill="#ffffff", op=0.95)


def bullet_fireball(svg):
    _halo(svg, 80, 32, 31, "#ff7a1f")
    svg.path([("M", 6, 32), ("C", 30, 12, 54, 10, 80, 14), ("C", 104, 16, 108, 48, 80, 50),
              ("C", 54, 54, 30, 52, 6, 32), ("Z",)],
             fill=svg.lin([(0, "#ff2d1f", 0.0), (0.45, "#ff4a1f"), (1, "#ff9a1e")], 0, 0, 1, 0))
    svg.path([("M", 56, 20), ("C", 70, 12, 98, 12, 102, 30), ("C", 104, 46, 84, 52, 66, 46)],
             fill="none", stroke=INK, sw=4)
    svg.path([("M", 30, 32), ("C", 48, 22, 64, 20, 82, 22), ("C", 96, 24, 96, 42, 82, 42),
              ("C", 64, 44, 48, 42, 30, 32), ("Z",)],
             fill=svg.lin([(0, "#ffd23f", 0.0), (1, "#ffe680")], 0, 0, 1, 0))
    svg.circle(84, 32, 11, fill="#fffbe0")
    for (x, y, r) in ((24, 18, 3.5), (16, 44, 3), (40, 50, 2.5)):
        svg.circle(x, y, r, fill="#ffc02e", stroke=INK, sw=1.5)


def bullet_leaf(svg):
    # a leaf turned to autumn gold, so it never melts into the grass
    _halo(svg, 72, 32, 31, "#ff5ad2")
    _streak(svg, 6, 44, 32, 7, "#ffe14a")
    svg.path([("M", 30, 34), ("C", 48, 6, 92, 6, 114, 30), ("C", 92, 54, 48, 58, 30, 34), ("Z",)],
             fill=svg.lin([(0, "#ffe84a"), (0.55, "#ffa21f"), (1, "#ff5a1f")]), stroke=INK, sw=4)
    svg.path([("M", 30, 34), ("Q", 70, 28, 110, 30)], fill="none", stroke="#8a2a0a", sw=3)
    for x in (52, 70, 88):
        svg.line([(x, 31), (x + 9, 20)], "#8a2a0a", 2.2)
        svg.line([(x, 32), (x + 9, 43)], "#8a2a0a", 2.2)
    svg.ellipse(60, 22, 10, 3.5, rot=-14, fill="#ffffff", op=0.8)


def bullet_star(svg):
    _halo(svg, 80, 32, 31, "#ffd21f")
    for (i, op) in enumerate((0.4, 0.6, 0.85)):
        svg.poly(star_pts(26 + i * 16, 32, 6 + i * 2, 3 + i, 5), fill="#ffe14a", op=op)
    svg.poly(star_pts(82, 33, 26, 12, 5, rot=-90), fill=svg.rad([(0, "#ffffff"), (0.5, "#fff07a"), (1, "#ffb400")]),
             stroke=INK, sw=4)
    svg.ellipse(76, 26, 6, 3.5, rot=-30, fill="#ffffff", op=0.9)


def bullet_ice(svg):
    _halo(svg, 82, 32, 30, "#4ad8ff")
    _streak(svg, 6, 56, 32, 9, "#7ae4ff")
    svg.poly([(38, 32), (62, 16), (100, 22), (120, 32), (100, 42), (62, 48)],
             fill=svg.lin([(0, "#e8fbff"), (0.45, "#4ad0ff"), (1, "#1a78e0")]), stroke=INK, sw=4)
    svg.line([(62, 24), (106, 29)], "#ffffff", 3.5, op=0.95)
    svg.line([(62, 40), (96, 37)], "#0a3a8a", 2, op=0.8)


def bullet_thunder(svg):
    _halo(svg, 70, 32, 31, "#ffe01f")
    pts = [(8, 30), (40, 16), (50, 29), (80, 12), (74, 27), (120, 23), (70, 48), (76, 35), (46, 48),
           (38, 37)]
    svg.poly(pts, fill=svg.lin([(0, "#ffffff"), (0.5, "#fff04a"), (1, "#ffb000")]), stroke=INK, sw=4)
    svg.line([(44, 28), (70, 22), (100, 26)], "#ffffff", 2.5, op=0.9)


def bullet_bubble(svg):
    _halo(svg, 82, 32, 31, "#ff6ae8")
    for (x, r) in ((20, 5), (38, 7.5)):
        svg.circle(x, 32 + (x % 3), r, fill="#8ae8ff", stroke=INK, sw=2.5)
    svg.circle(82, 32, 24, fill=svg.rad([(0, "#ffffff", 0.5), (0.55, "#7ae0ff", 0.75), (0.85, "#b46aff", 0.95),
                                         (1, "#ff5ad2", 1.0)]),
               stroke=INK, sw=4)
    svg.ellipse(73, 22, 9, 5.5, rot=-30, fill="#ffffff", op=0.95)
    svg.circle(95, 41, 3.5, fill="#ffffff", op=0.9)


def bullet_feather(svg):
    _halo(svg, 72, 30, 31, "#ff4aa8")
    _streak(svg, 4, 36, 32, 6, "#ff8ad0")
    svg.path([("M", 24, 34), ("C", 40, 10, 90, 8, 118, 26), ("C", 96, 46, 50, 52, 24, 34), ("Z",)],
             fill=svg.lin([(0, "#ffffff"), (0.5, "#ff9ad6"), (1, "#e8308a")]), stroke=INK, sw=4)
    svg.path([("M", 16, 37), ("Q", 66, 28, 116, 26)], fill="none", stroke="#7a0a4a", sw=3)
    for x in (44, 62, 80):
        svg.line([(x, 32), (x - 6, 21)], "#7a0a4a", 2)
        svg.line([(x, 34), (x - 6, 44)], "#7a0a4a", 2)


BULLETS = [
    ("Pellet", bullet_pellet), ("Fireball", bullet_fireball), ("Leaf", bullet_leaf),
    ("Star", bullet_star), ("Ice", bullet_ice), ("Thunder", bullet_thunder),
    ("Bubble", bullet_bubble), ("Feather", bullet_feather),
]
BULLET_SIZE = (128, 64)


# The enemies' shots, 64x64 and centred: red and violet with a black rim, so that they never pass
# for the lead animal's own. The orb is pale inside so that each enemy can tint it.


def enemy_orb(svg):
    svg.circle(32, 32, 30, fill=svg.rad([(0, "#ffffff", 0.9), (0.5, "#ff4a6a", 0.55), (1, "#ff2a4a", 0.0)]))
    svg.circle(32, 32, 15, fill=svg.rad([(0, "#ffffff"), (0.6, "#ffe0e8"), (1, "#ffb0c0")], 0.4, 0.38, 0.7),
               stroke="#1a0a1a", sw=4)
    svg.ellipse(27, 26, 4.5, 3, rot=-30, fill="#ffffff")


def enemy_stinger(svg):
    svg.circle(32, 32, 28, fill=svg.rad([(0, "#ffe14a", 0.7), (1, "#ff8a1f", 0.0)]))
    svg.poly([(6, 26), (40, 24), (60, 32), (40, 40), (6, 38)],
             fill=svg.lin([(0, "#2a1a10"), (0.5, "#ffd21f"), (1, "#2a1a10")], 0, 0, 1, 0), stroke="#1a0a1a", sw=3.5)
    for x in (16, 28):
        svg.line([(x, 25), (x, 39)], "#1a0a1a", 3.5)


def enemy_web(svg):
    svg.circle(32, 32, 30, fill=svg.rad([(0, "#ffffff", 0.8), (1, "#c8a0ff", 0.0)]))
    for k in range(6):
        a = math.radians(k * 60 + 15)
        svg.line([(32, 32), (32 + 22 * math.cos(a), 32 + 22 * math.sin(a))], "#1a0a1a", 5)
        svg.line([(32, 32), (32 + 22 * math.cos(a), 32 + 22 * math.sin(a))], "#ffffff", 2.5)
    for r in (9, 17):
        pts = [(32 + r * math.cos(math.radians(k * 60 + 15)), 32 + r * math.sin(math.radians(k * 60 + 15)))
               for k in range(6)]
        svg.poly(pts, fill="none", stroke="#1a0a1a", sw=4.5)
        svg.poly(pts, fill="none", stroke="#ffffff", sw=2)


ENEMY_BULLETS = [("Enemy_Orb", enemy_orb), ("Enemy_Stinger", enemy_stinger), ("Enemy_Web", enemy_web)]
ENEMY_BULLET_SIZE = (64, 64)

# ---------------------------------------------------------------------------------------------
# Particle sprites: 128x128, centred. Mostly pale so that particle systems can tint them.


def fx_spark(svg):
    _glow(svg, 64, 64, 40, "#fff3b0", 0.6)
    svg.poly(star_pts(64, 64, 56, 7, 4, rot=-90), fill="#fffbe8")
    svg.poly(star_pts(64, 64, 30, 5, 4, rot=-45), fill="#ffffff", op=0.9)


def fx_ring(svg):
    svg.circle(64, 64, 50, fill="none", stroke="#ffffff", sw=10)
    svg.circle(64, 64, 50, fill="none", stroke="#ffffff", sw=20, op=0.3)


def fx_star(svg):
    svg.poly(star_pts(64, 66, 54, 24, 5), fill=svg.rad([(0, "#ffffff"), (1, "#ffe14a")]),
             stroke="#e0a000", sw=5)
    svg.ellipse(52, 48, 10, 6, rot=-30, fill="#ffffff", op=0.8)


def fx_glow(svg):
    svg.circle(64, 64, 62, fill=svg.rad([(0, "#ffffff", 1.0), (0.35, "#ffffff", 0.6), (1, "#ffffff", 0.0)]))


def _heart_cmds(cx, cy, s):
    return [("M", cx, cy + 40 * s),
            ("C", cx - 10 * s, cy + 30 * s, cx - 50 * s, cy + 8 * s, cx - 50 * s, cy - 16 * s),
            ("C", cx - 50 * s, cy - 40 * s, cx - 18 * s, cy - 48 * s, cx, cy - 24 * s),
            ("C", cx + 18 * s, cy - 48 * s, cx + 50 * s, cy - 40 * s, cx + 50 * s, cy - 16 * s),
            ("C", cx + 50 * s, cy + 8 * s, cx + 10 * s, cy + 30 * s, cx, cy + 40 * s), ("Z",)]


def fx_heart(svg):
    svg.path(_heart_cmds(64, 66, 1.05), fill=svg.lin([(0, "#ff8aa8"), (1, "#e8244a")]),
             stroke="#a0102e", sw=5)
    svg.ellipse(42, 48, 12, 8, rot=-35, fill="#ffffff", op=0.7)


def fx_smoke(svg):
    for (x, y, r, op) in ((50, 72, 30, 0.85), (80, 70, 26, 0.85), (64, 48, 28, 0.9), (40, 52, 18, 0.8),
                          (88, 48, 16, 0.8)):
        svg.circle(x, y, r, fill=svg.rad([(0, "#ffffff"), (1, "#d8d8e0")], 0.4, 0.35, 0.7), op=op)


def fx_lightning(svg):
    pts = [(76, 4), (34, 64), (60, 64), (44, 124), (96, 52), (68, 52), (90, 4)]
    svg.poly(pts, fill="#ffffff", stroke="#ffe680", sw=8, op=0.95)
    svg.poly(pts, fill="#fffbe0")


def fx_shield(svg):
    svg.circle(64, 64, 58, fill=svg.rad([(0, "#bff4ff", 0.05), (0.75, "#8ae0ff", 0.35), (1, "#ffffff", 0.9)]),
               stroke="#ffffff", sw=4)
    svg.ellipse(44, 38, 18, 9, rot=-35, fill="#ffffff", op=0.7)
    svg.path([("M", 64, 40), ("L", 86, 48), ("Q", 86, 78, 64, 90), ("Q", 42, 78, 42, 48), ("Z",)],
             fill="#ffffff", op=0.55)


def fx_dust(svg):
    for (x, y, r) in ((48, 76, 26), (78, 78, 22), (62, 56, 22)):
        svg.circle(x, y, r, fill="#f2e8d8", stroke="#c8b89a", sw=3)


def fx_explosion(svg):
    svg.poly(star_pts(64, 64, 62, 40, 11), fill="#ff7a1f")
    svg.poly(star_pts(64, 64, 48, 30, 9, rot=-70), fill="#ffc53a")
    svg.circle(64, 64, 24, fill="#fff6c8")


def fx_slash(svg):
    svg.path([("M", 12, 100), ("Q", 60, 20, 118, 12), ("Q", 72, 40, 30, 110), ("Z",)],
             fill=svg.lin([(0, "#ffffff", 0.2), (1, "#ffffff", 1.0)], 0, 1, 1, 0))
    svg.path([("M", 30, 110), ("Q", 72, 40, 118, 12), ("Q", 86, 52, 46, 116), ("Z",)],
             fill="#ffffff", op=0.4)


def fx_muzzle(svg):
    svg.poly(star_pts(60, 64, 58, 18, 6, rot=0), fill="#fff3a0", op=0.9)
    svg.poly(star_pts(60, 64, 34, 12, 6, rot=30), fill="#ffffff")


def fx_plus(svg):
    svg.rrect(46, 14, 36, 100, 14, fill="#ffffff", stroke="#7ee08a", sw=6)
    svg.rrect(14, 46, 100, 36, 14, fill="#ffffff", stroke="#7ee08a", sw=6)
    svg.rrect(48, 16, 32, 96, 12, fill="#ffffff")


def fx_arrow_up(svg):
    svg.path([("M", 64, 8), ("L", 116, 62), ("L", 84, 62), ("L", 84, 118), ("L", 44, 118), ("L", 44, 62),
              ("L", 12, 62), ("Z",)], fill=svg.lin([(0, "#ffffff"), (1, "#fff0a0")]), stroke="#ffc83a",
             sw=6)


def fx_swirl(svg):
    pts = []
    for i in range(60):
        a = i * 0.22
        r = 6 + i * 0.9
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    svg.line(pts, "#ffffff", 9, smooth=True)


def fx_snowflake(svg):
    for k in range(6):
        a = math.radians(k * 60)
        x1, y1 = 64 + 54 * math.cos(a), 64 + 54 * math.sin(a)
        svg.line([(64, 64), (x1, y1)], "#ffffff", 8)
        for t, ln in ((0.55, 16), (0.8, 10)):
            px, py = 64 + 54 * t * math.cos(a), 64 + 54 * t * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.radians(45)
                svg.line([(px, py), (px + ln * math.cos(b), py + ln * math.sin(b))], "#ffffff", 6)
    svg.circle(64, 64, 10, fill="#ffffff")


def fx_drop(svg):
    svg.path([("M", 64, 8), ("C", 80, 40, 104, 60, 104, 82), ("C", 104, 106, 86, 120, 64, 120),
              ("C", 42, 120, 24, 106, 24, 82), ("C", 24, 60, 48, 40, 64, 8), ("Z",)],
             fill=svg.lin([(0, "#ff7a8a"), (1, "#c8102e")]), stroke="#8a0a1e", sw=5)
    svg.ellipse(48, 84, 8, 14, rot=20, fill="#ffffff", op=0.6)


def fx_sword(svg):
    with svg.rotate(45, 64, 64):
        svg.path([("M", 56, 90), ("L", 56, 20), ("L", 64, 6), ("L", 72, 20), ("L", 72, 90), ("Z",)],
                 fill=svg.lin([(0, "#ffffff"), (1, "#b8c8dc")], 0, 0, 1, 0), stroke="#4a5670", sw=4)
        svg.rrect(38, 88, 52, 10, 5, fill="#ffc83a", stroke="#8a5a10", sw=3)
        svg.rrect(58, 96, 12, 22, 4, fill="#8a5a3a", stroke="#4a2a1a", sw=3)


def fx_skull(svg):
    svg.path([("M", 22, 60), ("C", 22, 10, 106, 10, 106, 60), ("C", 106, 78, 96, 84, 92, 90),
              ("L", 92, 108), ("L", 36, 108), ("L", 36, 90), ("C", 32, 84, 22, 78, 22, 60), ("Z",)],
             fill="#fbf8f0", stroke="#4a4458", sw=5)
    svg.ellipse(46, 62, 13, 15, fill="#2a2236")
    svg.ellipse(82, 62, 13, 15, fill="#2a2236")
    svg.path([("M", 64, 76), ("L", 58, 90), ("L", 70, 90), ("Z",)], fill="#2a2236")
    for x in (50, 64, 78):
        svg.line([(x, 96), (x, 108)], "#4a4458", 3)


def fx_coin(svg):
    svg.circle(64, 64, 50, fill=svg.lin([(0, "#fff1a0"), (1, "#f0a81a")]), stroke="#a0660a", sw=6)
    svg.circle(64, 64, 34, fill="none", stroke="#c8841a", sw=4)
    svg.poly(star_pts(64, 66, 22, 10, 5), fill="#fff6c8")


EFFECTS = [
    ("spark", fx_spark), ("ring", fx_ring), ("star", fx_star), ("glow", fx_glow),
    ("heart", fx_heart), ("smoke", fx_smoke), ("lightning", fx_lightning), ("shield", fx_shield),
    ("dust", fx_dust), ("explosion", fx_explosion), ("slash", fx_slash), ("muzzle", fx_muzzle),
    ("plus", fx_plus), ("arrow_up", fx_arrow_up), ("swirl", fx_swirl), ("snowflake", fx_snowflake),
    ("drop", fx_drop), ("sword", fx_sword), ("skull", fx_skull), ("coin", fx_coin),
]
EFFECT_SIZE = (128, 128)

# ---------------------------------------------------------------------------------------------
# Pickups, standing on the ground (pivot at the bottom middle).


def prop_bloodbag(svg):
    svg.ellipse(64, 120, 34, 6, fill="#000000", op=0.18)
    svg.path([("M", 40, 36), ("C", 10, 60, 14, 118, 64, 118), ("C", 114, 118, 118, 60, 88, 36), ("Z",)],
             fill=svg.lin([(0, "#ff6a7e"), (1, "#c81e3a")]), stroke="#7a0a1e", sw=5)
    svg.rrect(42, 24, 44, 16, 6, fill="#f4e2c8", stroke="#7a4a2a", sw=4)
    svg.path([("M", 50, 22), ("Q", 64, 4, 78, 22)], fill="none", stroke="#7a4a2a", sw=4)
    svg.path(_heart_cmds(64, 80, 0.42), fill="#ffffff")
    svg.ellipse(36, 70, 6, 14, rot=15, fill="#ffffff", op=0.45)


def prop_damagearea(svg):
    svg.ellipse(128, 108, 122, 18, fill=svg.rad([(0, "#d050ff", 0.95), (0.7, "#9a2ad8", 0.6), (1, "#6a1aa0", 0.0)]))
    svg.ellipse(128, 108, 100, 12, fill="none", stroke="#f0a0ff", sw=5)
    for (x, h, r) in ((56, 36, 7), (92, 60, 9), (128, 48, 8), (164, 68, 10), (200, 42, 7),
                      (110, 78, 5), (150, 84, 5), (76, 72, 4)):
        svg.path([("M", x - r, 108), ("Q", x, 108 - h * 1.2, x + r, 108), ("Z",)],
                 fill=svg.lin([(0, "#ffc0ff", 0.1), (1, "#d050ff", 1.0)]))
        svg.circle(x + 3, 108 - h, r * 0.7, fill="#f8c8ff", stroke="#b040e0", sw=2)


def prop_landmine(svg):
    svg.ellipse(64, 58, 40, 5, fill="#000000", op=0.2)
    svg.path([("M", 22, 58), ("C", 22, 24, 106, 24, 106, 58), ("Z",)],
             fill=svg.lin([(0, "#8a9088"), (1, "#4a5048")]), stroke="#262a26", sw=4)
    svg.rrect(16, 52, 96, 10, 4, fill="#5a6058", stroke="#262a26", sw=3)
    svg.rrect(56, 22, 16, 10, 3, fill="#3a3e3a", stroke="#262a26", sw=3)
    svg.circle(64, 20, 7, fill=svg.rad([(0, "#ffffff"), (0.4, "#ff5040"), (1, "#c01010")]), stroke="#600808", sw=2)
    svg.circle(64, 20, 14, fill=svg.rad([(0, "#ff4030", 0.5), (1, "#ff4030", 0.0)]))
    for x in (36, 92):
        svg.circle(x, 44, 3.5, fill="#d8d8c8")


def prop_expbag(svg):
    svg.ellipse(64, 120, 34, 6, fill="#000000", op=0.18)
    svg.path([("M", 44, 40), ("C", 8, 60, 14, 118, 64, 118), ("C", 114, 118, 120, 60, 84, 40), ("Z",)],
             fill=svg.lin([(0, "#7ad8ff"), (1, "#2a7ad0")]), stroke="#123a7a", sw=5)
    svg.path([("M", 44, 40), ("Q", 38, 22, 50, 16), ("L", 64, 30), ("L", 78, 16), ("Q", 90, 22, 84, 40), ("Z",)],
             fill="#4aa8f0", stroke="#123a7a", sw=4)
    svg.rrect(42, 34, 44, 10, 5, fill="#ffd23f", stroke="#8a5a10", sw=3)
    svg.poly(star_pts(64, 80, 22, 10, 5), fill="#ffe14a", stroke="#c08a10", sw=3)
    svg.ellipse(34, 74, 6, 14, rot=15, fill="#ffffff", op=0.45)


def prop_biglandmine(svg):
    svg.ellipse(96, 90, 64, 7, fill="#000000", op=0.22)
    for k in range(7):
        a = math.radians(180 + k * 30)
        x, y = 96 + 56 * math.cos(a), 88 + 50 * math.sin(a)
        x2, y2 = 96 + 72 * math.cos(a), 88 + 64 * math.sin(a)
        svg.line([(x, y), (x2, y2)], "#262a26", 10)
        svg.line([(x, y), (x2, y2)], "#b8c0b0", 5)
    svg.path([("M", 36, 88), ("C", 36, 22, 156, 22, 156, 88), ("Z",)],
             fill=svg.lin([(0, "#c84a3a"), (1, "#6a1a14")]), stroke="#2a0a08", sw=5)
    svg.rrect(26, 82, 140, 12, 5, fill="#3a3e3a", stroke="#1a1c1a", sw=3)
    for x in range(40, 160, 20):
        svg.path([("M", x, 82), ("L", x + 10, 82), ("L", x + 4, 94), ("L", x - 6, 94), ("Z",)], fill="#ffd23f")
    svg.circle(96, 28, 10, fill=svg.rad([(0, "#ffffff"), (0.4, "#ffe040"), (1, "#ff8000")]), stroke="#6a3000", sw=3)
    svg.circle(96, 28, 20, fill=svg.rad([(0, "#ffd040", 0.5), (1, "#ffd040", 0.0)]))
    svg.ellipse(70, 50, 12, 7, rot=-30, fill="#ffffff", op=0.35)


PROPS = [
    ("BloodBag", prop_bloodbag, (128, 128)),
    ("DamageArea", prop_damagearea, (256, 128)),
    ("LandMine", prop_landmine, (128, 64)),
    ("ExpBag", prop_expbag, (128, 128)),
    ("BigLandMine", prop_biglandmine, (192, 96)),
]

# ---------------------------------------------------------------------------------------------
# Active-skill icons: 256x256, a coloured disc with a symbol.


def _disc(svg, col):
    svg.circle(128, 128, 120, fill=darken(col, 0.45))
    svg.circle(128, 124, 112, fill=svg.lin([(0, lighten(col, 0.3)), (1, darken(col, 0.12))]))
    svg.path([("M", 36, 96), ("Q", 60, 30, 128, 22), ("Q", 196, 26, 220, 96), ("Q", 128, 70, 36, 96), ("Z",)],
             fill="#ffffff", op=0.22)


def _sword(svg, cx, cy, ang, s=1.0, blade="#eef4fb"):
    with svg.rotate(ang, cx, cy):
        svg.path([("M", cx - 9 * s, cy + 30 * s), ("L", cx - 9 * s, cy - 60 * s), ("L", cx, cy - 76 * s),
                  ("L", cx + 9 * s, cy - 60 * s), ("L", cx + 9 * s, cy + 30 * s), ("Z",)],
                 fill=svg.lin([(0, "#ffffff"), (0.5, blade), (1, darken(blade, 0.25))], 0, 0, 1, 0),
                 stroke="#2e3446", sw=5)
        svg.rrect(cx - 28 * s, cy + 26 * s, 56 * s, 12 * s, 6 * s, fill="#ffc83a", stroke="#6a4010", sw=4)
        svg.rrect(cx - 7 * s, cy + 38 * s, 14 * s, 28 * s, 5 * s, fill="#8a5a3a", stroke="#3a2010", sw=4)
        svg.circle(cx, cy + 70 * s, 8 * s, fill="#ffc83a", stroke="#6a4010", sw=4)


def _heart(svg, cx, cy, s, col="#ff4a6a", out="#8a0a26"):
    svg.path(_heart_cmds(cx, cy, s), fill=svg.lin([(0, lighten(col, 0.3)), (1, col)]), stroke=out, sw=5)
    svg.ellipse(cx - 24 * s, cy - 20 * s, 10 * s, 6 * s, rot=-35, fill="#ffffff", op=0.7)


def _drop(svg, cx, cy, s, col="#e8243c"):
    svg.path([("M", cx, cy - 44 * s), ("C", cx + 14 * s, cy - 18 * s, cx + 34 * s, cy - 2 * s, cx + 34 * s, cy + 18 * s),
              ("C", cx + 34 * s, cy + 38 * s, cx + 18 * s, cy + 50 * s, cx, cy + 50 * s),
              ("C", cx - 18 * s, cy + 50 * s, cx - 34 * s, cy + 38 * s, cx - 34 * s, cy + 18 * s),
              ("C", cx - 34 * s, cy - 2 * s, cx - 14 * s, cy - 18 * s, cx, cy - 44 * s), ("Z",)],
             fill=svg.lin([(0, lighten(col, 0.35)), (1, col)]), stroke="#6a0a1a", sw=5)
    svg.ellipse(cx - 12 * s, cy + 18 * s, 7 * s, 12 * s, rot=20, fill="#ffffff", op=0.6)


def _arrow_up(svg, cx, cy, s, col="#7ee05a", out="#1e6a1a"):
    svg.path([("M", cx, cy - 50 * s), ("L", cx + 44 * s, cy), ("L", cx + 18 * s, cy), ("L", cx + 18 * s, cy + 46 * s),
              ("L", cx - 18 * s, cy + 46 * s), ("L", cx - 18 * s, cy), ("L", cx - 44 * s, cy), ("Z",)],
             fill=svg.lin([(0, lighten(col, 0.4)), (1, col)]), stroke=out, sw=5)


def _shield(svg, cx, cy, s, col, out):
    svg.path([("M", cx, cy - 64 * s), ("L", cx + 56 * s, cy - 44 * s), ("C", cx + 56 * s, cy + 20 * s,
              cx + 30 * s, cy + 52 * s, cx, cy + 68 * s), ("C", cx - 30 * s, cy + 52 * s, cx - 56 * s, cy + 20 * s,
              cx - 56 * s, cy - 44 * s), ("Z",)], fill=svg.lin([(0, lighten(col, 0.35)), (1, col)]),
             stroke=out, sw=6)
    svg.path([("M", cx, cy - 50 * s), ("L", cx + 42 * s, cy - 34 * s), ("C", cx + 42 * s, cy + 14 * s,
              cx + 22 * s, cy + 40 * s, cx, cy + 52 * s), ("Z",)], fill="#ffffff", op=0.25)


def sk_double_damage(svg):
    _disc(svg, "#ff6a3a")
    _sword(svg, 128, 130, -35, 1.0)
    _sword(svg, 128, 130, 35, 1.0)
    svg.poly(star_pts(128, 70, 22, 9, 4), fill="#fff6b0")


def sk_blood_to_damage(svg):
    _disc(svg, "#c8304a")
    _drop(svg, 92, 128, 0.9)
    svg.path([("M", 120, 126), ("L", 146, 126), ("L", 146, 112), ("L", 170, 134), ("L", 146, 156), ("L", 146, 142),
              ("L", 120, 142), ("Z",)], fill="#ffffff", stroke="#6a0a1a", sw=4)
    _sword(svg, 190, 140, 20, 0.55)


def sk_damage_discount(svg):
    _disc(svg, "#3a8ad8")
    _shield(svg, 128, 124, 1.1, "#8ac8ff", "#123a6a")
    svg.path([("M", 128, 172), ("L", 160, 132), ("L", 142, 132), ("L", 142, 86), ("L", 114, 86), ("L", 114, 132),
              ("L", 96, 132), ("Z",)], fill="#ff5a5a", stroke="#6a0a1a", sw=5)


def sk_damage_immunity(svg):
    _disc(svg, "#f0b020")
    svg.circle(128, 128, 78, fill=svg.rad([(0, "#fffbe0", 0.2), (0.8, "#ffe680", 0.6), (1, "#ffffff", 0.95)]),
               stroke="#ffffff", sw=6)
    _shield(svg, 128, 128, 0.8, "#ffe14a", "#8a5a00")
    svg.poly(star_pts(128, 126, 26, 11, 5), fill="#ffffff")


def sk_damage_all(svg):
    _disc(svg, "#8a3ad8")
    for (x, y, s, a) in ((80, 150, 0.7, -10), (128, 120, 1.0, 0), (178, 152, 0.7, 12)):
        with svg.rotate(a, x, y):
            svg.poly([(x + 10 * s, y - 74 * s), (x - 26 * s, y + 6 * s), (x - 2 * s, y + 6 * s),
                      (x - 14 * s, y + 70 * s), (x + 28 * s, y - 14 * s), (x + 4 * s, y - 14 * s),
                      (x + 22 * s, y - 74 * s)], fill="#fff38a", stroke="#a06000", sw=5)
    svg.rrect(40, 196, 176, 10, 5, fill="#ffffff", op=0.5)


def sk_damage_to_blood(svg):
    _disc(svg, "#2aa86a")
    _sword(svg, 96, 136, -30, 0.7)
    _heart(svg, 160, 138, 0.75)
    svg.path([("M", 110, 84), ("Q", 140, 56, 172, 84)], fill="none", stroke="#ffffff", sw=7)
    svg.path([("M", 164, 70), ("L", 176, 88), ("L", 156, 90), ("Z",)], fill="#ffffff")


def sk_immediate_heal(svg):
    _disc(svg, "#ff7aa0")
    _heart(svg, 128, 132, 1.35)
    svg.rrect(114, 94, 28, 76, 8, fill="#ffffff")
    svg.rrect(90, 118, 76, 28, 8, fill="#ffffff")


def sk_kill_level(svg):
    _disc(svg, "#4a4a6a")
    with svg.translate(-24, 10):
        with svg.scale(0.85, 0.85, 128, 128):
            fx_skull_at(svg, 110, 128)
    _arrow_up(svg, 178, 110, 0.75)


def fx_skull_at(svg, cx, cy):
    with svg.translate(cx - 64, cy - 64):
        fx_skull(svg)


def sk_big_mine(svg):
    _disc(svg, "#d85a2a")
    with svg.translate(128, 150), svg.scale(1.15), svg.translate(-96, -60):
        prop_biglandmine(svg)


def sk_pay_blood(svg):
    _disc(svg, "#b83a8a")
    _drop(svg, 92, 136, 0.85)
    svg.poly(star_pts(172, 92, 26, 11, 5), fill="#ffe14a", stroke="#a06000", sw=4)
    _arrow_up(svg, 168, 160, 0.6, "#ffe14a", "#8a5a00")


def sk_percent_damage(svg):
    _disc(svg, "#e04a4a")
    _heart(svg, 128, 136, 1.2, "#ff8aa0")
    svg.poly([(132, 76), (116, 118), (138, 130), (112, 184), (150, 124), (128, 114), (146, 76)],
             fill="#ffffff", stroke="#6a0a1a", sw=4)
    svg.circle(76, 72, 16, fill="#ffffff", stroke="#6a0a1a", sw=4)
    svg.circle(184, 196, 16, fill="#ffffff", stroke="#6a0a1a", sw=4)


def sk_store_energy(svg):
    _disc(svg, "#2ab8c8")
    svg.rrect(84, 64, 88, 144, 18, fill="#1e3a4a", stroke="#0a1a24", sw=6)
    svg.rrect(108, 48, 40, 20, 6, fill="#1e3a4a", stroke="#0a1a24", sw=5)
    for i, col in enumerate(("#7effa0", "#bfff6a", "#fff36a")):
        svg.rrect(96, 172 - i * 38, 64, 30, 8, fill=col)
    svg.poly([(136, 80), (112, 128), (130, 128), (118, 176), (148, 118), (130, 118), (144, 80)],
             fill="#ffffff", op=0.9)


def sk_strafe(svg):
    _disc(svg, "#ff9a2a")
    for (dy, a) in ((-44, -18), (0, 0), (44, 18)):
        with svg.rotate(a, 60, 128):
            svg.path([("M", 40, 128 + dy * 0.3), ("L", 160, 120 + dy * 0.3), ("L", 160, 136 + dy * 0.3), ("Z",)],
                     fill="#fff3b0", op=0.8)
            svg.circle(178, 128 + dy * 0.3, 17, fill=svg.rad([(0, "#ffffff"), (1, "#ffc83a")]), stroke="#8a5000", sw=4)


def sk_summon_animal(svg):
    _disc(svg, "#5ac86a")
    svg.ellipse(128, 156, 42, 36, fill="#ffffff", stroke="#1e5a2a", sw=5)
    for (x, y, r) in ((84, 108, 16), (110, 86, 17), (146, 86, 17), (172, 108, 16)):
        svg.ellipse(x, y, r, r * 1.2, fill="#ffffff", stroke="#1e5a2a", sw=5)
    for (x, y) in ((60, 60), (200, 64), (196, 196)):
        svg.poly(star_pts(x, y, 14, 5, 4), fill="#fff6b0")


def sk_summon_bullet(svg):
    _disc(svg, "#6a5ae0")
    svg.circle(128, 128, 68, fill="none", stroke="#c8c0ff", sw=6)
    svg.circle(128, 128, 40, fill=svg.rad([(0, "#ffffff"), (1, "#a89cff")]), stroke="#3a2a8a", sw=5)
    for k in range(5):
        a = math.radians(-90 + k * 72)
        x, y = 128 + 68 * math.cos(a), 128 + 68 * math.sin(a)
        svg.circle(x, y, 15, fill=svg.rad([(0, "#ffffff"), (1, "#ffd23f")]), stroke="#8a5000", sw=4)


SKILLS = [
    ("ActiveDoubleDamegaSkill", sk_double_damage),
    ("BloodToDamageSkill", sk_blood_to_damage),
    ("DamageDiscountSkill", sk_damage_discount),
    ("DamageImmunitySkill", sk_damage_immunity),
    ("DamageToAllEnemy", sk_damage_all),
    ("DamageToBloodSkill", sk_damage_to_blood),
    ("ImmediateAddBloodSkill", sk_immediate_heal),
    ("KillToLevelUpSkill", sk_kill_level),
    ("LayDownBigLandmineSkill", sk_big_mine),
    ("PayBloodToLVUp", sk_pay_blood),
    ("PercentBloodDamageSkill", sk_percent_damage),
    ("StoreUpEnergySkill", sk_store_energy),
    ("StrafeSkill", sk_strafe),
    ("SummonAnimalSkill", sk_summon_animal),
    ("SummonBulletSkill", sk_summon_bullet),
]
SKILL_SIZE = (256, 256)


def render(fn, size):
    svg = Svg(*size)
    fn(svg)
    return svg
