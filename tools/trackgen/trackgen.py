"""Builds a track scene (assets/scenes/<name>.json) from a short description: a road centre line,
a terrain function, level start and finish distances and prop settings.

The terrain is one height field (collider and drawn tiles from the same grid). The road is carried by
its own collider: a flat strip of road plus verges laid exactly where the drawn strip lies, with the
terrain under it carved a little lower, so the grid never pokes through the road. Everything is
placed by distance along the road, so another track is another description (see track1.py).

Run from the repository top:  python3 tools/trackgen/track1.py
The scene's "Canvas" entry belongs to the level run; an existing one is kept as it is.
"""

import json
import math
import os
import random

UP = (0.0, 1.0, 0.0)


def r2(v):
    return round(v, 2)


def r3(v):
    return round(v, 3)


# ---------------------------------------------------------------- curves


def catmull_rom(points, step):
    """A smooth curve through 2D control points, sampled about every `step` metres."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        seg = math.dist(p1, p2)
        n = max(2, int(seg / step))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(tuple(points[-1]))
    return out


def resample(points, step):
    """Points every `step` metres along a 2D polyline."""
    out = [points[0]]
    carry = 0.0
    for a, b in zip(points, points[1:]):
        seg = math.dist(a, b)
        d = step - carry
        while d <= seg:
            f = d / seg
            out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
            d += step
        carry = seg - (d - step)
    if math.dist(out[-1], points[-1]) > step * 0.3:
        out.append(points[-1])
    return out


def smooth(values, radius, passes=3, fixed=None):
    for _ in range(passes):
        out = []
        for i in range(len(values)):
            if fixed and fixed[i]:
                out.append(values[i])
                continue
            lo, hi = max(0, i - radius), min(len(values), i + radius + 1)
            out.append(sum(values[lo:hi]) / (hi - lo))
        values = out
    return values


def limit_grade(values, step, grades, fixed):
    """Clamps each step's rise to grades[i] (rise per metre); fixed points stay where they are."""
    v = list(values)
    for i in range(1, len(v)):
        if not fixed[i]:
            g = grades[i] * step
            v[i] = min(max(v[i], v[i - 1] - g), v[i - 1] + g)
    for i in range(len(v) - 2, -1, -1):
        if not fixed[i]:
            g = grades[i] * step
            v[i] = min(max(v[i], v[i + 1] - g), v[i + 1] + g)
    return v


# ---------------------------------------------------------------- the road


class Road:
    def __init__(self, xz, heights, step):
        self.xz = xz
        self.h = heights
        self.step = step
        self.s = [0.0]
        for a, b in zip(xz, xz[1:]):
            self.s.append(self.s[-1] + math.dist(a, b))
        self.length = self.s[-1]
        # Buckets of point indices for nearest-point look-ups.
        self.cell = 24.0
        self.buckets = {}
        for i, (x, z) in enumerate(xz):
            self.buckets.setdefault((int(math.floor(x / self.cell)), int(math.floor(z / self.cell))), []).append(i)

    def index_at(self, s):
        return max(0, min(len(self.xz) - 1, int(round(s / self.step))))

    def point(self, s, lift=0.0, side=0.0):
        i = self.index_at(s)
        x, z = self.xz[i]
        dx, dz = self.tangent(i)
        # Right of the driving direction (matches the renderer's strips).
        return (x + dz * side, self.h[i] + lift, z - dx * side)

    def tangent(self, i):
        a = self.xz[max(0, i - 1)]
        b = self.xz[min(len(self.xz) - 1, i + 1)]
        d = math.dist(a, b) or 1.0
        return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)

    def heading(self, s):
        dx, dz = self.tangent(self.index_at(s))
        return math.degrees(math.atan2(dx, dz))

    def nearest(self, x, z, reach):
        """(distance, index) of the nearest road point within about `reach` metres, else (inf, -1)."""
        best, bi = float("inf"), -1
        cx, cz = int(math.floor(x / self.cell)), int(math.floor(z / self.cell))
        n = int(math.ceil(reach / self.cell))
        for i in range(cx - n, cx + n + 1):
            for j in range(cz - n, cz + n + 1):
                for k in self.buckets.get((i, j), ()):
                    px, pz = self.xz[k]
                    d = (px - x) ** 2 + (pz - z) ** 2
                    if d < best:
                        best, bi = d, k
        return math.sqrt(best), bi


def strip(road, lo, hi, width, lift):
    """Points of a strip from distance lo to hi, lifted above the road."""
    i0, i1 = road.index_at(lo), road.index_at(hi)
    return [[r3(road.xz[i][0]), r3(road.h[i] + lift), r3(road.xz[i][1])] for i in range(i0, i1 + 1)]


def strip_collider(points, width):
    """The triangles of a flat strip, as the renderer lays out its ribbons."""
    verts, tris = [], []
    half = width / 2
    for k, p in enumerate(points):
        a = points[max(0, k - 1)]
        b = points[min(len(points) - 1, k + 1)]
        tx, tz = b[0] - a[0], b[2] - a[2]
        d = math.hypot(tx, tz) or 1.0
        sx, sz = tz / d, -tx / d
        verts.append([r3(p[0] - sx * half), r3(p[1]), r3(p[2] - sz * half)])
        verts.append([r3(p[0] + sx * half), r3(p[1]), r3(p[2] + sz * half)])
    for k in range(len(points) - 1):
        l0, r0, l1, r1 = 2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 3
        tris += [l0, l1, r1, l0, r1, r0]
    return verts, tris


# ---------------------------------------------------------------- scene pieces


def mesh_renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "material": material}


def obj(name, position=None, rotation=None, components=None, children=None, tag=None, scale=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [r3(v) for v in position]
    if rotation is not None:
        o["rotation"] = [r2(v) for v in rotation]
    if scale is not None:
        o["scale"] = [r3(v) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def write_scene(path, settings, objects, canvas_default):
    """Writes the scene; a "Canvas" entry already in the file is kept unchanged."""
    canvas = canvas_default
    if os.path.exists(path):
        try:
            with open(path) as f:
                old = json.load(f)
            for o in old.get("objects", []):
                if o.get("name") == "Canvas":
                    canvas = o
        except (OSError, ValueError):
            pass
    # One object per line keeps a regenerated scene's changes readable.
    lines = [json.dumps(o, separators=(",", ":")) for o in objects + [canvas]]
    with open(path, "w") as f:
        f.write('{"settings": ' + json.dumps(settings) + ',\n"objects": [\n')
        f.write(",\n".join(lines))
        f.write("\n]}\n")
