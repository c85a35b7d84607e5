"""A tiny SVG writer for the game's sprites.

Every shape is written as a plain <path> (or <rect>/<circle> where no transform applies) with its
coordinates already transformed, so the files need nothing beyond what nanosvg, the rasteriser
behind SDL2_image, draws reliably: paths, solid fills and strokes, opacity and linear/radial
gradients. Gradient coordinates are written as percentages, because nanosvg reads bare numbers in
bounding-box units as pixels.
"""

import math
import os

KAPPA = 0.5522847498  # control-point distance of a quarter circle drawn as one cubic Bézier


def fmt(v):
    """Formats a coordinate with one decimal, without trailing zeros or a negative zero."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


# ---------------------------------------------------------------------------------------------
# Colours


def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    """Blends colour a towards colour b by t (0 keeps a, 1 gives b)."""
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def outline_of(c):
    """The outline colour that goes with a fill: the fill, darkened and pulled towards a warm ink."""
    return mix(darken(c, 0.55), "#2b1a24", 0.35)


# ---------------------------------------------------------------------------------------------
# Affine transforms (SVG convention: x' = a x + c y + e, y' = b x + d y + f)


class Mat:
    __slots__ = ("a", "b", "c", "d", "e", "f")

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    def __mul__(self, o):
        return Mat(self.a * o.a + self.c * o.b,
                   self.b * o.a + self.d * o.b,
                   self.a * o.c + self.c * o.d,
                   self.b * o.c + self.d * o.d,
                   self.a * o.e + self.c * o.f + self.e,
                   self.b * o.e + self.d * o.f + self.f)

    def apply(self, x, y):
        return (self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f)

    def scale_factor(self):
        return math.sqrt(abs(self.a * self.d - self.b * self.c))

    @staticmethod
    def translate(x, y):
        return Mat(e=x, f=y)

    @staticmethod
    def rotate(deg, cx=0.0, cy=0.0):
        r = math.radians(deg)
        cs, sn = math.cos(r), math.sin(r)
        m = Mat(cs, sn, -sn, cs, 0, 0)
        if cx or cy:
            return Mat.translate(cx, cy) * m * Mat.translate(-cx, -cy)
        return m

    @staticmethod
    def scale(sx, sy=None, cx=0.0, cy=0.0):
        if sy is None:
            sy = sx
        m = Mat(sx, 0, 0, sy, 0, 0)
        if cx or cy:
            return Mat.translate(cx, cy) * m * Mat.translate(-cx, -cy)
        return m


def fitted(build, width, height, margin):
    """Draws `build(svg)` scaled and centred so that its bounds fill the canvas less a margin."""
    probe = Svg(width, height)
    build(probe)
    x0, y0, x1, y1 = probe.bbox()
    k = min((width - 2 * margin) / (x1 - x0), (height - 2 * margin) / (y1 - y0))
    svg = Svg(width, height)
    with svg.translate(width / 2.0, height / 2.0), svg.scale(k), \
            svg.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0):
        build(svg)
    return svg


def rot_vec(x, y, deg):
    r = math.radians(deg)
    cs, sn = math.cos(r), math.sin(r)
    return (x * cs - y * sn, x * sn + y * cs)


# ---------------------------------------------------------------------------------------------
# Geometry helpers producing point lists or path commands in local coordinates


def ellipse_cmds(cx, cy, rx, ry):
    k = KAPPA
    return [("M", cx + rx, cy),
            ("C", cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry),
            ("C", cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy),
            ("C", cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry),
            ("C", cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy),
            ("Z",)]


def round_rect_cmds(x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    if r == 0:
        return [("M", x, y), ("L", x + w, y), ("L", x + w, y + h), ("L", x, y + h), ("Z",)]
    k = r * (1 - KAPPA)
    return [("M", x + r, y), ("L", x + w - r, y),
            ("C", x + w - k, y, x + w, y + k, x + w, y + r),
            ("L", x + w, y + h - r),
            ("C", x + w, y + h - k, x + w - k, y + h, x + w - r, y + h),
            ("L", x + r, y + h),
            ("C", x + k, y + h, x, y + h - k, x, y + h - r),
            ("L", x, y + r),
            ("C", x, y + k, x + k, y, x + r, y),
            ("Z",)]


def smooth_cmds(pts, closed=True, tension=1.0):
    """Catmull-Rom spline through the points, as cubic Bézier commands."""
    n = len(pts)
    if n < 3:
        cmds = [("M",) + tuple(pts[0])] + [("L",) + tuple(p) for p in pts[1:]]
        if closed:
            cmds.append(("Z",))
        return cmds
    t = tension / 6.0
    cmds = [("M", pts[0][0], pts[0][1])]
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[n - 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        cmds.append(("C", c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    if closed:
        cmds.append(("Z",))
    return cmds


def poly_cmds(pts, closed=True):
    cmds = [("M", pts[0][0], pts[0][1])] + [("L", p[0], p[1]) for p in pts[1:]]
    if closed:
        cmds.append(("Z",))
    return cmds


def ellipse_pts(cx, cy, rx, ry, n=32, a0=0.0, a1=360.0):
    out = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * i / (n if a1 - a0 >= 360 else n - 1))
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def capsule_pts(x0, y0, x1, y1, r0, r1=None, n=10):
    """Outline of a tapered capsule between two points with end radii r0 and r1."""
    if r1 is None:
        r1 = r0
    dx, dy = x1 - x0, y1 - y0
    ang = math.degrees(math.atan2(dy, dx))
    pts = []
    for i in range(n + 1):
        a = math.radians(ang + 90 + 180.0 * i / n)
        pts.append((x0 + r0 * math.cos(a), y0 + r0 * math.sin(a)))
    for i in range(n + 1):
        a = math.radians(ang - 90 + 180.0 * i / n)
        pts.append((x1 + r1 * math.cos(a), y1 + r1 * math.sin(a)))
    return pts


def clamp_to_ellipse(pts, cx, cy, rx, ry, inset=0.0):
    """Pulls every point that lies outside an ellipse back onto its rim (less `inset`).

    Markings (stripes, masks, patches) are drawn as polygons clamped to the part they sit on, which
    keeps them inside without clip paths, which nanosvg does not have."""
    out = []
    rx2, ry2 = max(1e-6, rx - inset), max(1e-6, ry - inset)
    for (x, y) in pts:
        u, v = (x - cx) / rx2, (y - cy) / ry2
        d = math.hypot(u, v)
        if d > 1.0:
            u, v = u / d, v / d
        out.append((cx + u * rx2, cy + v * ry2))
    return out


def densify(pts, step=3.0, closed=True):
    """Adds points along straight edges so that clamping bends them along a curve."""
    out = []
    n = len(pts)
    rng = n if closed else n - 1
    for i in range(rng):
        a, b = pts[i], pts[(i + 1) % n]
        seg = math.hypot(b[0] - a[0], b[1] - a[1])
        k = max(1, int(seg / step))
        for j in range(k):
            t = j / k
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    if not closed:
        out.append(pts[-1])
    return out


# ---------------------------------------------------------------------------------------------
# The document


class Svg:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.defs = []
        self.grad_ids = {}
        self.items = []          # (kind, attrs) in paint order
        self.stack = [Mat()]

    # transforms ------------------------------------------------------------------------------
    @property
    def m(self):
        return self.stack[-1]

    def push(self, mat):
        self.stack.append(self.m * mat)
        return self

    def pop(self):
        self.stack.pop()

    class _Ctx:
        def __init__(self, svg, mat):
            self.svg, self.mat = svg, mat

        def __enter__(self):
            self.svg.push(self.mat)
            return self.svg

        def __exit__(self, *a):
            self.svg.pop()

    def tf(self, mat):
        return Svg._Ctx(self, mat)

    def translate(self, x, y):
        return self.tf(Mat.translate(x, y))

    def rotate(self, deg, cx=0.0, cy=0.0):
        return self.tf(Mat.rotate(deg, cx, cy))

    def scale(self, sx, sy=None, cx=0.0, cy=0.0):
        return self.tf(Mat.scale(sx, sy, cx, cy))

    # gradients -------------------------------------------------------------------------------
    def _grad(self, key, body):
        if key in self.grad_ids:
            return "url(#%s)" % self.grad_ids[key]
        gid = "g%d" % len(self.grad_ids)
        self.grad_ids[key] = gid
        self.defs.append(body.replace("@ID@", gid))
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1.0
            extra = "" if op >= 1.0 else ' stop-opacity="%s"' % ("%.2f" % op)
            out.append('<stop offset="%s%%" stop-color="%s"%s/>' % (fmt(off * 100), col, extra))
        return "".join(out)

    def lin(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0):
        """Linear gradient across the shape's bounding box (0..1 coordinates)."""
        key = ("lin", tuple(tuple(s) for s in stops), x1, y1, x2, y2)
        body = ('<linearGradient id="@ID@" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s'
                '</linearGradient>' % (fmt(x1 * 100), fmt(y1 * 100), fmt(x2 * 100), fmt(y2 * 100),
                                       self._stops(stops)))
        return self._grad(key, body)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5):
        """Radial gradient in the shape's bounding box (0..1 coordinates)."""
        key = ("rad", tuple(tuple(s) for s in stops), cx, cy, r)
        body = ('<radialGradient id="@ID@" cx="%s%%" cy="%s%%" r="%s%%">%s</radialGradient>'
                % (fmt(cx * 100), fmt(cy * 100), fmt(r * 100), self._stops(stops)))
        return self._grad(key, body)

    # shapes ----------------------------------------------------------------------------------
    def _style(self, fill="none", stroke=None, sw=0.0, op=1.0, join="round", cap="round",
               fill_op=1.0, stroke_op=1.0):
        st = {"fill": fill}
        if stroke and sw > 0:
            st["stroke"] = stroke
            st["stroke-width"] = fmt(max(0.1, sw * self.m.scale_factor()))
            st["stroke-linejoin"] = join
            st["stroke-linecap"] = cap
            if stroke_op < 1.0:
                st["stroke-opacity"] = "%.2f" % stroke_op
        if op < 1.0:
            st["opacity"] = "%.2f" % op
        if fill_op < 1.0:
            st["fill-opacity"] = "%.2f" % fill_op
        return st

    def path(self, cmds, **style):
        m = self.m
        parts = []
        for c in cmds:
            op = c[0]
            if op == "Z":
                parts.append("Z")
                continue
            coords = c[1:]
            out = []
            for i in range(0, len(coords), 2):
                x, y = m.apply(coords[i], coords[i + 1])
                out.append(fmt(x) + " " + fmt(y))
            parts.append(op + " ".join(out))
        self.items.append(("path", {"d": "".join(parts)}, self._style(**style)))

    def ellipse(self, cx, cy, rx, ry, rot=0.0, **style):
        if rot:
            with self.rotate(rot, cx, cy):
                self.path(ellipse_cmds(cx, cy, rx, ry), **style)
        else:
            self.path(ellipse_cmds(cx, cy, rx, ry), **style)

    def circle(self, cx, cy, r, **style):
        self.path(ellipse_cmds(cx, cy, r, r), **style)

    def rrect(self, x, y, w, h, r=0.0, **style):
        self.path(round_rect_cmds(x, y, w, h, r), **style)

    def poly(self, pts, closed=True, **style):
        self.path(poly_cmds(pts, closed), **style)

    def blob(self, pts, closed=True, tension=1.0, **style):
        self.path(smooth_cmds(pts, closed, tension), **style)

    def line(self, pts, color, width, op=1.0, smooth=False, cap="round"):
        cmds = smooth_cmds(pts, closed=False) if smooth else poly_cmds(pts, closed=False)
        self.path(cmds, fill="none", stroke=color, sw=width, op=op, cap=cap)

    # flash copies ----------------------------------------------------------------------------
    def mark(self):
        return len(self.items)

    def flash(self, since, color="#ffffff", op=0.6):
        """Repeats the items painted since `since` in one flat colour (the white flash of a hit)."""
        copies = []
        for kind, attrs, st in self.items[since:]:
            st2 = dict(st)
            if st2.get("fill", "none") != "none":
                st2["fill"] = color
            if "stroke" in st2:
                st2["stroke"] = color
            base = float(st2.get("opacity", "1"))
            st2["opacity"] = "%.2f" % (base * op)
            copies.append((kind, attrs, st2))
        self.items.extend(copies)

    def fade(self, since, op):
        """Multiplies the opacity of the items painted since `since`."""
        for i in range(since, len(self.items)):
            kind, attrs, st = self.items[i]
            st = dict(st)
            base = float(st.get("opacity", "1"))
            st["opacity"] = "%.2f" % (base * op)
            self.items[i] = (kind, attrs, st)

    def bbox(self):
        """Bounds (x0, y0, x1, y1) of every painted coordinate, strokes not included."""
        import re
        xs, ys = [], []
        for _, attrs, _ in self.items:
            nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", attrs["d"])]
            xs.extend(nums[0::2])
            ys.extend(nums[1::2])
        return (min(xs), min(ys), max(xs), max(ys))

    # output ----------------------------------------------------------------------------------
    def to_string(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        for kind, attrs, st in self.items:
            a = dict(attrs)
            a.update(st)
            out.append("<%s %s/>" % (kind, " ".join('%s="%s"' % (k, v) for k, v in a.items())))
        out.append("</svg>\n")
        return "\n".join(out)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = self.to_string()
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(data)
