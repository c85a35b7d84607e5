"""Checks of the level scenes and their upside-down twins as the generators leave them.

For every twin: the world is the level turned upside down, gravity will point up when the game
plays it (it is loaded under the name the game flow turns gravity for, and its start points and
portal places hang under floors), and the camera's screen-right is the world direction in which the
right button moves the lead animal. The same camera check holds for the normal levels.
"""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import copy  # noqa: E402

import make_levels  # noqa: E402
import make_opposite  # noqa: E402
import navigation  # noqa: E402
from scene_json import q_euler, q_rotate, read_scene  # noqa: E402

LEVELS = ["1", "2", "3", "4"]
FLOOR, WALL, SIDE_BOOST, UP_BOOST = 0, 1, 2, 3
# The controller's fall-out height: beyond it the lead animal is put back at the origin.
OUT_OF_LEVEL = 20
# The lead animal's half height; start points hold its centre.
HALF_HEIGHT = 0.65


def comps(node, kind):
    return [c for c in node.get("components", []) if c.get("type") == kind]


def comp(node, kind):
    found = comps(node, kind)
    return found[0] if found else None


def rotation(node):
    return q_euler(node.get("rotation", [0, 0, 0]))


def boxes(scene, kind=None, trigger=False):
    """World rectangles (x0, y0, x1, y1) of the colliders of roots and their children, with the
    surface kind of the object's TCollision or TTrigger."""
    out = []

    def walk(node, origin, q):
        local = node.get("position", [0, 0, 0])
        p = local if origin is None else tuple(o + d for o, d in zip(origin, q_rotate(q, local)))
        q = rotation(node) if origin is None else q
        box = comp(node, "BoxCollider")
        marker = comp(node, "TTrigger" if trigger else "TCollision")
        if box and marker and bool(box.get("is_trigger", False)) == trigger:
            k = marker.get("m_墙体类型", 0)
            if kind is None or k == kind:
                w, h = box["size"]
                ox, oy = box.get("offset", (0, 0))
                cx, cy = (a + b for a, b in zip(p[:2], q_rotate(q, (ox, oy, 0))[:2]))
                # Only half turns happen in levels: the rectangle stays axis-aligned.
                hw, hh = (abs(c) for c in q_rotate(q, (w / 2, h / 2, 0))[:2])
                out.append((cx - hw, cy - hh, cx + hw, cy + hh))
        for child in node.get("children", []):
            walk(child, p, q)

    for root in scene["objects"]:
        walk(root, None, None)
    return out


def camera(scene):
    cams = [o for o in scene["objects"] if comp(o, "Camera")]
    assert len(cams) == 1, "one camera"
    return cams[0]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def hangs_under_floor(point, floors, dic):
    """Whether gravity of sign `dic` brings the lead animal from `point` down onto one of the floors."""
    for x0, y0, x1, y1 in floors:
        if not x0 <= point[0] <= x1:
            continue
        rim = y1 if dic > 0 else y0
        gap = dic * (point[1] - rim) - HALF_HEIGHT
        if -0.01 <= gap <= 3.0:
            return True
    return False


class Twins(unittest.TestCase):
    def setUp(self):
        self.fixed = make_opposite.max_depth()

    def test_the_twins_on_disk_are_what_the_tool_makes(self):
        self.assertEqual(make_opposite.main(["--check"]), 0, "run tools/levels/make_opposite.py")
        self.assertEqual(make_levels.main(["--check"]), 0, "run tools/levels/make_levels.py")

    def test_each_twin_is_its_level_turned_upside_down(self):
        for level in LEVELS:
            with self.subTest(level=level):
                normal, twin = read_scene(level), read_scene(level + "Opposite")
                self.assertEqual(twin["name"], level + "Opposite")
                self.assertEqual([o["name"] for o in normal["objects"]], [o["name"] for o in twin["objects"]])
                for a, b in zip(normal["objects"], twin["objects"]):
                    if comp(a, "Camera"):
                        continue
                    pa, pb = a.get("position"), b.get("position")
                    self.assertAlmostEqual(pb[0], -pa[0], places=4, msg=a["name"])
                    self.assertAlmostEqual(pb[1], -pa[1], places=4, msg=a["name"])
                    self.assertAlmostEqual(pb[2], pa[2], places=4, msg=a["name"])
                    up_a = q_rotate(rotation(a), (0, 1, 0))
                    up_b = q_rotate(rotation(b), (0, 1, 0))
                    self.assertAlmostEqual(up_b[0], -up_a[0], places=4)
                    self.assertAlmostEqual(up_b[1], -up_a[1], places=4)
                    self.assertEqual(a.get("children"), b.get("children"), "children keep their local transforms")
                # Every solid of the level is there, mirrored through the origin.
                mirrored = sorted((-x1, -y1, -x0, -y0) for x0, y0, x1, y1 in boxes(normal))
                for got, want in zip(sorted(boxes(twin)), mirrored):
                    for g, w in zip(got, want):
                        self.assertAlmostEqual(g, w, places=3)

    def test_gravity_points_up_in_a_twin_and_its_start_points_hang_under_floors(self):
        for level in LEVELS:
            with self.subTest(level=level):
                for name, dic in ((level, 1), (level + "Opposite", -1)):
                    scene = read_scene(name)
                    # The game flow turns gravity up for exactly the scenes named after a level plus
                    # "Opposite", after loading them (MainManager.NextLevel with the mode on).
                    self.assertEqual(name.endswith("Opposite"), dic < 0)
                    floors = boxes(scene, FLOOR)
                    start = [o for o in scene["objects"] if comp(o, "Playstart")]
                    self.assertEqual(len(start), 1)
                    points = comp(start[0], "Playstart")["Position"]
                    self.assertGreaterEqual(len(points), 2)
                    for p in points:
                        self.assertTrue(hangs_under_floor(p, floors, dic), "%s: start %s" % (name, p))
                    portal = [o for o in scene["objects"] if comp(o, "TTransfer")]
                    for p in comp(portal[0], "TTransfer")["Position"]:
                        foot = (p[0], p[1] - dic * (1.5 - HALF_HEIGHT))
                        self.assertTrue(hangs_under_floor(foot, floors, dic), "%s: portal %s" % (name, p))
                    self.assertTrue(hangs_under_floor((0, 0), floors, dic), "%s: the origin, where a fall ends" % name)

    def test_the_right_button_runs_towards_screen_right(self):
        for level in LEVELS:
            for name, dic in ((level, 1), (level + "Opposite", -1)):
                with self.subTest(scene=name):
                    cam = camera(read_scene(name))
                    self.assertEqual(cam.get("tag"), "MainCamera")
                    self.assertIsNotNone(comp(cam, "CameraManager"))
                    q = rotation(cam)
                    right, up, forward = (q_rotate(q, v) for v in ((1, 0, 0), (0, 1, 0), (0, 0, 1)))
                    # The right button sends code 1: Run(+1), Direction +1, which the controller
                    # multiplies by the gravity sign when it moves the lead animal.
                    run = (1 * dic, 0, 0)
                    self.assertAlmostEqual(dot(right, run), 1, places=4)
                    # The camera looks at the level's plane from the near side.
                    self.assertGreater(dot(forward, (0, 0, -cam["position"][2])), 0)
                    # Screen up is world up, so a twin, whose floors face down, is seen upside down.
                    self.assertAlmostEqual(dot(up, (0, 1, 0)), 1, places=4)
                    level_up = (0, dic, 0)
                    self.assertAlmostEqual(dot(up, level_up), dic, places=4)

    def test_world_directions_and_depths_are_turned_for_the_twin(self):
        for level in LEVELS:
            with self.subTest(level=level):
                normal, twin = read_scene(level), read_scene(level + "Opposite")
                for a, b in zip(normal["objects"], twin["objects"]):
                    t = comp(a, "TTrigger")
                    if t and t.get("m_墙体类型") == SIDE_BOOST:
                        # The booster hands the controller its direction times the gravity sign.
                        self.assertEqual(comp(b, "TTrigger")["水平加速方向"] * -1, t.get("水平加速方向", 1))
                    r = comp(a, "TRay")
                    if r:
                        self.assertAlmostEqual(comp(b, "TRay")["Depth"], 2 * self.fixed - r["Depth"])
                    f = comp(a, "Flyer")
                    if f:
                        self.assertEqual(comp(b, "Flyer")["Speed"], f["Speed"], "flyers turn with the gravity sign")

    def test_a_component_the_tool_does_not_know_stops_it(self):
        node = {"name": "Spawner", "components": [{"type": "SomethingNew", "Point": [1, 2, 0]}]}
        with self.assertRaises(SystemExit):
            make_opposite.turn_root(node, make_opposite.handlers(50))


class Levels(unittest.TestCase):
    def test_each_level_is_a_course_with_every_kind_of_feature(self):
        for level in LEVELS:
            with self.subTest(level=level):
                scene = read_scene(level)
                names = [o["name"] for o in scene["objects"]]
                self.assertEqual(len(names), len(set(names)), "root names are unique (references use them)")
                walls = boxes(scene, WALL)
                ends = [min(walls), max(walls, key=lambda b: b[2])]
                for b in ends:
                    self.assertGreater(b[3] - b[1], 20, "a tall wall at each end")
                length = ends[1][0] - ends[0][2]
                self.assertTrue(60 <= length <= 120, length)
                for x0, y0, x1, y1 in boxes(scene) + boxes(scene, trigger=True):
                    if y1 - y0 < 20:
                        self.assertLess(max(abs(y0), abs(y1)), OUT_OF_LEVEL)
                floors = boxes(scene, FLOOR)
                thin = [b for b in floors if b[3] - b[1] < 1]
                self.assertTrue(thin, "platforms")
                def kinds(k):
                    return [o for o in scene["objects"] if comp(o, "TTrigger") and comp(o, "TTrigger").get("m_墙体类型") == k]
                self.assertTrue(kinds(WALL), "sprint-blocking zones")
                self.assertTrue(kinds(SIDE_BOOST), "side boosters")
                self.assertTrue(kinds(UP_BOOST), "upward boosters")
                ceilings = [o for o in scene["objects"] if o["name"].startswith("Ceiling")]
                self.assertTrue(ceilings, "ceilings")
                portal = [o for o in scene["objects"] if comp(o, "TTransfer")]
                self.assertEqual(len(portal), 1)
                self.assertGreaterEqual(len(comp(portal[0], "TTransfer")["Position"]), 2)
                markers = [o for o in scene["objects"] if comp(o, "PosTarget")]
                self.assertGreaterEqual(len(markers), 3)
                for m in markers:
                    self.assertIn(comp(m, "PosTarget")["NextPos"], names)
                depths = sorted(comp(o, "TRay")["Depth"] for o in scene["objects"] if comp(o, "TRay"))
                self.assertGreaterEqual(len(set(depths)), 3, "layers at several depths")
                self.assertGreaterEqual(len([o for o in scene["objects"] if comp(o, "Flyer")]), 3)
                self.assertIsNone(comp(scene["objects"][0], "MainManager"), "levels hold no managers")
                for o in scene["objects"]:
                    for kind in ("MainManager", "PlayerManager", "RayManager", "FlyerManager", "UIManager"):
                        self.assertIsNone(comp(o, kind))

    def test_a_side_meets_a_wall_before_the_floor_behind_it(self):
        # Within one physics step the lead animal sinks up to 0.275 units into what it runs into; a
        # floor's side touched while rising would stop the jump. So just outside every floor side,
        # as deep as that, lies a wall or another solid, except near the top and bottom, where a
        # landing or a bumped head meets the floor's own face.
        reach = 0.28
        for name in LEVELS + [level + "Opposite" for level in LEVELS] + ["BossLV"]:
            with self.subTest(scene=name):
                scene = read_scene(name)
                floors, walls = boxes(scene, FLOOR), boxes(scene, WALL)
                ends = sorted(w for w in walls if w[3] - w[1] > 20)
                inside = (ends[0][2], ends[-1][0])

                def covered(x, y, own):
                    return any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in walls) or \
                        any(b is not own and b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in floors)

                for f in floors:
                    x0, y0, x1, y1 = f
                    gap = make_levels.WALL_GAP if y1 - y0 - 2 * make_levels.WALL_GAP >= make_levels.WALL_SHORTEST \
                        else make_levels.WALL_GAP_THIN
                    ys = [y0 + gap + 0.01 + (y1 - y0 - 2 * gap - 0.02) * k / 8 for k in range(9)]
                    for side, x in (("left", x0 - reach), ("right", x1 + reach)):
                        if not inside[0] < x < inside[1]:
                            continue
                        bare = [round(y, 2) for y in ys if not covered(x, y, f)]
                        self.assertFalse(bare, "%s side of the floor %s is bare at heights %s" % (side, f, bare))

    def test_a_backward_booster_throws_the_runner_onto_the_floor_it_stands_on(self):
        # A side booster runs at 13.75 units/s for 0.5 s. Thrown against the run, the lead animal
        # must land on the same floor (or against a solid) and not over the pit it has just crossed.
        throw = 13.75 * 0.5 + 1.0
        for name in LEVELS + ["BossLV"]:
            with self.subTest(scene=name):
                scene = read_scene(name)
                floors, walls = boxes(scene, FLOOR), boxes(scene, WALL)
                for o in scene["objects"]:
                    t = comp(o, "TTrigger")
                    if not t or t.get("m_墙体类型") != SIDE_BOOST:
                        continue
                    x, y = o["position"][:2]
                    d = t.get("水平加速方向", 1)
                    base = y - comp(o, "BoxCollider")["size"][1] / 2
                    under = [f for f in floors if f[0] <= x <= f[2] and abs(f[3] - base) < 0.05]
                    self.assertTrue(under, "%s stands on no floor" % o["name"])
                    if d > 0:
                        continue  # a forward booster carries the runner on, over gaps by design
                    x0 = under[0][0]
                    stopped = any(w[2] <= x and w[2] >= x - throw and w[1] <= base + 0.5 <= w[3] for w in walls)
                    self.assertTrue(x - throw >= x0 or stopped,
                                    "%s throws the runner %.1f units back, past the floor's end at %.1f"
                                    % (o["name"], throw, x0))

    def test_the_camera_never_shows_past_the_end_walls_or_the_scenery(self):
        # The camera stays within 2 units of the lead animal, so at most 2.6 units from an end
        # wall's inner face towards the middle; a 22:9 screen shows 6 * 22 / 9 units either side
        # of it, and every layer hangs skirts far enough for any height the camera reaches.
        half = 6 * 22 / 9
        for name in LEVELS + [level + "Opposite" for level in LEVELS] + ["BossLV"]:
            with self.subTest(scene=name):
                scene = read_scene(name)
                self.assertEqual(comp(camera(scene), "Camera")["size"], 6)
                solids = boxes(scene)
                walls = boxes(scene, WALL)
                left, right = min(walls), max(walls, key=lambda b: b[2])
                outer = (min(b[0] for b in solids), max(b[2] for b in solids))
                self.assertLessEqual(outer[0], left[2] + 0.6 + 2 - half - 1)
                self.assertGreaterEqual(outer[1], right[0] - 0.6 - 2 + half + 1)
                for o in scene["objects"]:
                    if comp(o, "TRay"):
                        sky = o["name"] == "Layer_Sky"
                        skirts = {c["name"] for c in o.get("children", [])}
                        self.assertIn("Below", skirts, o["name"])
                        if sky:
                            self.assertIn("Above", skirts)

    def test_the_boss_arena_has_a_start_a_camera_and_walls(self):
        scene = read_scene("BossLV")
        self.assertTrue([o for o in scene["objects"] if comp(o, "Playstart")])
        self.assertEqual(camera(scene).get("tag"), "MainCamera")
        self.assertFalse([o for o in scene["objects"] if comp(o, "TTransfer")], "no portal in the arena")
        tall = [b for b in boxes(scene, WALL) if b[3] - b[1] > 20]
        self.assertEqual(len(tall), 2)
        for p in comp([o for o in scene["objects"] if comp(o, "Playstart")][0], "Playstart")["Position"]:
            self.assertTrue(tall[0][2] < p[0] < tall[1][0] or tall[1][2] < p[0] < tall[0][0])
            self.assertTrue(hangs_under_floor(p, boxes(scene, FLOOR), 1))


def read_nav(name):
    """The NavigationGraph of a scene."""
    found = [comp(o, "NavigationGraph") for o in read_scene(name)["objects"] if comp(o, "NavigationGraph")]
    assert len(found) == 1, "one navigation graph"
    return found[0]


def inside_any(point, rects):
    return any(x0 < point[0] < x1 and y0 < point[1] < y1 for x0, y0, x1, y1 in rects)


def world_children(root):
    """World (x, y) of each child of a root object, by name."""
    q = rotation(root)
    p = root["position"]
    return {c["name"]: tuple(a + b for a, b in zip(p, q_rotate(q, c.get("position", [0, 0, 0]))))[:2]
            for c in root.get("children", [])}


class Enemies(unittest.TestCase):
    SCENES = [(name, dic) for level in LEVELS for name, dic in ((level, 1), (level + "Opposite", -1))] + [("BossLV", 1)]

    def test_each_scene_has_one_spawner_whose_points_hang_over_floors_in_open_air(self):
        for name, dic in self.SCENES:
            with self.subTest(scene=name):
                scene = read_scene(name)
                spawners = [o for o in scene["objects"] if comp(o, "MadeEnemy")]
                self.assertEqual(len(spawners), 1)
                made = comp(spawners[0], "MadeEnemy")
                self.assertEqual(made["BossLevel"], name == "BossLV", "the boss comes first in the arena only")
                points = world_children(spawners[0])
                floors = boxes(scene, FLOOR)
                for field in ("First", "Second"):
                    self.assertEqual(made[field], spawners[0]["name"] + "/" + field)
                    p = points[field]
                    self.assertFalse(inside_any(p, boxes(scene)), "%s in a solid" % field)
                    self.assertTrue(hangs_under_floor(p, floors, dic), "%s %s over a floor" % (field, p))
                # walkers patrol in pairs of markers that send them to each other
                markers = {o["name"]: comp(o, "PosTarget")["NextPos"] for o in scene["objects"] if comp(o, "PosTarget")}
                self.assertTrue(markers)
                for a, b in markers.items():
                    self.assertEqual(markers[b], a)

    def test_navigation_graphs_follow_the_floors_and_leave_solids_out(self):
        for name, dic in self.SCENES:
            with self.subTest(scene=name):
                scene, nav = read_scene(name), read_nav(name)
                floors, solids = boxes(scene, FLOOR), boxes(scene)
                nodes = nav["Walk"]["nodes"]
                self.assertGreater(len(nodes), 10)
                for p in nodes:
                    self.assertFalse(inside_any(p, solids), p)
                    # points stand at an enemy's middle, a little lower than the lead animal's
                    lifted = (p[0], p[1] + dic * (HALF_HEIGHT - navigation.WALK_HEIGHT))
                    self.assertTrue(hangs_under_floor(lifted, floors, dic), p)
                for link in nav["Walk"]["links"]:
                    self.assertIn(link["kind"], ("Walk", "Jump", "Drop"))
                    self.assertTrue(0 <= link["from"] < len(nodes) and 0 <= link["to"] < len(nodes))
                    self.assertNotEqual(link["from"], link["to"])
                grid = nav["Fly"]
                rows, cell = grid["rows"], grid["cell"]
                self.assertEqual(len({len(r) for r in rows}), 1, "a rectangular grid")
                open_cells = 0
                for r, row in enumerate(rows):
                    for c, ch in enumerate(row):
                        centre = (grid["origin"][0] + (c + 0.5) * cell, grid["origin"][1] + (r + 0.5) * cell)
                        if ch == ".":
                            open_cells += 1
                            self.assertFalse(inside_any(centre, solids), "open cell %s in a solid" % (centre,))
                self.assertGreater(open_cells, len(rows[0]) * 3)
                spawner = [o for o in scene["objects"] if comp(o, "MadeEnemy")][0]
                for field, p in world_children(spawner).items():
                    c = int((p[0] - grid["origin"][0]) // cell)
                    r = int((p[1] - grid["origin"][1]) // cell)
                    self.assertEqual(rows[r][c], ".", "%s in open air for flyers" % field)

    def test_a_twin_has_its_levels_graphs_turned(self):
        for level in LEVELS:
            with self.subTest(level=level):
                turned = copy.deepcopy(read_nav(level))
                navigation.turn(turned)
                self.assertEqual(read_nav(level + "Opposite"), turned)
                navigation.turn(turned)
                self.assertEqual(turned, read_nav(level), "two half turns are none")


if __name__ == "__main__":
    unittest.main()
