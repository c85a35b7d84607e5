"""Screen art: buttons, panels, rarity frames, bars, icons, toggles, slider parts, the title logo
and the home and loading backdrops. No text anywhere: every word on screen is drawn by the font.
"""

import math
import random

from svgkit import Svg, darken, fitted, lighten, star_pts
import world

WHITE = "#ffffff"
INK = "#3a2a3a"

# ---------------------------------------------------------------------------------------------
# Buttons


def candy_disc(svg, cx, cy, r, col):
    """A round candy button: darker rim underneath, glossy top."""
    svg.circle(cx, cy + r * 0.08, r, fill=darken(col, 0.42))
    svg.circle(cx, cy, r * 0.94, fill=svg.lin([(0, lighten(col, 0.28)), (1, darken(col, 0.08))]))
    svg.path([("M", cx - r * 0.72, cy - r * 0.12), ("Q", cx - r * 0.6, cy - r * 0.8, cx, cy - r * 0.84),
              ("Q", cx + r * 0.6, cy - r * 0.8, cx + r * 0.72, cy - r * 0.12),
              ("Q", cx, cy - r * 0.42, cx - r * 0.72, cy - r * 0.12), ("Z",)], fill=WHITE, op=0.3)


def candy_pill(svg, x, y, w, h, col):
    r = h / 2.0
    svg.rrect(x, y + h * 0.07, w, h, r, fill=darken(col, 0.42))
    svg.rrect(x + 3, y + 2, w - 6, h - 6, r - 3, fill=svg.lin([(0, lighten(col, 0.28)), (1, darken(col, 0.08))]))
    svg.rrect(x + r * 0.6, y + h * 0.12, w - r * 1.2, h * 0.28, h * 0.14, fill=WHITE, op=0.3)


def glyph_shadow(svg, fn):
    """Draws a white glyph with a soft dark copy under it, so it reads on any colour."""
    with svg.translate(0, 5):
        fn(svg, "#000000", 0.22)
    fn(svg, WHITE, 1.0)


def g_arrow(direction):
    def f(svg, col, op):
        with svg.rotate(0 if direction > 0 else 180, 80, 80):
            svg.path([("M", 118, 80), ("L", 72, 40), ("L", 72, 62), ("L", 44, 62), ("L", 44, 98), ("L", 72, 98),
                      ("L", 72, 120), ("Z",)], fill=col, op=op, stroke=col, sw=8)
    return f


def g_jump(svg, col, op):
    svg.path([("M", 80, 34), ("L", 118, 76), ("L", 94, 76), ("L", 94, 104), ("L", 66, 104), ("L", 66, 76),
              ("L", 42, 76), ("Z",)], fill=col, op=op, stroke=col, sw=8)
    svg.line([(54, 122), (106, 122)], col, 10, op=op)


def g_sprint(svg, col, op):
    for dx in (0, 34):
        svg.path([("M", 48 + dx, 46), ("L", 82 + dx, 80), ("L", 48 + dx, 114)], fill="none", stroke=col, sw=16, op=op)


def g_fire(svg, col, op):
    svg.poly(star_pts(86, 80, 36, 16, 8, rot=0), fill=col, op=op)
    svg.circle(86, 80, 12, fill=col, op=op)
    svg.line([(30, 80), (56, 80)], col, 10, op=op)
    svg.line([(36, 58), (54, 66)], col, 8, op=op)
    svg.line([(36, 102), (54, 94)], col, 8, op=op)


def g_skill(svg, col, op):
    svg.circle(80, 80, 46, fill="none", stroke=col, sw=8, op=op)
    svg.poly(star_pts(80, 82, 28, 12, 4), fill=col, op=op)


def g_pause(svg, col, op):
    svg.rrect(52, 44, 20, 72, 6, fill=col, op=op)
    svg.rrect(88, 44, 20, 72, 6, fill=col, op=op)


def g_boss(svg, col, op):
    svg.path([("M", 46, 58), ("L", 36, 30), ("L", 60, 48), ("Z",)], fill=col, op=op)
    svg.path([("M", 114, 58), ("L", 124, 30), ("L", 100, 48), ("Z",)], fill=col, op=op)
    svg.path([("M", 44, 80), ("C", 44, 40, 116, 40, 116, 80), ("C", 116, 94, 106, 100, 104, 106), ("L", 104, 120),
              ("L", 56, 120), ("L", 56, 106), ("C", 54, 100, 44, 94, 44, 80), ("Z",)], fill=col, op=op)
    if col == WHITE:
        svg.ellipse(64, 82, 10, 11, fill="#7a2a4a")
        svg.ellipse(96, 82, 10, 11, fill="#7a2a4a")
        svg.path([("M", 80, 94), ("L", 75, 104), ("L", 85, 104), ("Z",)], fill="#7a2a4a")


def g_home(svg, col, op):
    svg.path([("M", 80, 36), ("L", 124, 76), ("L", 110, 76), ("L", 110, 120), ("L", 50, 120), ("L", 50, 76),
              ("L", 36, 76), ("Z",)], fill=col, op=op, stroke=col, sw=6)
    if col == WHITE:
        svg.rrect(70, 92, 20, 28, 4, fill="#3a8ad8")


def g_close(svg, col, op):
    svg.line([(52, 52), (108, 108)], col, 18, op=op)
    svg.line([(108, 52), (52, 108)], col, 18, op=op)


def g_next(svg, col, op):
    svg.path([("M", 60, 42), ("L", 114, 80), ("L", 60, 118), ("Z",)], fill=col, op=op, stroke=col, sw=10)


def g_back(svg, col, op):
    svg.path([("M", 100, 112), ("Q", 122, 60, 70, 58)], fill="none", stroke=col, sw=14, op=op)
    svg.path([("M", 76, 34), ("L", 40, 58), ("L", 76, 82), ("Z",)], fill=col, op=op, stroke=col, sw=6)


def g_settings(svg, col, op):
    pts = []
    for i in range(32):
        a = math.radians(i * 11.25)
        r = 48 if (i % 4) in (0, 1) else 36
        pts.append((80 + r * math.cos(a), 80 + r * math.sin(a)))
    svg.poly(pts, fill=col, op=op, stroke=col, sw=4)
    svg.circle(80, 80, 15, fill="#6a6a8a" if col == WHITE else col, op=op)


def g_shop(svg, col, op):
    svg.path([("M", 40, 64), ("L", 120, 64), ("L", 110, 124), ("L", 50, 124), ("Z",)], fill=col, op=op,
             stroke=col, sw=6)
    svg.path([("M", 60, 64), ("C", 60, 30, 100, 30, 100, 64)], fill="none", stroke=col, sw=10, op=op)
    if col == WHITE:
        svg.poly(star_pts(80, 94, 16, 7, 5), fill="#ffb020")


def g_video(svg, col, op):
    svg.rrect(34, 50, 66, 60, 12, fill=col, op=op)
    svg.path([("M", 100, 72), ("L", 128, 54), ("L", 128, 106), ("L", 100, 88), ("Z",)], fill=col, op=op)
    if col == WHITE:
        svg.path([("M", 58, 64), ("L", 80, 80), ("L", 58, 96), ("Z",)], fill="#ff5a7a")


def g_play(svg, col, op):
    svg.path([("M", 62, 42), ("L", 118, 80), ("L", 62, 118), ("Z",)], fill=col, op=op, stroke=col, sw=12)


def g_help(svg, col, op):
    # A question mark: the hook, then the dot.
    svg.path([("M", 56, 64), ("C", 56, 30, 106, 30, 106, 62), ("C", 106, 84, 80, 84, 80, 100)], fill="none",
             stroke=col, sw=16, op=op)
    svg.circle(80, 122, 10, fill=col, op=op)


ROUND_BUTTONS = [
    ("Left", "#4aa8ff", g_arrow(-1)), ("Right", "#4aa8ff", g_arrow(1)),
    ("Jump", "#5ccf4a", g_jump), ("Sprint", "#ff9a2a", g_sprint), ("Fire", "#ff5a4a", g_fire),
    ("Skill", "#9a6aff", g_skill), ("Pause", "#6a8ab8", g_pause), ("Boss", "#d83a6a", g_boss),
    ("Home", "#3a8ad8", g_home), ("Close", "#ff5a6a", g_close), ("Next", "#5ccf4a", g_next),
    ("Back", "#6a8ab8", g_back), ("Settings", "#8a8aa8", g_settings), ("Shop", "#ffb020", g_shop),
    ("Video", "#ff6a9a", g_video), ("Play", "#5ccf4a", g_play), ("Help", "#3ab8a8", g_help),
]


def round_button(col, glyph):
    svg = Svg(160, 160)
    candy_disc(svg, 80, 76, 72, col)
    with svg.translate(0, -4):
        glyph_shadow(svg, glyph)
    return svg


def start_button():
    """The big start button: a wide green pill with a play mark on its left end."""
    svg = Svg(384, 160)
    candy_pill(svg, 8, 12, 368, 128, "#4cc83a")
    with svg.translate(-10, -4):
        with svg.scale(0.8, 0.8, 80, 80):
            glyph_shadow(svg, g_play)
    return svg


def wide_button(col):
    svg = Svg(384, 128)
    candy_pill(svg, 6, 6, 372, 108, col)
    return svg


# ---------------------------------------------------------------------------------------------
# Panels and frames


def panel(kind):
    svg = Svg(512, 512)
    if kind == "light":
        svg.rrect(4, 12, 504, 496, 56, fill="#c27a3a")
        svg.rrect(4, 4, 504, 496, 56, fill=svg.lin([(0, "#ffcf6a"), (1, "#f0a040")]))
        svg.rrect(28, 28, 456, 448, 38, fill=svg.lin([(0, "#fffaf0"), (1, "#fff0d8")]))
        svg.rrect(28, 28, 456, 448, 38, fill="none", stroke="#e8b070", sw=4)
        for (x, y) in ((16, 16), (496, 16), (16, 488), (496, 488)):
            svg.circle(x, y, 9, fill="#fff4c0", stroke="#c27a3a", sw=3)
    elif kind == "dark":
        svg.rrect(4, 4, 504, 504, 48, fill="#1e1a34", op=0.78)
        svg.rrect(4, 4, 504, 504, 48, fill="none", stroke="#ffffff", sw=4, op=0.35)
    elif kind == "blue":
        svg.rrect(4, 12, 504, 496, 56, fill="#1e4a8a")
        svg.rrect(4, 4, 504, 496, 56, fill=svg.lin([(0, "#7ac8ff"), (1, "#3a8ad8")]))
        svg.rrect(28, 28, 456, 448, 38, fill=svg.lin([(0, "#f0f8ff"), (1, "#d8ecff")]))
    return svg


def ribbon():
    """A title ribbon for the top of a panel, 512x128."""
    svg = Svg(512, 128)
    col = "#ff6a5a"
    for s in (-1, 1):
        cx = 256 + s * 210
        svg.poly([(cx - 40 * s, 40), (cx + 40 * s, 40), (cx + 12 * s, 78), (cx + 40 * s, 116), (cx - 40 * s, 116)],
                 fill=darken(col, 0.3))
    svg.rrect(40, 16, 432, 88, 20, fill=darken(col, 0.4))
    svg.rrect(40, 10, 432, 88, 20, fill=svg.lin([(0, lighten(col, 0.25)), (1, col)]))
    svg.rrect(64, 20, 384, 16, 8, fill=WHITE, op=0.3)
    return svg


RARITY = [("Grey", "#a8aeb8"), ("Green", "#4ac337"), ("Blue", "#269bff"), ("Purple", "#7432bf"),
          ("Orange", "#ff9a1a"), ("White", "#ffffff")]


def rarity_frame(col):
    """A round frame for an animal icon; the white one is for tinting by the game."""
    svg = Svg(256, 256)
    svg.circle(128, 128, 124, fill="none", stroke=darken(col, 0.35), sw=16)
    svg.circle(128, 128, 118, fill="none", stroke=col, sw=16)
    svg.circle(128, 128, 122, fill="none", stroke=lighten(col, 0.5), sw=3, op=0.9)
    svg.path([("M", 36, 74), ("Q", 74, 14, 150, 12)], fill="none", stroke=WHITE, sw=6, op=0.55)
    for a in (45, 135, 225, 315):
        x = 128 + 118 * math.cos(math.radians(a))
        y = 128 + 118 * math.sin(math.radians(a))
        svg.poly([(x, y - 13), (x + 10, y), (x, y + 13), (x - 10, y)], fill=lighten(col, 0.4),
                 stroke=darken(col, 0.4), sw=3)
    return svg


def cell():
    """A grid cell background (white, so the game can tint it with the rarity colour)."""
    svg = Svg(192, 192)
    svg.rrect(6, 12, 180, 174, 30, fill="#c8c8d0")
    svg.rrect(6, 6, 180, 174, 30, fill=svg.lin([(0, "#ffffff"), (1, "#e8e8f0")]))
    svg.rrect(18, 16, 156, 30, 15, fill=WHITE, op=0.6)
    return svg


def chosen_marker():
    svg = Svg(208, 208)
    svg.rrect(6, 6, 196, 196, 36, fill="none", stroke="#ffe14a", sw=12)
    svg.rrect(6, 6, 196, 196, 36, fill="none", stroke="#ffffff", sw=4, op=0.8)
    for (x, y) in ((18, 18), (190, 18), (18, 190), (190, 190)):
        svg.poly(star_pts(x, y, 16, 7, 4), fill="#ffffff")
    return svg


# ---------------------------------------------------------------------------------------------
# Bars


def bar_bg():
    svg = Svg(512, 48)
    svg.rrect(2, 4, 508, 42, 21, fill="#1e1a2a")
    svg.rrect(2, 2, 508, 40, 20, fill="#3a3450")
    svg.rrect(8, 8, 496, 28, 14, fill="#241e34")
    return svg


def bar_fill(top, bottom):
    svg = Svg(496, 28)
    svg.rrect(0, 0, 496, 28, 14, fill=svg.lin([(0, top), (1, bottom)]))
    svg.rrect(10, 4, 476, 8, 4, fill=WHITE, op=0.4)
    return svg


BAR_FILLS = [("Health", "#ff7a7a", "#d8243a"), ("Damage", "#fff2c8", "#ffc060"),
             ("Exp", "#8af0ff", "#2a9ae8"), ("Boss", "#d88aff", "#8a2ad8"), ("Progress", "#b8f78a", "#4ab83a")]


def boss_bar_frame():
    """The boss bar's frame with a horned skull at its left end, 640x112; the bar sits at x 96..608."""
    svg = Svg(640, 112)
    svg.rrect(72, 28, 560, 56, 28, fill="#2a0e22")
    svg.rrect(72, 28, 560, 56, 28, fill="none", stroke="#d8a040", sw=6)
    svg.circle(58, 56, 50, fill="#4a1a3a", stroke="#d8a040", sw=6)
    with svg.translate(-22, -24):
        glyph_shadow(svg, g_boss)
    return svg


def cooldown_mask():
    svg = Svg(160, 160)
    svg.circle(80, 76, 68, fill="#101020", op=0.62)
    return svg


# ---------------------------------------------------------------------------------------------
# Icons


def icon_diamond():
    svg = Svg(96, 96)
    top = [(20, 36), (34, 14), (62, 14), (76, 36)]
    svg.poly(top + [(48, 86)], fill="#1e6ab8")
    svg.poly([(24, 36), (36, 18), (60, 18), (72, 36), (48, 80)], fill=svg.lin([(0, "#bff4ff"), (1, "#2aa8f0")]))
    svg.poly([(24, 36), (72, 36), (48, 80)], fill="#4ac0ff")
    svg.poly([(36, 18), (48, 36), (60, 18)], fill="#e8fcff")
    svg.poly([(24, 36), (36, 18), (42, 36)], fill="#8ae0ff")
    svg.poly([(38, 40), (48, 74), (44, 40)], fill=WHITE, op=0.6)
    return svg


def icon_lock():
    svg = Svg(96, 96)
    svg.path([("M", 30, 44), ("L", 30, 32), ("C", 30, 8, 66, 8, 66, 32), ("L", 66, 44)], fill="none", stroke="#5a5a6a", sw=12)
    svg.path([("M", 30, 44), ("L", 30, 32), ("C", 30, 8, 66, 8, 66, 32), ("L", 66, 44)], fill="none", stroke="#b8b8c8", sw=6)
    svg.rrect(16, 40, 64, 48, 12, fill="#7a5a1a")
    svg.rrect(16, 38, 64, 46, 12, fill=svg.lin([(0, "#ffe070"), (1, "#f0a020")]))
    svg.circle(48, 58, 7, fill="#6a4010")
    svg.rrect(45, 60, 6, 14, 3, fill="#6a4010")
    return svg


def icon_check():
    svg = Svg(96, 96)
    svg.circle(48, 48, 42, fill="#2a8a2a")
    svg.circle(48, 46, 40, fill=svg.lin([(0, "#8af07a"), (1, "#3ab83a")]))
    svg.path([("M", 26, 48), ("L", 42, 64), ("L", 72, 30)], fill="none", stroke="#1e5a1e", sw=14)
    svg.path([("M", 26, 46), ("L", 42, 62), ("L", 72, 28)], fill="none", stroke=WHITE, sw=9)
    return svg


def icon_heart():
    svg = Svg(96, 96)
    import items
    with svg.translate(-16, -14):
        with svg.scale(0.875, 0.875, 64, 64):
            items.fx_heart(svg)
    return svg


def icon_star():
    svg = Svg(96, 96)
    svg.poly(star_pts(48, 52, 42, 19, 5), fill="#c07a00")
    svg.poly(star_pts(48, 49, 40, 18, 5), fill=svg.rad([(0, "#fff8c0"), (1, "#ffc020")]))
    return svg


def icon_music():
    svg = Svg(96, 96)
    svg.path([("M", 38, 70), ("L", 38, 20), ("L", 78, 12), ("L", 78, 62)], fill="none", stroke="#3a5a9a", sw=8)
    svg.ellipse(30, 72, 12, 9, rot=-20, fill="#3a5a9a")
    svg.ellipse(70, 64, 12, 9, rot=-20, fill="#3a5a9a")
    return svg


def icon_sound():
    svg = Svg(96, 96)
    svg.path([("M", 14, 38), ("L", 30, 38), ("L", 50, 20), ("L", 50, 76), ("L", 30, 58), ("L", 14, 58), ("Z",)],
             fill="#3a5a9a", stroke="#3a5a9a", sw=4)
    for r in (16, 30):
        svg.path([("M", 58, 48 - r), ("Q", 58 + r * 0.9, 48, 58, 48 + r)], fill="none", stroke="#3a5a9a", sw=7)
    return svg


def icon_flip():
    """The upside-down mode: two curved arrows chasing each other top to bottom."""
    svg = Svg(96, 96)
    col = "#8a4ad8"
    svg.path([("M", 26, 40), ("C", 26, 14, 70, 14, 70, 36)], fill="none", stroke=col, sw=9)
    svg.poly([(58, 34), (82, 34), (70, 50)], fill=col)
    svg.path([("M", 70, 56), ("C", 70, 82, 26, 82, 26, 60)], fill="none", stroke=col, sw=9)
    svg.poly([(14, 62), (38, 62), (26, 46)], fill=col)
    return svg


def icon_paw():
    svg = Svg(96, 96)
    col = "#ff8a5a"
    svg.ellipse(48, 62, 22, 18, fill=col)
    for (x, y) in ((22, 38), (38, 24), (58, 24), (74, 38)):
        svg.ellipse(x, y, 9, 11, fill=col)
    return svg


ICONS = [("Diamond", icon_diamond), ("Lock", icon_lock), ("Check", icon_check), ("Heart", icon_heart),
         ("Star", icon_star), ("Music", icon_music), ("Sound", icon_sound), ("Flip", icon_flip),
         ("Paw", icon_paw)]

# ---------------------------------------------------------------------------------------------
# Toggles and slider


def toggle_track(on):
    svg = Svg(160, 80)
    col = "#5ccf4a" if on else "#a8aab8"
    svg.rrect(4, 8, 152, 68, 34, fill=darken(col, 0.35))
    svg.rrect(4, 4, 152, 68, 34, fill=svg.lin([(0, darken(col, 0.1)), (1, lighten(col, 0.15))]))
    if on:
        svg.path([("M", 30, 38), ("L", 42, 50), ("L", 62, 26)], fill="none", stroke=WHITE, sw=8)
    else:
        svg.line([(104, 28), (124, 48)], WHITE, 7)
        svg.line([(124, 28), (104, 48)], WHITE, 7)
    return svg


def knob(size):
    svg = Svg(size, size)
    r = size / 2.0 - 4
    c = size / 2.0
    svg.circle(c, c + 3, r, fill="#8a8aa0")
    svg.circle(c, c, r, fill=svg.lin([(0, "#ffffff"), (1, "#e0e0ea")]))
    svg.circle(c - r * 0.3, c - r * 0.35, r * 0.3, fill=WHITE, op=0.8)
    return svg


def slider_track():
    svg = Svg(512, 40)
    svg.rrect(2, 6, 508, 32, 16, fill="#8a7a9a")
    svg.rrect(2, 4, 508, 30, 15, fill="#4a405a")
    return svg


def slider_fill():
    svg = Svg(512, 40)
    svg.rrect(2, 4, 508, 30, 15, fill=svg.lin([(0, "#ffd86a"), (1, "#ff9a2a")]))
    svg.rrect(16, 8, 480, 8, 4, fill=WHITE, op=0.4)
    return svg


# ---------------------------------------------------------------------------------------------
# Title logo: chunky letters made of thick rounded strokes


LETTERS = {
    "T": [[("M", 0, 0), ("L", 100, 0)], [("M", 50, 0), ("L", 50, 140)]],
    "A": [[("M", 0, 140), ("L", 50, 0), ("L", 100, 140)], [("M", 24, 90), ("L", 76, 90)]],
    "I": [[("M", 30, 0), ("L", 30, 140)]],
    "L": [[("M", 10, 0), ("L", 10, 140), ("L", 90, 140)]],
    "R": [[("M", 10, 140), ("L", 10, 0), ("L", 56, 0), ("C", 104, 0, 104, 76, 56, 76), ("L", 10, 76)],
          [("M", 52, 76), ("L", 96, 140)]],
    "U": [[("M", 8, 0), ("L", 8, 88), ("C", 8, 156, 94, 156, 94, 88), ("L", 94, 0)]],
    "N": [[("M", 6, 140), ("L", 6, 0), ("L", 94, 140), ("L", 94, 0)]],
}
WIDTHS = {"T": 100, "A": 100, "I": 60, "L": 90, "R": 100, "U": 102, "N": 100}


def _word(svg, word, x, y, col, tilt_seed):
    rng = random.Random(tilt_seed)
    pos = x
    for ch in word:
        a = rng.uniform(-7, 7)
        dy = rng.uniform(-8, 8)
        w = WIDTHS[ch]
        with svg.rotate(a, pos + w / 2, y + 70):
            for layer, (c, sw, off) in enumerate(((INK, 62, 8), (INK, 62, 0), (col, 40, 0),
                                                 (lighten(col, 0.55), 10, -8))):
                for stroke in LETTERS[ch]:
                    pts = [(cmd[0],) + tuple(v + (pos if i % 2 == 0 else y + dy + off) for i, v in enumerate(cmd[1:]))
                           if cmd[0] != "Z" else cmd for cmd in stroke]
                    if layer == 3:
                        pts = [(cmd[0],) + tuple(v + (-3 if i % 2 == 0 else 0) for i, v in enumerate(cmd[1:]))
                               for cmd in pts]
                    svg.path(pts, fill="none", stroke=c, sw=sw, op=0.55 if layer == 3 else 1.0)
        pos += w + 44
    return pos


def logo():
    return fitted(_logo, 1024, 512, 28)


def _logo(svg):
    # a fluffy fox tail sweeping under the words
    svg.path([("M", 80, 420), ("C", 240, 500, 700, 500, 960, 380), ("C", 900, 470, 600, 520, 300, 480),
              ("C", 200, 470, 120, 450, 80, 420), ("Z",)], fill=INK)
    svg.path([("M", 96, 414), ("C", 260, 480, 700, 480, 940, 384), ("C", 880, 452, 600, 500, 300, 464),
              ("C", 200, 454, 130, 438, 96, 414), ("Z",)], fill=svg.lin([(0, "#ffffff"), (0.3, "#ffb05a"), (1, "#ff7a2a")], 0, 0, 1, 0))
    _word(svg, "TAIL", 110, 70, "#ffb52a", "tail")
    _word(svg, "RUN", 300, 270, "#4ab8ff", "run")
    for (x, y, r) in ((60, 80, 26), (960, 120, 30), (900, 300, 18), (70, 300, 16)):
        svg.poly(star_pts(x, y, r, r * 0.45, 5), fill="#ffe14a", stroke=INK, sw=5)
    for (x, y, a) in ((760, 330, 20), (830, 250, 10)):
        with svg.rotate(a, x, y):
            svg.ellipse(x, y + 10, 22, 18, fill="#ff8a5a", stroke=INK, sw=4)
            for (dx, dy) in ((-20, -14), (-7, -26), (8, -26), (21, -14)):
                svg.ellipse(x + dx, y + dy, 7, 9, fill="#ff8a5a", stroke=INK, sw=3)


# ---------------------------------------------------------------------------------------------
# Backdrops (1920x1080)


def home_bg():
    svg = Svg(1920, 1080)
    rng = random.Random("home")
    svg.rrect(0, 0, 1920, 1080, 0, fill=svg.lin([(0, "#5ab8ff"), (1, "#dff4ff")]))
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 10)
        svg.poly([(960, 1240), (960 + 3000 * math.cos(a0), 1240 - 3000 * math.sin(a0)),
                  (960 + 3000 * math.cos(a1), 1240 - 3000 * math.sin(a1))], fill=WHITE, op=0.12)
    for i in range(5):
        world.cloud(svg, 150 + i * 420 + rng.uniform(-40, 40), rng.uniform(100, 360), rng.uniform(0.8, 1.3), WHITE, 0.9)
    f = world.periodic(1920, [(50, 2), (30, 5)], rng)
    world.ridge(svg, 1920, 1080, 720, f, "#a9dba5")
    for i in range(7):
        x = 140 + i * 280 + rng.uniform(-30, 30)
        world.round_tree(svg, x, 830 + rng.uniform(-10, 10), rng.uniform(1.0, 1.4), "#7cc46e", "#9a6a3a")
    g = world.periodic(1920, [(24, 3), (12, 8)], rng)
    world.ridge(svg, 1920, 1080, 860, g, svg.lin([(0, "#7ad25a"), (1, "#4aa83e")]))
    for _ in range(60):
        x = rng.uniform(20, 1900)
        world.flower(svg, x, 880 + g(x) + rng.uniform(0, 160), rng.choice(["#ffe066", "#ff9ec4", "#ffffff", "#b8a0ff"]))
    return svg


def loading_bg():
    """The loading cover: a warm gradient with rows of faint paw prints."""
    svg = Svg(1920, 1080)
    svg.rrect(0, 0, 1920, 1080, 0, fill=svg.lin([(0, "#ffb86a"), (1, "#ff7a8a")]))
    for row in range(7):
        for col in range(12):
            x = col * 170 + (85 if row % 2 else 0) + 40
            y = row * 160 + 60
            a = -20 if (row + col) % 2 else 15
            with svg.rotate(a, x, y):
                svg.ellipse(x, y + 12, 26, 21, fill=WHITE, op=0.16)
                for (dx, dy) in ((-24, -14), (-9, -28), (9, -28), (24, -14)):
                    svg.ellipse(x + dx, y + dy, 8, 10, fill=WHITE, op=0.16)
    return svg
