"""The navigation graphs of a level, the fields of its NavigationGraph component:

    "Walk": {"nodes": [[x, y], ...],
             "links": [{"from": i, "to": j, "kind": "Walk" | "Jump" | "Drop", "two_way": bool}, ...],
             "snap": S}
    "Fly":  {"origin": [x, y], "cell": C, "rows": ["..##..", ...], "snap": S}

Walkers get points along every floor they can stand on, walked between along the floor, with jump
and drop links from the end of one floor to the next. Flyers get a grid of square cells over the
whole level, rows[0] at the bottom starting at `origin` (the lower-left corner of its first cell),
one character per cell along +x: '.' open air, '#' solid (the solids grown by a flyer's half size, so
that routes through cell centres keep clear of walls).
"""

import math

# Walker points stand this far above the floor's surface (an enemy's middle), at most this far apart,
# and this far in from a floor's ends.
WALK_HEIGHT = 0.5
WALK_STEP = 2.0
WALK_INSET = 0.4
# A walker's jump reaches this far up and this far across; it drops from any height.
JUMP_UP = 3.5
JUMP_ACROSS = 4.5
# Flyer cells: their size, the clearance grown around solids, and how far the grid reaches above
# the highest floor and below the lowest.
CELL = 1.0
CLEARANCE = 0.4
ABOVE = 8.0
BELOW = 3.0
# Start and goal points farther than this from every open node get no route.
SNAP = 4.0
# Kinds of solid a walker stands on ("Ceiling" and "Boundary" tops are out of reach).
FLOORS = ("Ground", "Platform", "Pillar")


def _inside(x, y, solids, grow=0.0):
    return any(x0 - grow < x < x1 + grow and y0 - grow < y < y1 + grow for x0, x1, y0, y1, _ in solids)


def _segment_clear(a, b, solids):
    """Whether the straight line from a to b stays out of every solid (sampled every 0.25 units)."""
    n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 0.25))
    for k in range(1, n):
        t = k / n
        if _inside(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, solids):
            return False
    return True


def _hop_clear(a, b, solids):
    """Whether a walker gets from a to b by a hop: up first and then across when b is higher, across
    first and then down when it is lower, 0.3 units over the higher end."""
    top = max(a[1], b[1]) + 0.3
    corner = (a[0], top) if b[1] > a[1] else (b[0], top)
    return (_segment_clear(a, (a[0], top), solids) and _segment_clear((a[0], top), corner, solids)
            and _segment_clear(corner, (b[0], top), solids) and _segment_clear((b[0], top), b, solids))


def walker_graph(solids):
    """Points along the floors with their links, from the solids (x0, x1, y0, y1, kind)."""
    nodes, links, surfaces = [], [], []
    for x0, x1, y0, y1, kind in sorted(solids):
        if kind not in FLOORS:
            continue
        y = y1 + WALK_HEIGHT
        a, b = x0 + WALK_INSET, x1 - WALK_INSET
        if b < a:
            a = b = (x0 + x1) / 2
        count = max(1, int(math.ceil((b - a) / WALK_STEP)))
        xs = [a + (b - a) * k / count for k in range(count + 1)] if b > a else [a]
        ids = []
        for x in xs:
            if _inside(x, y, solids, grow=0.3):
                ids.append(None)  # a pillar stands here (its wall strips stand a little proud)
                continue
            ids.append(len(nodes))
            nodes.append((x, y))
        run = []
        for i in ids:
            if i is None:
                if run:
                    surfaces.append(run)
                run = []
            else:
                if run:
                    links.append((run[-1], i, "Walk", True))
                run.append(i)
        if run:
            surfaces.append(run)
    # From each end of a stretch of floor to the nearest point of every other stretch within reach.
    for s, stretch in enumerate(surfaces):
        for end, sign in ((stretch[0], -1), (stretch[-1], 1)):
            ex, ey = nodes[end]
            for t, other in enumerate(surfaces):
                if t == s:
                    continue
                best = None
                for j in other:
                    jx, jy = nodes[j]
                    dx = (jx - ex) * sign
                    if dx < -0.01 or dx > JUMP_ACROSS or jy - ey > JUMP_UP:
                        continue
                    if best is None or abs(jx - ex) < abs(nodes[best][0] - ex):
                        best = j
                if best is None:
                    continue
                target = nodes[best]
                rise = target[1] - ey
                if not _hop_clear((ex, ey), target, solids):
                    continue
                links.append((end, best, "Drop" if rise < -0.3 else "Jump", False))
                # a drop that is not too deep is jumped back up
                if -JUMP_UP <= rise < -0.3 and _hop_clear(target, (ex, ey), solids):
                    links.append((best, end, "Jump", False))
    # Keep each pair once: a jump and a drop between the same two points stay two one-way links.
    seen, unique = set(), []
    for a, b, kind, two_way in links:
        if (a, b) in seen:
            continue
        seen.add((a, b))
        unique.append((a, b, kind, two_way))
    return {
        "nodes": [[x, y] for x, y in nodes],
        "links": [{"from": a, "to": b, "kind": kind, "two_way": two_way} for a, b, kind, two_way in unique],
        "snap": SNAP,
    }


def flyer_grid(solids, x_min, x_max):
    """Open air cells over the level between x_min and x_max, from the solids (x0, x1, y0, y1, kind)."""
    floors = [y1 for x0, x1, y0, y1, kind in solids if kind in FLOORS]
    y_min = math.floor(min(floors) - BELOW)
    y_max = math.ceil(max(floors) + ABOVE)
    x0 = math.floor(x_min)
    cols = int(math.ceil((x_max - x0) / CELL))
    rows = int(math.ceil((y_max - y_min) / CELL))
    out = []
    for r in range(rows):
        cy = y_min + (r + 0.5) * CELL
        row = []
        for c in range(cols):
            cx = x0 + (c + 0.5) * CELL
            row.append("#" if _inside(cx, cy, solids, CLEARANCE + CELL / 2) else ".")
        out.append("".join(row))
    return {"origin": [x0, y_min], "cell": CELL, "rows": out, "snap": SNAP}


def component(solids, x_min, x_max):
    """The level's NavigationGraph."""
    return {"type": "NavigationGraph", "Walk": walker_graph(solids), "Fly": flyer_grid(solids, x_min, x_max)}


def turn(c):
    """Turns a NavigationGraph half a turn about the world z axis, as the upside-down twin is: every
    point (x, y) becomes (-x, -y), and the grid's rows and columns run the other way."""
    c["Walk"]["nodes"] = [[-x, -y] for x, y in c["Walk"]["nodes"]]
    rows, cell = c["Fly"]["rows"], c["Fly"]["cell"]
    ox, oy = c["Fly"]["origin"]
    c["Fly"]["origin"] = [-(ox + len(rows[0]) * cell), -(oy + len(rows) * cell)]
    c["Fly"]["rows"] = [row[::-1] for row in reversed(rows)]
