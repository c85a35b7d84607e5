"""Level art: ground and platform tiles, walls, boosters, the boss portal, the sprint-blocking
zone, parallax layers for the four themes and the boss arena, and the free flyers.

Everything that repeats sideways is periodic in x over its own width: silhouettes are sums of
sines with whole periods, and scattered things near an edge are drawn again one width over.
"""

import math
import random

from svgkit import Svg, darken, lighten, mix, star_pts

TILE = 128
LAYER_W, LAYER_H = 2048, 1024

THEMES = {
    "meadow": dict(sky=("#6ec3ff", "#d8f3ff"), far="#a9dba5", mid="#7cc46e", near="#5aae4e",
                   top="#72d25a", top_dark="#4aa83e", dirt="#b57d4c", dirt_dark="#8d5b34",
                   speck="#d49a62", wall="#c8a070", wall_dark="#8a6440", accent="#ffe066"),
    "forest": dict(sky=("#7fcfc2", "#eaf7e2"), far="#6aa88c", mid="#3f8563", near="#2e6b4b",
                   top="#4fae4a", top_dark="#35843a", dirt="#7d5637", dirt_dark="#5c3c24",
                   speck="#a07450", wall="#8a5a36", wall_dark="#5a3820", accent="#ffb0d0"),
    "cave": dict(sky=("#241c3a", "#4a3b6c"), far="#3a2f5c", mid="#2f2650", near="#241d40",
                 top="#8f88a8", top_dark="#6a6488", dirt="#5b5275", dirt_dark="#433b5c",
                 speck="#77709a", wall="#6e6890", wall_dark="#4a4468", accent="#6ff0ff"),
    "snowy": dict(sky=("#8fc2f0", "#f2f9ff"), far="#d6e6f6", mid="#a8c6e2", near="#f4f9ff",
                  top="#f6faff", top_dark="#c6daf0", dirt="#8ea6c6", dirt_dark="#6c84a8",
                  speck="#b8cae2", wall="#bfe4f8", wall_dark="#7ab0d8", accent="#ffffff"),
}


def periodic(w, terms, rng):
    """A random periodic curve: terms are (amplitude, whole number of waves over w)."""
    phases = [rng.uniform(0, 2 * math.pi) for _ in terms]

    def f(x):
        return sum(a * math.sin(2 * math.pi * k * x / w + p) for (a, k), p in zip(terms, phases))
    return f


def ridge(svg, w, h, base, f, fill, step=16, stroke=None, sw=0):
    pts = [(x, base + f(x)) for x in range(0, w + 1, step)]
    pts = [(0, h)] + pts + [(w, h)]
    svg.poly(pts, fill=fill, stroke=stroke, sw=sw)


def wrapped(x, w, margin):
    """The x positions to draw something at x so that it also shows across the seam."""
    out = [x]
    if x < margin:
        out.append(x + w)
    if x > w - margin:
        out.append(x - w)
    return out


# ---------------------------------------------------------------------------------------------
# Tiles


def ground_top(theme):
    t = THEMES[theme]
    svg = Svg(TILE, TILE)
    rng = random.Random("top-" + theme)
    svg.rrect(0, 0, TILE, TILE, 0, fill=svg.lin([(0, t["dirt"]), (1, t["dirt_dark"])]))
    _specks(svg, t, rng, 26)
    f = periodic(TILE, [(3, 1), (2, 3)], rng)
    pts = [(x, 30 + f(x)) for x in range(0, TILE + 1, 8)]
    if theme == "snowy":
        svg.poly([(0, 0)] + [(x, y + 4) for x, y in pts] + [(TILE, 0)], fill=t["top_dark"])
        svg.poly([(0, 0)] + pts + [(TILE, 0)], fill=svg.lin([(0, "#ffffff"), (1, t["top"])]))
        for x in (20, 64, 100):
            svg.ellipse(x, 12, 10, 3, fill="#ffffff", op=0.9)
        for x in (10, 42, 76, 112):
            svg.path([("M", x - 4, 30 + f(x)), ("Q", x, 44 + f(x), x + 4, 30 + f(x)), ("Z",)], fill=t["top_dark"])
    elif theme == "cave":
        svg.poly([(0, 0)] + [(x, y + 6) for x, y in pts] + [(TILE, 0)], fill=t["top_dark"])
        svg.poly([(0, 0)] + pts + [(TILE, 0)], fill=svg.lin([(0, lighten(t["top"], 0.2)), (1, t["top"])]))
        for x0 in range(0, TILE, 32):
            svg.line([(x0 + 4, 6), (x0 + 28, 6)], lighten(t["top"], 0.4), 3, op=0.7)
    else:
        svg.poly([(0, 0)] + [(x, y + 6) for x, y in pts] + [(TILE, 0)], fill=t["top_dark"])
        svg.poly([(0, 0)] + pts + [(TILE, 0)], fill=svg.lin([(0, lighten(t["top"], 0.25)), (1, t["top"])]))
        for i in range(16):
            x = i * 8 + 4
            y = 30 + f(x)
            svg.path([("M", x - 4, y), ("Q", x - 1, y + 9, x + 1, y + 12), ("Q", x + 2, y + 6, x + 4, y), ("Z",)],
                     fill=t["top"])
        svg.line([(0, 6), (TILE, 6)], lighten(t["top"], 0.45), 4, op=0.6)
    svg.rrect(0, 0, TILE, 3, 0, fill=darken(t["top"], 0.35), op=0.6)
    return svg


def _specks(svg, t, rng, n):
    for _ in range(n):
        x, y = rng.uniform(8, TILE - 8), rng.uniform(44, TILE - 8)
        r = rng.uniform(2, 5)
        svg.ellipse(x, y, r * 1.3, r, fill=t["speck"] if rng.random() < 0.6 else t["dirt_dark"], op=0.8)
    for _ in range(3):
        x, y = rng.uniform(14, TILE - 14), rng.uniform(56, TILE - 14)
        svg.ellipse(x, y, 9, 6, fill=lighten(t["dirt"], 0.2), stroke=t["dirt_dark"], sw=2)


def ground_fill(theme):
    t = THEMES[theme]
    svg = Svg(TILE, TILE)
    rng = random.Random("fill-" + theme)
    svg.rrect(0, 0, TILE, TILE, 0, fill=t["dirt_dark"])
    svg.rrect(0, 0, TILE, TILE, 0, fill=t["dirt"], op=0.55)
    for _ in range(30):
        x, y = rng.uniform(8, TILE - 8), rng.uniform(8, TILE - 8)
        r = rng.uniform(2, 5)
        svg.ellipse(x, y, r * 1.3, r, fill=t["speck"] if rng.random() < 0.6 else darken(t["dirt_dark"], 0.15),
                    op=0.7)
    for _ in range(3):
        x, y = rng.uniform(16, TILE - 16), rng.uniform(16, TILE - 16)
        svg.ellipse(x, y, 10, 7, fill=lighten(t["dirt"], 0.15), stroke=darken(t["dirt_dark"], 0.1), sw=2)
    return svg


def platform(theme, part):
    """A floating platform in three pieces: left cap, middle (repeats), right cap; 128x64.

    The pieces have no outline along the edges where they join, so a row of them reads as one."""
    t = THEMES[theme]
    svg = Svg(TILE, 64)
    out = darken(t["dirt_dark"], 0.35)
    top_y, bot_y = 8, 54
    if part == "mid":
        fill = [("M", 0, top_y), ("L", TILE, top_y), ("L", TILE, bot_y), ("L", 0, bot_y), ("Z",)]
        edge = [[("M", 0, top_y), ("L", TILE, top_y)], [("M", 0, bot_y), ("L", TILE, bot_y)]]
    else:
        # drawn as the left cap; the right cap is its mirror image
        fill = [("M", TILE, top_y), ("L", 30, top_y), ("Q", 10, top_y, 10, 28), ("Q", 10, bot_y, 40, bot_y + 2),
                ("L", TILE, bot_y), ("Z",)]
        edge = [[("M", TILE, top_y), ("L", 30, top_y), ("Q", 10, top_y, 10, 28), ("Q", 10, bot_y, 40, bot_y + 2),
                 ("L", TILE, bot_y)]]
    mirror = svg.scale(-1, 1, TILE / 2.0, 0) if part == "right" else svg.scale(1, 1)
    with mirror:
        svg.path(fill, fill=svg.lin([(0, t["dirt"]), (1, t["dirt_dark"])]))
        rng = random.Random("plat-%s-%s" % (theme, part))
        for _ in range(4):
            x, y = rng.uniform(28, TILE - 12), rng.uniform(32, 46)
            svg.ellipse(x, y, 5, 3.5, fill=t["speck"], op=0.8)
        top = t["top"]
        x0 = 0 if part == "mid" else 14
        if part == "mid":
            svg.rrect(0, top_y - 2, TILE, 16, 0, fill=svg.lin([(0, lighten(top, 0.3)), (1, top)]))
        else:
            svg.path([("M", TILE, top_y - 2), ("L", 30, top_y - 2), ("Q", 8, top_y - 2, 10, 22), ("L", TILE, 22), ("Z",)],
                     fill=svg.lin([(0, lighten(top, 0.3)), (1, top)]))
        for x in range(x0 + 6, TILE, 12):
            svg.path([("M", x - 4, 21), ("Q", x, 30, x + 4, 21), ("Z",)], fill=top)
        svg.line([(x0 + 18 if part != "mid" else 0, 10), (TILE, 10)], lighten(top, 0.5), 3, op=0.7)
        for e in edge:
            svg.path(e, fill="none", stroke=out, sw=4)
    return svg


def wall(theme):
    """A wall block, 128x128, repeating upwards and sideways."""
    t = THEMES[theme]
    svg = Svg(TILE, TILE)
    out = darken(t["wall_dark"], 0.25)
    svg.rrect(0, 0, TILE, TILE, 0, fill=t["wall_dark"])
    if theme in ("meadow", "forest"):
        for i, x in enumerate((0, 64)):
            svg.rrect(x + 3, 0, 58, TILE, 8, fill=svg.lin([(0, lighten(t["wall"], 0.18)), (1, t["wall"])], 0, 0, 1, 0),
                      stroke=out, sw=3)
            for y in (28, 90):
                svg.ellipse(x + 32, y + i * 8, 8, 5, fill="none", stroke=out, sw=2.5)
                svg.ellipse(x + 32, y + i * 8, 3, 2, fill=out)
            svg.line([(x + 14, 8), (x + 14, 120)], lighten(t["wall"], 0.3), 3, op=0.6)
    else:
        rows = 4
        h = TILE / rows
        for r in range(rows):
            off = 0 if r % 2 == 0 else -32
            for c in range(3):
                x = off + c * 64
                col = t["wall"] if (r + c) % 2 == 0 else mix(t["wall"], t["wall_dark"], 0.25)
                for xx in (x, x + TILE) if x < 0 else (x,):
                    svg.rrect(xx + 2, r * h + 2, 60, h - 4, 6, fill=svg.lin([(0, lighten(col, 0.2)), (1, col)]),
                              stroke=out, sw=2.5)
        if theme == "cave":
            for (x, y) in ((40, 50), (96, 104)):
                svg.poly([(x - 6, y + 8), (x, y - 10), (x + 6, y + 8)], fill=t["accent"], op=0.9)
    return svg


# ---------------------------------------------------------------------------------------------
# Parallax layers (2048x1024 each; the lower part of each silhouette fills to the bottom)


def layer_sky(theme):
    t = THEMES[theme]
    svg = Svg(LAYER_W, LAYER_H)
    top, bottom = t["sky"]
    svg.rrect(0, 0, LAYER_W, LAYER_H, 0, fill=svg.lin([(0, top), (1, bottom)]))
    rng = random.Random("sky-" + theme)
    if theme == "cave":
        for _ in range(60):
            x, y = rng.uniform(20, LAYER_W - 20), rng.uniform(20, LAYER_H * 0.8)
            r = rng.uniform(1.5, 4)
            svg.circle(x, y, r * 3, fill=svg.rad([(0, "#9ff6ff", 0.6), (1, "#9ff6ff", 0.0)]))
            svg.circle(x, y, r * 0.7, fill="#e0feff", op=0.8)
    elif theme == "snowy":
        svg.circle(1500, 240, 90, fill=svg.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0.0)]))
        svg.circle(1500, 240, 54, fill="#fffbe8")
        for _ in range(90):
            x, y = rng.uniform(10, LAYER_W - 10), rng.uniform(10, LAYER_H - 10)
            svg.circle(x, y, rng.uniform(2, 5), fill="#ffffff", op=0.8)
    else:
        svg.circle(1560, 220, 160, fill=svg.rad([(0, "#fff8c0", 0.8), (1, "#fff8c0", 0.0)]))
        svg.circle(1560, 220, 70, fill="#fff3a0")
        for i in range(5):
            x = 200 + i * 400 + rng.uniform(-60, 60)
            y = rng.uniform(120, 420)
            cloud(svg, x, y, rng.uniform(0.7, 1.2), "#ffffff", 0.85)
    return svg


def layer_edges(theme):
    """The flat colours along the bottom and top rows of each scenery layer ("boss" for the boss
    arena), as {layer: (below, above)}, None where the row is not flat. The levels hang plain skirts
    of these colours under and over the layers, so that however far the camera climbs or drops, no
    layer ends in a hard edge over the one behind it."""
    if theme == "boss":
        return {"Sky": ("#e0603a", "#2a0c2e"), "Far": ("#3a1430", None), "Mid": ("#1e0a1a", None)}
    t = THEMES[theme]
    top, bottom = t["sky"]
    if theme == "snowy":
        far, mid, near = "#eaf3fc", t["mid"], "#d8e8f8"
    elif theme == "cave":
        far, mid, near = t["far"], t["mid"], t["near"]
    else:
        far, mid, near = mix(t["far"], t["mid"], 0.4), t["mid"], darken(t["near"], 0.05)
    roof = theme == "cave"  # the cave's far and middle layers hang from a rock ceiling
    return {"Sky": (bottom, top), "Far": (far, t["far"] if roof else None), "Mid": (mid, t["mid"] if roof else None),
            "Near": (near, None)}


def cloud(svg, x, y, s, col, op):
    for (dx, dy, r) in ((0, 0, 60), (-60, 18, 42), (62, 16, 46), (-20, -30, 44), (30, -24, 40)):
        svg.circle(x + dx * s, y + dy * s, r * s, fill=col, op=op)
    svg.rrect(x - 100 * s, y + 10 * s, 200 * s, 44 * s, 22 * s, fill=col, op=op)


def layer_far(theme):
    t = THEMES[theme]
    svg = Svg(LAYER_W, LAYER_H)
    rng = random.Random("far-" + theme)
    if theme == "snowy":
        f = periodic(LAYER_W, [(90, 2), (60, 5), (30, 9)], rng)
        base = 560
        pts = [(x, base + f(x) - 120 * abs(math.sin(math.pi * 3 * x / LAYER_W))) for x in range(0, LAYER_W + 1, 32)]
        svg.poly([(0, LAYER_H)] + pts + [(LAYER_W, LAYER_H)], fill=t["mid"])
        peaks = [(x, y) for (x, y) in pts]
        svg.poly([(0, LAYER_H)] + [(x, y + 8) for x, y in peaks] + [(LAYER_W, LAYER_H)], fill=t["far"], op=0.7)
        ridge(svg, LAYER_W, LAYER_H, 700, periodic(LAYER_W, [(30, 3), (20, 7)], rng), "#eaf3fc")
    elif theme == "cave":
        f = periodic(LAYER_W, [(40, 3), (24, 8)], rng)
        pts = [(x, 140 + f(x)) for x in range(0, LAYER_W + 1, 32)]
        svg.poly([(0, 0)] + pts + [(LAYER_W, 0)], fill=t["far"])
        for i in range(22):
            x = i * LAYER_W / 22 + rng.uniform(-20, 20)
            h = rng.uniform(80, 240)
            svg.poly([(x - 28, 140 + f(x) - 10), (x, 140 + f(x) + h), (x + 28, 140 + f(x) - 10)], fill=t["far"])
        ridge(svg, LAYER_W, LAYER_H, 660, periodic(LAYER_W, [(50, 2), (30, 6)], rng), t["far"])
        for i in range(14):
            x = i * LAYER_W / 14 + 40
            h = rng.uniform(60, 160)
            svg.poly([(x - 30, 700), (x, 700 - h), (x + 30, 700)], fill=t["far"])
    else:
        ridge(svg, LAYER_W, LAYER_H, 560, periodic(LAYER_W, [(70, 2), (40, 5), (16, 11)], rng),
              svg.lin([(0, lighten(t["far"], 0.2)), (1, t["far"])]))
        if theme == "forest":
            for i in range(40):
                x = i * LAYER_W / 40 + rng.uniform(-10, 10)
                for xx in wrapped(x, LAYER_W, 60):
                    pine(svg, xx, 640 + rng.uniform(-20, 30), rng.uniform(0.8, 1.3), t["far"], None, False)
        ridge(svg, LAYER_W, LAYER_H, 700, periodic(LAYER_W, [(30, 3), (20, 7)], rng), mix(t["far"], t["mid"], 0.4))
    return svg


def pine(svg, x, y, s, col, snow, trunk=True):
    for i, (w, h) in enumerate(((70, 90), (56, 80), (40, 70))):
        yy = y - i * 50 * s
        svg.poly([(x - w * s, yy), (x, yy - h * s - 20 * s), (x + w * s, yy)], fill=col)
        if snow:
            svg.poly([(x - w * s * 0.45, yy - h * s * 0.55), (x, yy - h * s - 20 * s), (x + w * s * 0.45, yy - h * s * 0.55)],
                     fill=snow)
    if trunk:
        svg.rrect(x - 8 * s, y - 4, 16 * s, 30 * s, 3, fill=darken(col, 0.3))


def round_tree(svg, x, y, s, col, trunk):
    svg.rrect(x - 10 * s, y - 80 * s, 20 * s, 90 * s, 6 * s, fill=trunk)
    for (dx, dy, r) in ((0, -130, 62), (-44, -100, 46), (44, -102, 48), (0, -80, 50)):
        svg.circle(x + dx * s, y + dy * s, r * s, fill=col)
    svg.circle(x - 20 * s, y - 150 * s, 24 * s, fill=lighten(col, 0.2), op=0.7)


def layer_mid(theme):
    t = THEMES[theme]
    svg = Svg(LAYER_W, LAYER_H)
    rng = random.Random("mid-" + theme)
    f = periodic(LAYER_W, [(40, 2), (24, 6), (10, 13)], rng)
    base = 760
    if theme == "meadow":
        for i in range(9):
            x = i * LAYER_W / 9 + rng.uniform(-40, 40)
            s = rng.uniform(0.9, 1.35)
            for xx in wrapped(x, LAYER_W, 140):
                round_tree(svg, xx, base + f(xx) + 20, s, t["mid"], darken(t["dirt"], 0.1))
        ridge(svg, LAYER_W, LAYER_H, base, f, svg.lin([(0, lighten(t["mid"], 0.15)), (1, t["mid"])]))
        for _ in range(40):
            x = rng.uniform(10, LAYER_W - 10)
            y = base + f(x) + rng.uniform(20, 120)
            svg.circle(x, y, 5, fill=rng.choice(["#fff4a0", "#ffb0c8", "#ffffff"]), op=0.9)
    elif theme == "forest":
        for i in range(16):
            x = i * LAYER_W / 16 + rng.uniform(-30, 30)
            s = rng.uniform(1.1, 1.7)
            for xx in wrapped(x, LAYER_W, 140):
                pine(svg, xx, base + f(xx) + 30, s, t["mid"], None)
        ridge(svg, LAYER_W, LAYER_H, base, f, t["mid"])
        for _ in range(26):
            x, y = rng.uniform(10, LAYER_W - 10), rng.uniform(200, 700)
            svg.circle(x, y, 10, fill=svg.rad([(0, "#fffbb0", 0.9), (1, "#fffbb0", 0.0)]))
            svg.circle(x, y, 2.5, fill="#ffffe0")
    elif theme == "cave":
        ridge(svg, LAYER_W, LAYER_H, base, f, t["mid"])
        for i in range(12):
            x = i * LAYER_W / 12 + rng.uniform(-30, 30)
            y = base + f(x) + 10
            for xx in wrapped(x, LAYER_W, 60):
                crystal_cluster(svg, xx, y, rng.uniform(0.8, 1.5), t["accent"] if i % 3 else "#ff8af0")
        g = periodic(LAYER_W, [(30, 3), (16, 8)], rng)
        pts = [(x, 60 + g(x)) for x in range(0, LAYER_W + 1, 32)]
        svg.poly([(0, 0)] + pts + [(LAYER_W, 0)], fill=t["mid"])
        for i in range(18):
            x = i * LAYER_W / 18 + rng.uniform(-20, 20)
            h = rng.uniform(60, 200)
            svg.poly([(x - 22, 60 + g(x) - 10), (x, 60 + g(x) + h), (x + 22, 60 + g(x) - 10)], fill=t["mid"])
    else:
        for i in range(14):
            x = i * LAYER_W / 14 + rng.uniform(-30, 30)
            s = rng.uniform(1.0, 1.5)
            for xx in wrapped(x, LAYER_W, 140):
                pine(svg, xx, base + f(xx) + 30, s, "#5f8fb0", "#ffffff")
        ridge(svg, LAYER_W, LAYER_H, base, f, svg.lin([(0, "#ffffff"), (1, t["mid"])]))
    return svg


def crystal_cluster(svg, x, y, s, col):
    for (dx, h, w, a) in ((0, 70, 14, 0), (-18, 46, 10, -18), (18, 52, 11, 16)):
        with svg.rotate(a, x + dx * s, y):
            cx = x + dx * s
            svg.poly([(cx - w * s, y), (cx - w * s, y - h * s * 0.7), (cx, y - h * s), (cx + w * s, y - h * s * 0.7),
                      (cx + w * s, y)], fill=svg.lin([(0, lighten(col, 0.6)), (1, col)], 0, 0, 1, 0), op=0.9)
    svg.circle(x, y - 30 * s, 50 * s, fill=svg.rad([(0, col, 0.35), (1, col, 0.0)]))


def layer_near(theme):
    t = THEMES[theme]
    svg = Svg(LAYER_W, 512)
    rng = random.Random("near-" + theme)
    f = periodic(LAYER_W, [(24, 3), (14, 8), (8, 17)], rng)
    base = 380
    col = t["near"]
    if theme in ("meadow", "forest"):
        for i in range(30):
            x = i * LAYER_W / 30 + rng.uniform(-20, 20)
            for xx in wrapped(x, LAYER_W, 80):
                bush(svg, xx, base + f(xx) + 10, rng.uniform(0.7, 1.3), col)
        ridge(svg, LAYER_W, 512, base, f, darken(col, 0.05))
        for i in range(140):
            x = i * LAYER_W / 140
            y = base + f(x)
            h = 20 + 14 * math.sin(i * 1.7) ** 2
            svg.path([("M", x - 5, y + 4), ("Q", x, y - h, x + 5 + (i % 3), y - h - 4), ("Q", x + 3, y - h * 0.4, x + 6, y + 4), ("Z",)],
                     fill=darken(col, 0.05))
        for _ in range(30):
            x = rng.uniform(20, LAYER_W - 20)
            y = base + f(x) - 6
            flower(svg, x, y, rng.choice(["#ffe066", "#ff9ec4", "#ffffff", "#b8a0ff"]))
    elif theme == "cave":
        ridge(svg, LAYER_W, 512, base, f, col)
        for i in range(16):
            x = i * LAYER_W / 16 + rng.uniform(-30, 30)
            h = rng.uniform(60, 150)
            svg.poly([(x - 34, base + f(x) + 20), (x - 6, base + f(x) - h), (x + 30, base + f(x) + 20)], fill=col)
        for i in range(10):
            x = i * LAYER_W / 10 + 60
            crystal_cluster(svg, x, base + f(x) + 6, 0.6, t["accent"])
    else:
        ridge(svg, LAYER_W, 512, base, f, svg.lin([(0, "#ffffff"), (1, "#d8e8f8")]))
        for i in range(24):
            x = i * LAYER_W / 24 + rng.uniform(-20, 20)
            for xx in wrapped(x, LAYER_W, 60):
                svg.ellipse(xx, base + f(xx) + 4, 60, 18, fill="#ffffff")
                svg.ellipse(xx + 10, base + f(xx) + 12, 40, 8, fill="#cfe0f4", op=0.8)
    return svg


def bush(svg, x, y, s, col):
    for (dx, dy, r) in ((0, -40, 44), (-38, -20, 32), (40, -22, 34)):
        svg.circle(x + dx * s, y + dy * s, r * s, fill=col)
    svg.circle(x - 10 * s, y - 64 * s, 14 * s, fill=lighten(col, 0.2), op=0.6)


def flower(svg, x, y, col):
    svg.line([(x, y), (x, y + 16)], "#3a8a3a", 3)
    for k in range(5):
        a = math.radians(k * 72)
        svg.circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 5, fill=col)
    svg.circle(x, y, 3.5, fill="#ffb020")


def arena_layers():
    """The boss arena: a stormy red sky with a moon, ruined towers, and spires over a lava glow."""
    rng = random.Random("arena")
    sky = Svg(LAYER_W, LAYER_H)
    sky.rrect(0, 0, LAYER_W, LAYER_H, 0, fill=sky.lin([(0, "#2a0c2e"), (0.6, "#7a1e3a"), (1, "#e0603a")]))
    sky.circle(1400, 280, 220, fill=sky.rad([(0, "#ffe0c0", 0.6), (1, "#ffe0c0", 0.0)]))
    sky.circle(1400, 280, 120, fill="#ffe8d0")
    sky.circle(1360, 250, 22, fill="#f0c8b0")
    sky.circle(1440, 320, 14, fill="#f0c8b0")
    for i in range(6):
        x = i * 360 + rng.uniform(-60, 60)
        cloud(sky, x, rng.uniform(140, 480), rng.uniform(0.9, 1.5), "#3a1232", 0.6)
    far = Svg(LAYER_W, LAYER_H)
    f = periodic(LAYER_W, [(60, 2), (30, 5)], rng)
    ridge(far, LAYER_W, LAYER_H, 640, f, "#3a1430")
    for i in range(5):
        x = 180 + i * 410
        h = rng.uniform(220, 360)
        y = 640 + f(x)
        far.rrect(x - 40, y - h, 80, h + 10, 0, fill="#3a1430")
        for k in range(4):
            far.rrect(x - 48 + k * 26, y - h - 24, 16, 26, 0, fill="#3a1430")
        far.rrect(x - 8, y - h + 60, 16, 28, 8, fill="#ffb040", op=0.8)
    mid = Svg(LAYER_W, LAYER_H)
    g = periodic(LAYER_W, [(30, 3), (14, 7)], rng)
    mid.rrect(0, 820, LAYER_W, 204, 0, fill=mid.lin([(0, "#ff7a2a", 0.0), (1, "#ff7a2a", 0.7)]))
    ridge(mid, LAYER_W, LAYER_H, 800, g, "#1e0a1a")
    for i in range(12):
        x = i * LAYER_W / 12 + rng.uniform(-40, 40)
        h = rng.uniform(140, 320)
        for xx in wrapped(x, LAYER_W, 60):
            mid.poly([(xx - 44, 810 + g(xx)), (xx - 10, 810 + g(xx) - h), (xx + 6, 810 + g(xx) - h + 20),
                      (xx + 40, 810 + g(xx))], fill="#1e0a1a")
    for _ in range(40):
        x, y = rng.uniform(10, LAYER_W - 10), rng.uniform(300, 900)
        mid.circle(x, y, rng.uniform(2, 4), fill="#ffb060", op=0.8)
    return [("boss_sky", sky), ("boss_far", far), ("boss_mid", mid)]


# ---------------------------------------------------------------------------------------------
# Level pieces


def booster(kind):
    """A glowing pad: 'side' throws sideways (chevrons point +x), 'up' throws upwards."""
    svg = Svg(128, 64)
    col = "#ff8a2a" if kind == "side" else "#2ad0ff"
    svg.rrect(4, 36, 120, 24, 10, fill=svg.lin([(0, "#7a8494"), (1, "#3a4252")]), stroke="#1e2430", sw=4)
    svg.rrect(12, 28, 104, 16, 8, fill=svg.lin([(0, lighten(col, 0.5)), (1, col)]), stroke=darken(col, 0.45), sw=3)
    svg.rrect(10, 6, 108, 28, 12, fill=svg.rad([(0, col, 0.5), (1, col, 0.0)]))
    if kind == "side":
        for x in (30, 58, 86):
            svg.poly([(x, 30), (x + 14, 36), (x, 42), (x + 4, 36)], fill="#ffffff")
    else:
        for x in (34, 64, 94):
            svg.poly([(x - 9, 42), (x, 30), (x + 9, 42), (x, 38)], fill="#ffffff")
        for x in (24, 104):
            svg.line([(x, 28), (x, 14)], lighten(col, 0.4), 4, op=0.8)
    return svg


def portal():
    """The boss portal: a stone arch around a swirling violet gate, 256x384."""
    svg = Svg(256, 384)
    svg.ellipse(128, 374, 110, 10, fill="#000000", op=0.25)
    svg.path([("M", 24, 372), ("L", 24, 150), ("C", 24, 20, 232, 20, 232, 150), ("L", 232, 372), ("Z",)],
             fill=svg.lin([(0, "#8a84a0"), (1, "#4a4460")], 0, 0, 1, 0), stroke="#221e30", sw=5)
    svg.path([("M", 50, 366), ("L", 50, 156), ("C", 50, 56, 206, 56, 206, 156), ("L", 206, 366), ("Z",)],
             fill=svg.rad([(0, "#ffffff"), (0.25, "#e0a0ff"), (0.7, "#7a2ad8"), (1, "#2a0a5a")], 0.5, 0.55, 0.6),
             stroke="#221e30", sw=4)
    for k in range(3):
        pts = []
        for i in range(40):
            a = i * 0.28 + k * 2.1
            r = 8 + i * 2.1
            pts.append((128 + r * math.cos(a) * 0.9, 220 + r * math.sin(a) * 1.2))
        svg.line(pts, "#f4d8ff", 5, op=0.6, smooth=True)
    for i, (x, y) in enumerate(((36, 120), (60, 58), (128, 34), (196, 58), (220, 120))):
        svg.rrect(x - 14, y - 12, 28, 24, 5, fill="#a8a2bc", stroke="#221e30", sw=3)
    svg.poly(star_pts(128, 34, 14, 6, 5), fill="#ffe14a", stroke="#8a5a00", sw=2)
    for (x, y) in ((84, 300), (170, 260), (110, 150)):
        svg.poly(star_pts(x, y, 8, 3, 4), fill="#ffffff", op=0.9)
    return svg


def sprint_block():
    """The zone where sprinting stops: a shimmering striped curtain, 128x256, repeating upwards."""
    svg = Svg(128, 256)
    svg.rrect(8, 0, 112, 256, 0, fill=svg.lin([(0, "#ff5a7a", 0.0), (0.5, "#ff5a7a", 0.35), (1, "#ff5a7a", 0.0)], 0, 0, 1, 0))
    for i in range(-1, 9):
        y = i * 32
        svg.poly([(24, y), (40, y), (104, y + 32), (88, y + 32)], fill="#ffffff", op=0.35)
    for x in (14, 114):
        svg.rrect(x - 5, 0, 10, 256, 5, fill="#ffd0da", op=0.9)
    return svg


def flyer_bird(k):
    svg = Svg(96, 64)
    col, out = "#5a7ad8", "#1e2a5a"
    flap = (1, -1)[k]
    svg.path([("M", 40, 34), ("Q", 30, 34 - 26 * flap, 10, 30 - 22 * flap), ("Q", 28, 40, 44, 38), ("Z",)],
             fill=darken(col, 0.2), stroke=out, sw=3)
    svg.ellipse(48, 38, 22, 13, fill=svg.lin([(0, lighten(col, 0.2)), (1, col)]), stroke=out, sw=3)
    svg.poly([(26, 36), (12, 30), (14, 44)], fill=col, stroke=out, sw=3)
    svg.circle(68, 32, 11, fill=lighten(col, 0.15), stroke=out, sw=3)
    svg.poly([(77, 30), (90, 34), (77, 37)], fill="#ffc83a", stroke="#8a5a10", sw=2)
    svg.circle(71, 29, 2.8, fill="#1a1420")
    svg.ellipse(52, 43, 10, 5, fill="#ffffff", op=0.6)
    svg.path([("M", 52, 34), ("Q", 56, 34 - 28 * flap, 74, 26 - 24 * flap), ("Q", 64, 42, 50, 40), ("Z",)],
             fill=col, stroke=out, sw=3)
    return svg


def flyer_butterfly(k):
    svg = Svg(64, 64)
    open_ = k == 0
    w = 1.0 if open_ else 0.45
    col, col2, out = "#ff8ac8", "#ffd24a", "#7a1e5a"
    for (dy, r) in ((-10, 16), (10, 11)):
        svg.ellipse(32 - 4, 32 + dy, r * w, r, fill=svg.lin([(0, col2), (1, col)]), stroke=out, sw=2.5)
        svg.circle(32 - 4 - r * w * 0.3, 32 + dy, r * 0.3 * w + 1, fill="#ffffff", op=0.7)
    svg.ellipse(34, 32, 4, 14, fill="#4a2a3a")
    svg.line([(34, 18), (40, 8)], "#4a2a3a", 2)
    svg.line([(36, 19), (46, 12)], "#4a2a3a", 2)
    return svg


def flyer_cloud(k):
    svg = Svg(256, 128)
    s = (0.9, 1.0, 0.75)[k]
    rng = random.Random("cloud%d" % k)
    cloud(svg, 128 + rng.uniform(-10, 10), 74, s, "#ffffff", 0.95)
    svg.rrect(128 - 90 * s, 74 + 40 * s, 180 * s, 8, 4, fill="#d8e8f8", op=0.7)
    return svg
