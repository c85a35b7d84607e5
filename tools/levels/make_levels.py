#!/usr/bin/env python3
"""Builds the level scenes "1" to "4" and "BossLV" from the course descriptions below, so that the
geometry of floors, walls, boosters and art always agrees.

Each course runs along +x with up away from the floor. The lead animal's controller decides the
sizes: top run speed 5.75 units/s, a jump rises about 3.9 units and carries about 5.6 units forward,
a sprint or a side booster runs at 13.75 units/s for 0.5 s, and the lead animal is 1.2 x 1.3 units.
Everything stays within 20 units of y = 0, where the controller's fall-out rule begins, and the
world origin lies just above the first floor, where a fallen lead animal comes back.

Usage: make_levels.py [--check]
Writes content/Scenes/{1,2,3,4,BossLV}.json (with the enemies' navigation graphs, whose shape
navigation.py gives) and the pilot routes that the level tests drive along
(tests/game/world/level_routes.json). With --check nothing is written; the exit code tells whether
the files are up to date. The upside-down twins come from make_opposite.py.
"""

import os
import sys

import navigation
from scene_json import ROOT, dumps, scene_path, write_or_check

sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
sys.dont_write_bytecode = True
from world import layer_edges  # noqa: E402

ROUTES = os.path.join(ROOT, "tests", "game", "world", "level_routes.json")

# Art scale of the manifest: 128 pixels a unit.
PX = 1.0 / 128
GROUND_TOP_SURFACE = 30 * PX   # the grass line lies this far below the top of GroundTop
PLATFORM_SURFACE = 8 * PX      # and this far below the top of a platform piece

# Solids: a floor/ceiling body with wall strips on its sides. The lead animal's controller moves it
# by setting its position, so in one physics step it sinks into what it runs into by its step of
# motion (up to 0.275 units at a sprint) before the physics pushes it out. A side must therefore
# touch only a wall: the strips stand flush with the block's art and reach this far in, and the floor
# body starts behind them; a floor's side touched while rising stops the jump in every step. A top
# must touch only a floor: the strips stop this far below it (a landing sinks up to 0.4 units at the
# top falling speed), and as far above the bottom, where a head bumps a ceiling. Thin blocks keep
# a short strip in the middle.
WALL_COVER = 0.3
WALL_DEPTH = 0.45
WALL_GAP = 0.45
WALL_GAP_THIN = 0.1
WALL_SHORTEST = 0.25
PLATFORM_THICKNESS = 0.45
# Every ground reaches down to the same depth, so that where two grounds meet, the taller one's side
# is the lower one's all the way down, and the sides of a pit run unbroken to its bottom.
GROUND_BOTTOM = -19.5

# The lead animal's collider is this tall, over its centre; the camera starts this far to the right
# of and above the lead animal standing at its first start point.
LEAD_HALF_HEIGHT = 0.65
CAMERA_LEAD = (2.0, 0.95)

# Where the pilot of the level tests acts, relative to the feature (centre of the lead animal, in
# the level's x): a jump over a gap leaves just before its edge, a jump up a step or a pillar of up
# to 3 units leaves this far before its face.
GAP_JUMP = (-1.1, -0.5)
STEP_JUMP = (-2.9, -2.3)
PAD_JUMP = (-1.3, -0.8)

# An upward booster is a pad this wide and tall, floating this high above its floor: out of reach of
# a lead animal walking under it, entered a moment after a jump from below.
UP_PAD = (1.2, 1.0)
UP_PAD_HEIGHT = 3.4

KIND_FLOOR, KIND_WALL, KIND_SIDE_BOOST, KIND_UP_BOOST = 0, 1, 2, 3

# Gaps between floors darken from this far below the lower rim.
CHASM_BELOW = 1.0
CHASM_TINT = [0.3, 0.28, 0.32, 1]

# The end walls reach this far out, so that at the widest screen (22:9, 14.7 units either side of
# the camera) the camera, which stays within 2 units of the lead animal, never shows past them.
END_WALL = 18
END_TOP = 19.5
# Each scenery layer hangs a plain skirt of its edge colour this far under (and over, where its top
# row is flat) itself, for every height the camera reaches.
SKIRT = 24

# Depths of the scenery layers. The registry of layers keeps a layer of depth 50 fixed in the world;
# deeper ones follow the camera, the deepest (the sky) almost fully.
LAYERS = [("Sky", 100, -100), ("Far", 90, -90), ("Mid", 75, -80), ("Near", 60, -70)]


def rgba(hex_colour):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [1]


def obj(name, position, components=None, children=None, **header):
    o = {"name": name}
    for key in ("tag", "layer", "active"):
        if key in header:
            o[key] = header[key]
    o["position"] = [position[0], position[1], position[2] if len(position) > 2 else 0]
    for key in ("rotation", "scale"):
        if key in header:
            o[key] = header[key]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def sprite(path, size, pivot, sort_key, tile=None, **extra):
    c = {"type": "SpriteRenderer", "sprite": path, "size": list(size), "pivot": list(pivot), "sort_key": sort_key,
         "plane": "xy"}
    if tile:
        c["tile_size"] = list(tile)
    c.update(extra)
    return c


def box(size, trigger=False, offset=None):
    c = {"type": "BoxCollider", "size": list(size)}
    if offset:
        c["offset"] = list(offset)
    if trigger:
        c["is_trigger"] = True
    else:
        c["friction"] = 0
    return c


class Course:
    """One level under construction: solids, triggers, markers, scenery and the pilot's route."""

    def __init__(self, name, theme, length, clear_color):
        self.name = name
        self.theme = theme
        self.length = length
        self.clear_color = clear_color
        self.objects = []
        self.counts = {}
        self.markers = []
        self.actions = []
        self.portals = []
        self.starts = []
        self.grounds = []
        self.finish = length - 3
        self.solids = []
        self.spawn = None

    def unique(self, base):
        n = self.counts.get(base, 0) + 1
        self.counts[base] = n
        return "%s_%02d" % (base, n)

    # Solids.

    def block(self, base, x0, x1, y0, y1, art, walls="LR"):
        w, h = x1 - x0, y1 - y0
        self.solids.append((x0, x1, y0, y1, base))
        gap = max(WALL_GAP_THIN, min(WALL_GAP, (h - WALL_SHORTEST) / 2))
        children = []
        for side in walls:
            sx = -w / 2 + WALL_DEPTH / 2 if side == "L" else w / 2 - WALL_DEPTH / 2
            children.append(obj("Wall" + side, (sx, 0),
                                [box((WALL_DEPTH, h - 2 * gap)), {"type": "TCollision", "m_墙体类型": KIND_WALL}],
                                layer="Obstacles"))
        children.extend(art(w, h))
        left = WALL_COVER if "L" in walls else 0
        right = WALL_COVER if "R" in walls else 0
        floor = box((w - left - right, h), offset=((left - right) / 2, 0) if left != right else None)
        self.objects.append(obj(self.unique(base), ((x0 + x1) / 2, (y0 + y1) / 2),
                                [floor, {"type": "TCollision", "m_墙体类型": KIND_FLOOR}], children,
                                layer="Obstacles"))

    def ground_art(self, w, h):
        t = "Image/World/%s/" % self.theme
        top = 1.0
        return [obj("Top", (0, h / 2 + GROUND_TOP_SURFACE), [sprite(t + "GroundTop", (w, top), (0.5, 1), 2, (1, 0))]),
                obj("Fill", (0, h / 2 + GROUND_TOP_SURFACE - top + 0.02),
                    [sprite(t + "GroundFill", (w, h - top + GROUND_TOP_SURFACE), (0.5, 1), 1, (2, 2))])]

    def wall_art(self, w, h):
        return [obj("Art", (0, 0), [sprite("Image/World/%s/Wall" % self.theme, (w, h), (0.5, 0.5), 1, (1, 1))])]

    def platform_art(self, w, h):
        t = "Image/World/%s/Platform_" % self.theme
        y = h / 2 + PLATFORM_SURFACE
        mid = w - 2
        parts = [obj("Left", (-w / 2 + 0.5, y), [sprite(t + "Left", (1, 0.5), (0.5, 1), 2)]),
                 obj("Right", (w / 2 - 0.5, y), [sprite(t + "Right", (1, 0.5), (0.5, 1), 2)])]
        if mid > 0:
            parts.insert(1, obj("Mid", (0, y), [sprite(t + "Mid", (mid, 0.5), (0.5, 1), 2, (1, 0))]))
        return parts

    def ground(self, x0, x1, top, walls="LR", bottom=GROUND_BOTTOM):
        """A floor from x0 to x1 whose walking surface is at `top`, solid down to `bottom`."""
        self.grounds.append((x0, x1, top, bottom))
        self.block("Ground", x0, x1, bottom, top, self.ground_art, walls)

    def platform(self, x0, x1, top):
        self.block("Platform", x0, x1, top - PLATFORM_THICKNESS, top, self.platform_art)

    def ceiling(self, x0, x1, bottom, top):
        self.block("Ceiling", x0, x1, bottom, top, self.wall_art)

    def pillar(self, x0, x1, base, top):
        """A wall standing on a floor; its top is a floor of its own."""
        self.block("Pillar", x0, x1, base - 0.5, top, self.wall_art)

    def end_walls(self, x0=-7, x1=None):
        x1 = self.length if x1 is None else x1
        self.block("Boundary", x0 - END_WALL, x0, GROUND_BOTTOM, END_TOP, self.end_wall_art, walls="R")
        self.block("Boundary", x1, x1 + END_WALL, GROUND_BOTTOM, END_TOP, self.end_wall_art, walls="L")

    def end_wall_art(self, w, h):
        return [obj("Art", (0, 0), [sprite("Image/World/%s/Wall" % self.theme, (w, h), (0.5, 0.5), 1, (2, 2))])]

    # Triggers.

    def trigger(self, base, x, base_y, size, fields, art):
        self.objects.append(obj(self.unique(base), (x, base_y + size[1] / 2),
                                [box(size, trigger=True), dict({"type": "TTrigger"}, **fields)],
                                [obj("Art", (0, -size[1] / 2), [art])]))

    def sprint_block(self, x0, x1, base_y, height=4.0):
        w = x1 - x0
        self.objects.append(obj(self.unique("SprintBlock"), ((x0 + x1) / 2, base_y + height / 2),
                                [box((w, height), trigger=True), {"type": "TTrigger", "m_墙体类型": KIND_WALL}],
                                [obj("Art", (0, 0), [sprite("Image/World/SprintBlock", (w, height), (0.5, 0.5), -20,
                                                            (1, 2), color=[1, 1, 1, 0.55])])]))

    def side_booster(self, x, base_y, direction=1):
        art = sprite("Image/World/Booster_Side", (1, 0.5), (0.5, 0), 3, flip_x=direction < 0)
        self.trigger("SideBooster", x, base_y, (1, 1.5), {"m_墙体类型": KIND_SIDE_BOOST, "水平加速方向": direction}, art)

    def up_booster(self, x, base_y):
        """A pad floating above a floor: a jump from below runs into it and is thrown up again.

        A pad on the floor itself would throw nothing, since the floor holds the lead animal down in
        the same step in which it enters."""
        w, h = UP_PAD
        self.objects.append(obj(self.unique("UpBooster"), (x, base_y + UP_PAD_HEIGHT + h / 2),
                                [box((w, h), trigger=True), {"type": "TTrigger", "m_墙体类型": KIND_UP_BOOST}],
                                [obj("Art", (0, -h / 2), [sprite("Image/World/Booster_Up", (w, 0.6), (0.5, 0), 3)])]))

    def patrol(self, x0, x1, base_y):
        """Two route markers on one floor that send walkers to and fro between them."""
        a = obj(self.unique("Route"), (x0, base_y + 1.5), [box((1, 3), trigger=True)])
        b = obj(self.unique("Route"), (x1, base_y + 1.5), [box((1, 3), trigger=True)])
        a["components"].append({"type": "PosTarget", "NextPos": b["name"]})
        b["components"].append({"type": "PosTarget", "NextPos": a["name"]})
        self.markers.extend([a, b])

    def spawner(self, first, second, boss=False):
        """Where enemies appear (`first`, a point above a floor) and the point each new one makes for
        first (`second`); in the boss level the first to appear is the boss."""
        self.spawn = (first, second, boss)

    def portal(self, *spots):
        self.portals.extend((x, y + 1.5, 0) for x, y in spots)

    def start(self, *xs, y=0.0):
        self.starts.extend((x, y, 0) for x in xs)

    # The pilot's route.

    def act(self, what, x0, x1):
        self.actions.append({"do": what, "from": round(x0, 4), "to": round(x1, 4)})

    def jump_gap(self, edge):
        self.act("jump", edge + GAP_JUMP[0], edge + GAP_JUMP[1])

    def jump_up(self, face):
        self.act("jump", face + STEP_JUMP[0], face + STEP_JUMP[1])

    def boosted_climb(self, pad_x, face):
        """A ledge too high for a jump: jump into the floating pad before it; a jump handed back by the
        ledge's wall, if the climb brushes it, is used near the top."""
        self.act("jump", pad_x + PAD_JUMP[0], pad_x + PAD_JUMP[1])
        self.act("boost_jump", pad_x, face)

    def sprint_gap(self, edge):
        self.act("sprint", edge - 2.9, edge - 2.3)
        self.act("jump", edge - 1.6, edge - 0.8)

    # Scenery.

    def chasms(self):
        """Darkness at the bottom of every gap between floors, in front of the far scenery."""
        grounds = sorted(self.grounds)
        for (a0, a1, atop, abot), (b0, b1, btop, bbot) in zip(grounds, grounds[1:]):
            if b0 - a1 < 0.01:
                continue
            top = min(atop, btop) - CHASM_BELOW
            bottom = min(abot, bbot)
            self.objects.append(obj(self.unique("Chasm"), ((a1 + b0) / 2, top),
                                    [sprite("Image/World/%s/GroundFill" % self.theme, (b0 - a1 + 0.2, top - bottom),
                                            (0.5, 1), -65, (2, 2), color=CHASM_TINT)]))

    def layers(self, theme=None):
        theme = theme or self.theme
        width = self.length + 130
        centre = self.length / 2
        sizes = {"Sky": (width, 20, -6), "Far": (width, 8, -0.6), "Mid": (width, 8, -1.6), "Near": (width, 4, -1.4)}
        self.layer_objects(theme, theme.lower(), sizes, centre)

    def layer_objects(self, art, edges, sizes, centre):
        edge = layer_edges(edges)
        for name, depth, sort_key in LAYERS:
            if name not in sizes:
                continue
            w, h, y = sizes[name]
            below, above = edge[name]
            skirts = [obj("Below", (0, 0.05), [sprite("", (w, SKIRT), (0.5, 1), sort_key - 1, color=rgba(below))])]
            if above:
                skirts.append(obj("Above", (0, h - 0.05), [sprite("", (w, SKIRT), (0.5, 0), sort_key - 1,
                                                                   color=rgba(above))]))
            self.objects.append(obj("Layer_" + name, (centre, y),
                                    [sprite("Image/World/%s/%s" % (art, name), (w, h), (0.5, 0), sort_key, (16, 0)),
                                     {"type": "TRay", "Depth": depth}], skirts))

    def flyer(self, kind, x, y, speed):
        flip = speed[0] < 0
        if kind in ("Bird", "Butterfly"):
            size = (0.75, 0.5) if kind == "Bird" else (0.5, 0.5)
            comps = [sprite("Image/World/Flyers/%s_1" % kind, size, (0.5, 0.5), -60, flip_x=flip),
                     {"type": "Animator", "entry": "Fly",
                      "states": [{"name": "Fly", "frames": {"pattern": "Image/World/Flyers/%s_{i}" % kind, "count": 2,
                                                            "first": 1}, "length": 0.34, "loop": True}]}]
            label = 0
        else:
            comps = [sprite("Image/World/Flyers/" + kind, (2.5, 1.25), (0.5, 0.5), -95, color=[1, 1, 1, 0.85])]
            label = 1
        comps.append({"type": "Flyer", "flyerType": label, "Speed": list(speed)})
        self.objects.append(obj(self.unique("Flyer"), (x, y), comps))

    # The finished scene.

    def scene(self):
        self.chasms()
        objects = []
        # The camera starts where it stays once the lead animal has landed at its first start point
        # (the start points and the origin, where a fall ends, share one floor): within its band
        # sideways and its slack upwards, so that it does not ease, nor the layers with it, while the
        # lead animal drops onto the floor at the start and after every fall.
        sx, sy = self.starts[0][0], self.start_floor() + LEAD_HALF_HEIGHT
        objects.append(obj("Main Camera", (sx + CAMERA_LEAD[0], sy + CAMERA_LEAD[1], -10),
                           [{"type": "Camera", "size": 6, "clear_color": self.clear_color},
                            {"type": "CameraManager"}, {"type": "CameraEffect"}], tag="MainCamera"))
        objects.append(obj("PlayerStart", self.starts[0], [{"type": "Playstart", "Position": [list(p) for p in self.starts]}]))
        if self.portals:
            objects.append(obj("BossPortal", self.portals[0],
                               [box((1.6, 3), trigger=True), {"type": "TTransfer", "Position": [list(p) for p in self.portals]}],
                               [obj("Art", (0, -1.5), [sprite("Image/World/BossPortal", (2, 3), (0.5, 0), -10)])]))
        if self.spawn:
            (fx, fy), (sx, sy), boss = self.spawn
            objects.append(obj("EnemySpawner", (fx, fy),
                               [{"type": "MadeEnemy", "First": "EnemySpawner/First", "Second": "EnemySpawner/Second",
                                 "BossLevel": boss}],
                               [obj("First", (0, 0)), obj("Second", (sx - fx, sy - fy))]))
        objects.extend(self.markers)
        objects.append(self.navigation())
        objects.extend(self.objects)
        return {"name": self.name, "objects": objects}

    def start_floor(self):
        x = self.starts[0][0]
        return max(top for x0, x1, top, bottom in self.grounds if x0 <= x <= x1)

    def route(self):
        return {"finish": self.finish, "actions": self.actions}

    def navigation(self):
        """The enemies' graphs between the boundary walls."""
        walls = [s for s in self.solids if s[4] == "Boundary"]
        x_min = max(s[1] for s in walls if s[0] < 0)
        x_max = min(s[0] for s in walls if s[0] > 0)
        return obj("Navigation", (0, 0), [navigation.component(self.solids, x_min, x_max)])


# The four levels, each a course along +x. Floor heights are walking surfaces; the first floor
# lies at -0.7 so that the origin (a fallen lead animal's way back) stands just above it.

def level_1():
    c = Course("1", "Meadow", 94, [0.557, 0.82, 0.949, 1])
    c.start(0, 2, 4)
    c.ground(-7, 14, -0.7, walls="R")
    c.jump_up(14)
    c.ground(14, 28, 0.8)
    c.spawner((25, 2.3), (17, 2.1))
    c.patrol(16, 26, 0.8)
    c.jump_gap(28)
    c.ground(31.5, 47, 0.8)
    c.platform(35, 39, 3.8)
    c.sprint_block(40.5, 45.5, 0.8)
    c.side_booster(46.5, 0.8)
    c.act("jump", 45.6, 46.5)
    c.ground(54, 67.5, 0.8)
    c.pillar(60, 61, 0.8, 2.8)
    c.jump_up(60)
    c.up_booster(65.3, 0.8)
    c.boosted_climb(65.3, 67.5)
    c.ground(67.5, 80, 5.8)
    c.patrol(69.5, 78, 5.8)
    # Thrown back, the runner lands on this same ledge: a setback to jump over, never a fall.
    c.side_booster(77.5, 5.8, direction=-1)
    c.ground(80, 94, 2.3, walls="")
    c.ceiling(86, 92, 5.1, 6.4)
    c.portal((75, 5.8), (84, 2.3), (91, 2.3))
    c.end_walls()
    c.layers()
    c.flyer("Cloud_1", 10, 9, (0.3, 0, 0))
    c.flyer("Cloud_2", 45, 10.5, (0.2, 0, 0))
    c.flyer("Cloud_3", 80, 9.5, (-0.25, 0, 0))
    c.flyer("Bird", 20, 6, (1.6, 0, 0))
    c.flyer("Bird", 70, 10, (-1.4, 0, 0))
    c.flyer("Butterfly", 34, 2, (0.5, 0, 0))
    return c


def level_2():
    c = Course("2", "Forest", 108, [0.62, 0.85, 0.77, 1])
    c.start(0, 2, 4)
    c.ground(-7, 12, -0.7, walls="R")
    c.jump_gap(12)
    c.ground(15.5, 28.5, -0.7)
    c.pillar(21.5, 22.5, -0.7, 1.8)
    c.jump_up(21.5)
    c.jump_up(28.5)
    c.ground(28.5, 40, 1.3)
    c.spawner((38, 2.8), (31, 2.6))
    c.patrol(30.5, 38.5, 1.3)
    c.platform(32, 36, 4.6)
    c.ground(40, 54, -1.2, walls="R")
    c.sprint_block(44, 50, -1.2)
    c.jump_gap(54)
    c.platform(57.5, 62, -0.2)
    c.act("jump", 60.9, 61.5)
    c.ground(65, 73, -1.2)
    c.up_booster(70.8, -1.2)
    c.boosted_climb(70.8, 73)
    c.ground(73, 82, 3.8)
    c.jump_gap(82)
    c.ground(85.5, 95, 3.8)
    c.ground(95, 108, 0.3, walls="")
    c.patrol(96.5, 106.5, 0.3)
    c.side_booster(99, 0.3)
    c.ceiling(101, 106, 3.1, 4.4)
    c.portal((78, 3.8), (91, 3.8), (104, 0.3))
    c.end_walls()
    c.layers()
    c.flyer("Bird", 12, 7, (1.5, 0, 0))
    c.flyer("Bird", 60, 9, (-1.2, 0, 0))
    c.flyer("Butterfly", 28, 3.5, (0.4, 0, 0))
    c.flyer("Butterfly", 90, 6, (-0.5, 0, 0))
    c.flyer("Cloud_2", 50, 11, (0.2, 0, 0))
    return c


def level_3():
    c = Course("3", "Cave", 100, [0.17, 0.14, 0.22, 1])
    c.start(0, 2, 4)
    c.ground(-7, 18, -0.7, walls="R")
    c.ceiling(3, 16, 2.1, 4.0)
    c.jump_gap(18)
    c.ground(21, 34, -0.7)
    c.spawner((32.5, 0.8), (23, 0.6))
    c.patrol(22.5, 32.5, -0.7)
    c.ceiling(22, 29, 2.1, 3.6)
    c.sprint_block(23, 28, -0.7, height=2.8)
    c.jump_up(34)
    c.ground(34, 47.5, 1.8)
    c.pillar(40.5, 41.5, 1.8, 4.3)
    c.jump_up(40.5)
    c.jump_gap(47.5)
    c.ground(51, 59, 1.8)
    c.up_booster(56.8, 1.8)
    c.boosted_climb(56.8, 59)
    c.ground(59, 70, 6.8)
    c.platform(63, 67, 10.2)
    c.ground(70, 85, 1.3, walls="R")
    c.patrol(72, 83, 1.3)
    c.ceiling(76, 82.5, 4.1, 5.4)
    c.side_booster(84.6, 1.3)
    c.act("jump", 83.7, 84.6)
    c.ground(92, 100, 1.3, walls="L")
    c.portal((66, 6.8), (80, 1.3), (96, 1.3))
    c.end_walls()
    c.layers()
    c.flyer("Bird", 30, 6, (1.2, 0, 0))
    c.flyer("Bird", 75, 9, (-1.0, 0, 0))
    c.flyer("Butterfly", 45, 4, (0.35, 0, 0))
    c.flyer("Butterfly", 88, 4.5, (-0.4, 0, 0))
    return c


def level_4():
    c = Course("4", "Snowy", 112, [0.81, 0.9, 0.96, 1])
    c.start(0, 2, 4)
    c.ground(-7, 14, -0.7, walls="R")
    c.sprint_block(6, 11, -0.7)
    c.jump_gap(14)
    c.ground(17.5, 30, -0.7)
    c.spawner((28.5, 0.8), (19.5, 0.6))
    c.patrol(19.5, 28.5, -0.7)
    c.platform(22, 26, 2.3)
    c.jump_up(30)
    c.ground(30, 48, 1.3)
    c.pillar(37, 38, 1.3, 3.8)
    c.jump_up(37)
    c.sprint_gap(48)
    c.ground(54.5, 64, 1.3)
    c.up_booster(61.8, 1.3)
    c.boosted_climb(61.8, 64)
    c.ground(64, 78, 6.3)
    c.patrol(66, 76, 6.3)
    c.side_booster(75.5, 6.3, direction=-1)
    c.jump_gap(78)
    c.ground(81.5, 92, 6.3)
    c.ground(92, 112, 0.8, walls="")
    c.ceiling(98, 106, 3.6, 5.0)
    c.side_booster(107.5, 0.8)
    c.portal((72, 6.3), (102, 0.8), (109, 0.8))
    c.end_walls()
    c.layers()
    c.flyer("Cloud_1", 15, 10, (0.3, 0, 0))
    c.flyer("Cloud_3", 60, 12, (-0.2, 0, 0))
    c.flyer("Cloud_2", 100, 9.5, (0.25, 0, 0))
    c.flyer("Bird", 40, 8, (1.8, 0, 0))
    c.flyer("Bird", 95, 7, (-1.5, 0, 0))
    return c


def boss_arena():
    """The boss level: a walled arena with two side platforms and a high one in the middle."""
    c = Course("BossLV", "Meadow", 14, [0.23, 0.18, 0.29, 1])
    c.start(-10, -8, -6)
    c.ground(-14, 14, -0.7, walls="")
    c.end_walls(-14, 14)
    c.spawner((10, 0.8), (0, 0.6), boss=True)
    c.patrol(-12, 12, -0.7)
    c.platform(-10, -5, 2.6)
    c.platform(5, 10, 2.6)
    c.platform(-2.5, 2.5, 5.6)
    width = 120
    sizes = {"Sky": (width, 20, -6), "Far": (width, 8, -0.6), "Mid": (width, 8, -1.6)}
    c.layer_objects("BossArena", "boss", sizes, 0)
    c.finish = 12
    return c


def main(argv):
    check = "--check" in argv
    courses = [level_1(), level_2(), level_3(), level_4(), boss_arena()]
    stale = []
    for c in courses:
        if not write_or_check(scene_path(c.name), dumps(c.scene()), check):
            stale.append(scene_path(c.name))
    routes = {c.name: c.route() for c in courses if c.actions}
    if not write_or_check(ROUTES, dumps(routes), check):
        stale.append(ROUTES)
    if check and stale:
        print("out of date (run tools/levels/make_levels.py):\n  " + "\n  ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
