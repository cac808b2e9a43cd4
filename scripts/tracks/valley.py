"""Builds a valley track (track1) from its parameter set in tracks.py: a road through control points,
a ground function, level start and finish distances and the valley's props.

The terrain is one height field (collider and drawn tiles from the same grid). The road is carried by
its own collider: a flat strip of road plus verges laid exactly where the drawn strip lies, with the
terrain under it carved a little lower, so the grid never pokes through the road. Everything is
placed by distance along the road.

make_tracks.py calls build() for every parameter set of this kind.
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


def resample(points, step, keep_end=True):
    """Points every `step` metres along a 2D polyline; with `keep_end`, its last point too unless one lies
    near it."""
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
    if keep_end and math.dist(out[-1], points[-1]) > step * 0.3:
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


def obj(name, position=None, rotation=None, components=None, children=None, tag=None, scale=None, active=None,
        static=False):
    o = {"name": name}
    if static:  # never moves once loaded: the renderer may merge what it draws
        o["static"] = True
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


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def build(name, p, line):
    """The scene's settings and objects (all but its "Canvas"), and each level's length, coins and cans.
    `line` is the reference driver's recorded line on this track (see driven_line.py), or None."""
    rng = random.Random(p["seed"])
    half, cell, tile_cells = p["half"], p["cell"], p["tileCells"]
    road_width, verge_width, step = p["roadWidth"], p["vergeWidth"], p["step"]
    look = p["look"]
    ground_fn = p["ground"]
    xz = resample(catmull_rom(p["control"], 2.0), step)
    n = len(xz)

    # The bridge goes where the road is straightest.
    def turn(i):
        a, b = xz[max(0, i - 5)], xz[min(n - 1, i + 5)]
        c = xz[i]
        h1 = math.atan2(c[0] - a[0], c[1] - a[1])
        h2 = math.atan2(b[0] - c[0], b[1] - c[1])
        return abs((h2 - h1 + math.pi) % (2 * math.pi) - math.pi)
    bridge_near = p["bridgeNear"]
    bi = min(range(int((bridge_near - 60) / step), int((bridge_near + 60) / step)), key=turn)
    s_bridge = bi * step

    def grade_at(s):
        for until, g in p["grades"]:
            if until is None or s < until:
                return g

    raw = [ground_fn(x, z) for x, z in xz]
    heights = smooth(raw, 10, passes=4)
    fixed = [abs(i * step - s_bridge) <= 24 for i in range(n)]
    h_bridge = sum(heights[i] for i in range(n) if fixed[i]) / sum(fixed) + 1.5
    heights = [h_bridge if fixed[i] else heights[i] for i in range(n)]
    heights = limit_grade(heights, step, [grade_at(i * step) for i in range(n)], fixed)
    heights = smooth(heights, 3, passes=2, fixed=fixed)
    road = Road(xz, heights, step)

    # The creek: a gully across the road at the bridge, fading out 130 m to either side.
    cx, _, cz = road.point(s_bridge)
    tdx, tdz = road.tangent(bi)
    creek_dir = (tdz, -tdx)  # across the road

    def creek(x, z):
        """(distance across the creek, distance along it)."""
        dx, dz = x - cx, z - cz
        return abs(dx * tdx + dz * tdz), dx * creek_dir[0] + dz * creek_dir[1]

    def creek_depth(x, z):
        across, along = creek(x, z)
        if abs(along) > 130 or across > 16:
            return 0.0
        return 5.4 * (1 - smoothstep((across - 4) / 12)) * smoothstep((130 - abs(along)) / 50)

    # ---- terrain grid
    cols = int(2 * half / cell) + 1
    grid = [[0.0] * cols for _ in range(cols)]
    for j in range(cols):
        z = -half + j * cell
        for i in range(cols):
            x = -half + i * cell
            h = ground_fn(x, z)
            d, k = road.nearest(x, z, 30)
            if k >= 0 and d < 30:
                carved = road.h[k] - 0.35
                h = carved + (h - carved) * smoothstep((d - verge_width / 2 - 0.5) / 20)
            h -= creek_depth(x, z)
            grid[j][i] = h

    def ground(x, z):
        fi, fj = (x + half) / cell, (z + half) / cell
        i, j = max(0, min(cols - 2, int(fi))), max(0, min(cols - 2, int(fj)))
        u, v = fi - i, fj - j
        return ((grid[j][i] * (1 - u) + grid[j][i + 1] * u) * (1 - v)
                + (grid[j + 1][i] * (1 - u) + grid[j + 1][i + 1] * u) * v)

    objects = []
    terrain_children = []
    tiles = (cols - 1) // tile_cells
    for tj in range(tiles):
        for ti in range(tiles):
            hs = []
            for j in range(tile_cells + 1):
                for i in range(tile_cells + 1):
                    hs.append(r2(grid[tj * tile_cells + j][ti * tile_cells + i]))
            size = tile_cells * cell
            terrain_children.append(obj(
                f"Tile{ti}_{tj}", position=(ti * size, 0, tj * size),
                components=[mesh_renderer(
                    {"type": "height_field", "size_x": size, "size_z": size, "columns": tile_cells,
                     "rows": tile_cells, "heights": hs},
                    {"color": look["ground"], "texture": look["groundTexture"], "textureScale": [size / 9, size / 9]})]))
    flat = [r2(grid[j][i]) for j in range(cols) for i in range(cols)]
    objects.append(obj("Terrain", position=(-half, 0, -half), components=[
        {"type": "HeightFieldCollider", "columns": cols, "rows": cols, "cellSize": [cell, 1, cell], "heights": flat}],
        children=terrain_children, static=True))

    # Walls at the rim, behind the rising ground, so nothing leaves the valley.
    walls = []
    w = p["wallAt"]
    for wall, pos, size in (("North", (0, 0, w), (2 * half, 200, 4)), ("South", (0, 0, -w), (2 * half, 200, 4)),
                            ("East", (w, 0, 0), (4, 200, 2 * half)), ("West", (-w, 0, 0), (4, 200, 2 * half))):
        walls.append(obj(wall, position=pos, components=[{"type": "BoxCollider", "size": list(size)}]))
    objects.append(obj("Boundary", children=walls, static=True))

    # ---- road: collider and verges, drawn road on top, in pieces the camera can leave out
    road_children = []
    pieces = []
    gap = (s_bridge - 16, s_bridge + 16)
    edges = sorted(set([0.0, gap[0], gap[1], road.length] + [k * 200.0 for k in range(1, int(road.length / 200) + 1)]))
    edges = [e for e in edges if e <= road.length]
    for a, b in zip(edges, edges[1:]):
        if a >= gap[0] - 1e-6 and b <= gap[1] + 1e-6:
            continue
        if b - a < step:
            continue
        pieces.append((a, b))
    for k, (a, b) in enumerate(pieces):
        verge = strip(road, a, b, verge_width, 0.0)
        verts, tris = strip_collider(verge, verge_width)
        road_children.append(obj(f"Verge{k}", components=[
            {"type": "MeshCollider", "vertices": verts, "triangles": tris},
            mesh_renderer({"type": "ribbon", "points": verge, "width": verge_width, "uv_length": 14,
                           "thickness": 0.6},
                          {"color": look["verge"], "texture": "grass", "textureScale": [1.4, 1]})]))
        road_children.append(obj(f"Dirt{k}", components=[
            mesh_renderer({"type": "ribbon", "points": strip(road, a, b, road_width, 0.03),
                           "width": road_width, "uv_length": 7},
                          {"color": look["road"], "texture": "dirt"})]))
    centre = [[r2(x), r2(h), r2(z)] for (x, z), h in zip(road.xz, road.h)]
    objects.append(obj("Road", components=[{"type": "RoadPath", "points": centre, "width": road_width}],
                       children=road_children, static=True))

    # ---- the bridge over the creek
    yaw = road.heading(s_bridge)
    deck_len = 34.0
    bridge = [
        obj("Deck", position=(cx, h_bridge - 0.2, cz), rotation=(0, yaw, 0), components=[
            {"type": "BoxCollider", "size": [road_width + 1.2, 0.4, deck_len]},
            mesh_renderer({"type": "box", "size": [road_width + 1.2, 0.4, deck_len]},
                          {"color": look["bridge"], "texture": "dirt", "textureScale": [1, 6]})]),
    ]
    for side in (-1, 1):
        off = side * (road_width / 2 + 0.7)
        px, py, pz = road.point(s_bridge, 0, off)
        bridge.append(obj(f"Rail{'L' if side < 0 else 'R'}", position=(px, h_bridge + 0.55, pz),
                          rotation=(0, yaw, 0), components=[
            {"type": "BoxCollider", "size": [0.25, 0.9, deck_len]},
            mesh_renderer({"type": "box", "size": [0.22, 0.18, deck_len]}, {"color": look["rail"]})],
            children=[obj("Lower", position=(0, -0.35, 0), components=[
                mesh_renderer({"type": "box", "size": [0.2, 0.14, deck_len]}, {"color": look["rail"]})])]))
        for q in range(-2, 3):
            qx, _, qz = road.point(s_bridge + q * 8, 0, off)
            bridge.append(obj(f"Post{side}_{q}", position=(qx, h_bridge - 1.6, qz), rotation=(0, yaw, 0),
                              components=[mesh_renderer({"type": "box", "size": [0.3, 3.3, 0.3]},
                                                        {"color": look["post"]})]))
    for q in (-1, 0, 1):
        qx, _, qz = road.point(s_bridge + q * 10)
        bridge.append(obj(f"Pier{q}", position=(qx, h_bridge - 3.6, qz), rotation=(0, yaw, 0),
                          components=[mesh_renderer({"type": "box", "size": [road_width, 6.6, 0.6]},
                                                    {"color": look["pillar"], "texture": "rock"})]))
    water_y = ground(cx, cz) + 0.8
    bridge.append(obj("Water", position=(cx, water_y, cz), rotation=(0, yaw, 0), components=[
        mesh_renderer({"type": "plane", "width": 7, "depth": 40},
                      {"color": look["water"], "transparent": True, "textureScale": [1, 1]})]))
    objects.append(obj("Bridge", children=bridge, static=True))

    # ---- start points, finish lines and their arches
    levels = p["levels"]
    spawns, finishes = [], []
    for k, (s0, s1) in enumerate(levels):
        pt = road.point(s0, 0.15)
        spawns.append(obj(f"Spawn{k}", position=pt, rotation=(0, road.heading(s0), 0)))
        f = road.point(s1, 1.5)
        y1 = math.radians(r2(road.heading(s1)))
        arch = []
        for side in (-1, 1):
            ax, _, az = road.point(s1, 0, side * (verge_width / 2 - 0.6))
            # placed in world terms, then turned into the finish object's own frame
            dx, dy, dz = ax - f[0], ground(ax, az) + 2.3 - f[1], az - f[2]
            dx, dz = r3(dx), r3(dz)
            arch.append(obj(f"Pole{'L' if side < 0 else 'R'}",
                            position=(dx * math.cos(y1) - dz * math.sin(y1), dy, dx * math.sin(y1) + dz * math.cos(y1)),
                            components=[mesh_renderer({"type": "cylinder", "radius": 0.16, "height": 5.2, "segments": 8},
                                                      {"color": "#e8e8e8"})]))
        arch.append(obj("Banner", position=(0, 3.6, 0), components=[
            mesh_renderer({"type": "box", "size": [verge_width - 1.0, 0.9, 0.12]},
                          {"texture": "checker", "textureScale": [8, 1]})]))
        finishes.append(obj(f"Finish{k}", position=f, rotation=(0, road.heading(s1), 0), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [verge_width + 4, 5, 8]},
            {"type": "FinishTrigger"}], children=arch))
    objects.append(obj("SpawnPoints", children=spawns))
    objects.append(obj("FinishPoints", children=finishes))

    # ---- pickups: coin groups and fuel cans along the whole road
    def signed_offset(x, z):
        """(distance along the road, signed distance right of it) of a point near the road."""
        _, i = road.nearest(x, z, 30)
        px, pz = road.xz[i]
        dx, dz = road.tangent(i)
        return i * step, (x - px) * dz - (z - pz) * dx

    def passed_by_every_run(x, z):
        """Whether every recorded run of the reference driver went within 1.2 m of (x, z)."""
        along, off = signed_offset(x, z)
        b = int(along / 2.5)
        if b >= len(line["lo"]) or line["lo"][b] is None:
            return False
        return line["hi"][b] - 1.2 <= off <= line["lo"][b] + 1.2 and abs(off) < road_width / 2 - 0.6

    def coin_group(s, coins):
        """Where a straight group of `coins` coins 3 m apart goes at s, and its heading, or None: off the
        bridge and the level ends, where the road under it stays about level, and where the driver's
        recorded line passes over every coin (drivers cut the bends, so in a bend the group lies on
        their line)."""
        if abs(s - s_bridge) <= 40 or s < 20 or s > road.length - 20:
            return None
        if any(abs(s - e) < 18 for lv in levels for e in lv):
            return None
        # the group is level: each coin within half a metre of its height over the road at the centre
        reach = 1.5 * (coins - 1)
        if any(abs(road.h[road.index_at(s + t)] - road.h[road.index_at(s)]) > 0.5 for t in (-reach, reach)):
            return None
        if line is None:
            return road.point(s, 1.0), road.heading(s)

        def on_line(at):
            b = int(at / 2.5)
            if b >= len(line["lo"]) or line["lo"][b] is None:
                return None
            return road.point(at, 0, (line["lo"][b] + line["hi"][b]) / 2)

        ends = on_line(s - reach), on_line(s + reach)
        centre = on_line(s)
        if None in ends or centre is None:
            return None
        dx, dz = ends[1][0] - ends[0][0], ends[1][2] - ends[0][2]
        d = math.hypot(dx, dz)
        dx, dz = dx / d, dz / d
        for q in range(coins):
            t = 3.0 * q - reach
            if not passed_by_every_run(centre[0] + dx * t, centre[2] + dz * t):
                return None
        return (centre[0], road.h[road.index_at(s)] + 1.0, centre[2]), math.degrees(math.atan2(dx, dz))

    pickups = []
    s = 60.0
    k = 0
    while s < road.length - 30:
        # the side drawn here is no longer used but still drawn, so the props drawn after it keep their
        # places
        rng.choice((-0.9, 0.0, 0.9))
        small = k % 3 == 0
        found = next((g for g in (coin_group(s + t, 3 if small else 5) for t in range(0, 40, 2)) if g), None)
        if found is not None:
            at, yaw = found
            pickups.append(obj(f"Coins{k}", position=at, components=[
                {"type": "CoinSpawnPoint", "groupTemplate": "pickups/coins_small" if small else "pickups/coins",
                 "rotation": r2(yaw)}]))
            k += 1
        s += rng.uniform(75, 105)
    s = 180.0
    k = 0
    while s < road.length - 30:
        if abs(s - s_bridge) > 30:
            pt = road.point(s, 1.3, 0.0)
            pickups.append(obj(f"Fuel{k}", position=pt, components=[
                {"type": "FuelSpawnPoint", "fuelTemplate": "pickups/fuel"}]))
            k += 1
        s += 250.0
    objects.append(obj("Pickups", children=pickups))

    # ---- props
    def clear_of_road(x, z, margin):
        d, _ = road.nearest(x, z, margin + 30)
        across, along = creek(x, z)
        return d > margin and not (abs(along) < 135 and across < 14) and max(abs(x), abs(z)) < 445

    props = []
    trees = []
    placed = 0
    while placed < p["trees"]:
        if placed % 2 == 0:  # half of them line the road
            s = rng.uniform(5, road.length - 5)
            x, _, z = road.point(s, 0, rng.choice((-1, 1)) * rng.uniform(16, 70))
        else:
            x, z = rng.uniform(-440, 440), rng.uniform(-440, 440)
        if not clear_of_road(x, z, 15):
            continue
        y = ground(x, z)
        sc = rng.uniform(0.8, 1.35)
        if rng.random() < 0.5:
            trees.append(obj(f"Oak{placed}", position=(x, y - 0.2, z), rotation=(0, rng.uniform(0, 360), 0),
                             scale=(sc, sc, sc), components=[
                {"type": "CapsuleCollider", "radius": 0.35, "height": 6, "center": [0, 3, 0]}],
                children=[
                obj("Trunk", position=(0, 1.6, 0), components=[mesh_renderer(
                    {"type": "cylinder", "radius": 0.28, "height": 3.4, "segments": 6, "caps": False},
                    {"color": "#6b4a2f"})]),
                obj("Crown", position=(0, 4.4, 0), scale=(1, 0.85, 1), components=[mesh_renderer(
                    {"type": "sphere", "radius": 2.3, "segments": 7, "rings": 5},
                    {"color": rng.choice(["#4f7a32", "#5a8a38", "#466e2c"])})]),
                obj("Crown2", position=(0.9, 3.6, 0.4), components=[mesh_renderer(
                    {"type": "sphere", "radius": 1.5, "segments": 6, "rings": 4}, {"color": "#57843a"})])]))
        else:
            tiers = []
            for t, (rad, hh, yy) in enumerate(((2.0, 1.8, 1.9), (1.35, 1.7, 3.4), (0.7, 1.6, 4.8))):
                tiers.append(obj(f"Tier{t}", position=(0, yy, 0), components=[mesh_renderer(
                    {"type": "cylinder", "radius": rad, "height": hh, "segments": 6},
                    {"color": "#2f5a2c" if t % 2 else "#35633a"})]))
            trees.append(obj(f"Pine{placed}", position=(x, y - 0.2, z), rotation=(0, rng.uniform(0, 360), 0),
                             scale=(sc, sc * rng.uniform(1.0, 1.3), sc), components=[
                {"type": "CapsuleCollider", "radius": 0.3, "height": 6, "center": [0, 3, 0]}],
                children=[obj("Trunk", position=(0, 0.6, 0), components=[mesh_renderer(
                    {"type": "cylinder", "radius": 0.22, "height": 1.4, "segments": 6, "caps": False},
                    {"color": "#5a3e26"})])] + tiers))
        placed += 1
    bushes = []
    placed = 0
    while placed < p["bushes"]:
        s = rng.uniform(5, road.length - 5)
        x, _, z = road.point(s, 0, rng.choice((-1, 1)) * rng.uniform(verge_width / 2 + 2.5, 30))
        if not clear_of_road(x, z, verge_width / 2 + 2):
            continue
        sc = rng.uniform(0.7, 1.4)
        bushes.append(obj(f"Bush{placed}", position=(x, ground(x, z) + 0.1 * sc, z),
                          scale=(sc * 1.3, sc, sc * 1.2), components=[mesh_renderer(
            {"type": "sphere", "radius": 1.0, "segments": 6, "rings": 4},
            {"color": rng.choice(["#4d7a2e", "#5f8f3a", "#6a8f36"])})]))
        placed += 1
    trees += bushes
    props.append(obj("Trees", children=trees, static=True))

    rocks = []
    placed = 0
    while placed < p["rocks"]:
        near = placed < 40
        if near:
            s = rng.uniform(10, road.length - 10)
            side = rng.choice((-1, 1)) * rng.uniform(verge_width / 2 + 5, 24)
            x, _, z = road.point(s, 0, side)
        else:
            x, z = rng.uniform(-440, 440), rng.uniform(-440, 440)
        if not clear_of_road(x, z, verge_width / 2 + 2):
            continue
        size = rng.uniform(0.6, 2.2)
        y = ground(x, z)
        comps = [mesh_renderer({"type": "sphere", "radius": 1.0, "segments": 7, "rings": 5},
                               {"color": rng.choice(["#9a968c", "#8a857a", "#a8a297"]), "texture": "rock"})]
        if size > 1.1:
            comps.append({"type": "SphereCollider", "radius": 0.9})
        rocks.append(obj(f"Rock{placed}", position=(x, y + size * 0.25, z),
                         rotation=(rng.uniform(-15, 15), rng.uniform(0, 360), rng.uniform(-15, 15)),
                         scale=(size * rng.uniform(1.0, 1.5), size * rng.uniform(0.6, 0.9), size), components=comps))
        placed += 1
    props.append(obj("Rocks", children=rocks, static=True))

    # Log piles beside the road.
    logs = []
    for k, s in enumerate(p["logPiles"]):
        side = (-1) ** k * (verge_width / 2 + 7)
        x, _, z = road.point(s, 0, side)
        y = ground(x, z)
        yaw = road.heading(s)
        pile = []
        for q, (dx, dy) in enumerate(((-0.55, 0.38), (0.0, 0.38), (0.55, 0.38), (-0.28, 0.98), (0.28, 0.98))):
            pile.append(obj(f"Log{q}", position=(dx * 1.3, dy, 0), rotation=(90, 0, 0), components=[
                mesh_renderer({"type": "cylinder", "radius": 0.36, "height": 5.5, "segments": 8},
                              {"color": "#7a5434"})]))
        logs.append(obj(f"LogPile{k}", position=(x, y - 0.05, z), rotation=(0, yaw, 0), components=[
            {"type": "BoxCollider", "size": [2.4, 1.6, 5.5], "center": [0, 0.7, 0]}], children=pile))
    props.append(obj("Logs", children=logs, static=True))

    # Fences along the farm's fields: posts, and each row of rails one strip from post to post.
    fences = []
    for k, (s0, s1, side) in enumerate(p["fences"]):
        posts = []
        tops = []
        s = s0
        q = 0
        while s <= s1:
            x, _, z = road.point(s, 0, side * (verge_width / 2 + 1.2))
            y = ground(x, z)
            posts.append(obj(f"Post{q}", position=(x, y + 0.45, z), components=[
                mesh_renderer({"type": "box", "size": [0.16, 1.3, 0.16]}, {"color": "#7b5a38"})]))
            tops.append((x, y + 0.45, z))
            s += 12.0
            q += 1
        for r, hh in enumerate((0.55, 0.95)):
            posts.append(obj(f"Rails{r}", components=[mesh_renderer(
                {"type": "ribbon", "points": [[r3(x), r3(y + hh + 0.07), r3(z)] for x, y, z in tops], "width": 0.07,
                 "uv_length": 12, "thickness": 0.14},
                {"color": "#9a7650"})]))
        fences.append(obj(f"Fence{k}", children=posts))
    props.append(obj("Fences", children=fences, static=True))

    # The farm by the start: a barn and a house, each on a stone footing down to the lowest ground
    # under it so neither hangs over the slope.
    fs, fside = p["farm"]
    fx, _, fz = road.point(fs, 0, fside)
    fy = ground(fx, fz)
    fyaw = road.heading(fs)
    cy, sy_ = math.cos(math.radians(fyaw)), math.sin(math.radians(fyaw))

    def lowest(lx, lz, w, d):
        pts = [(lx + ex * w / 2, lz + ez * d / 2) for ex in (-1, 0, 1) for ez in (-1, 0, 1)]
        return min(ground(fx + px * cy + pz * sy_, fz - px * sy_ + pz * cy) for px, pz in pts) - fy

    def building(bname, lx, lz, w, h, d, color, extra):
        base = lowest(lx, lz, w, d) + 0.05
        top = max(base, lowest(lx, lz, 0.1, 0.1)) + 0.3
        footing = top - base + 1.0
        return [obj(bname, position=(lx, top + h / 2, lz), components=[
                    {"type": "BoxCollider", "size": [w, h, d]},
                    mesh_renderer({"type": "box", "size": [w, h, d]}, {"color": color})],
                    children=extra(h)),
                obj(bname + "Footing", position=(lx, top - footing / 2, lz), components=[
                    mesh_renderer({"type": "box", "size": [w + 0.4, footing, d + 0.4]},
                                  {"color": "#8f8a80", "texture": "rock"})])]

    barn = building("Barn", 0, 0, 10, 6.4, 14, "#a8322a", lambda h: [
        obj("RoofL", position=(-2.6, h / 2 + 1.3, 0), rotation=(0, 0, 35), components=[
            mesh_renderer({"type": "box", "size": [6.6, 0.3, 14.6]}, {"color": "#4a4a4f"})]),
        obj("RoofR", position=(2.6, h / 2 + 1.3, 0), rotation=(0, 0, -35), components=[
            mesh_renderer({"type": "box", "size": [6.6, 0.3, 14.6]}, {"color": "#4a4a4f"})]),
        obj("Door", position=(-5.03, -1.0, 0), components=[
            mesh_renderer({"type": "box", "size": [0.08, 4.2, 4.4]}, {"color": "#f0e6d0"})])])
    house = building("House", 2, 20, 8, 4.4, 7, "#e9dfc8", lambda h: [
        obj("HouseRoof", position=(0, h / 2 + 0.6, 0), components=[
            mesh_renderer({"type": "box", "size": [8.6, 1.2, 7.6]}, {"color": "#7a3b2a"})]),
        obj("Window", position=(-4.03, 0.2, -1), components=[
            mesh_renderer({"type": "box", "size": [0.06, 1.2, 1.6]}, {"color": "#34465a"})])])
    hay = []
    for q, (lx, lz) in enumerate(((-7, -4), (-7.5, -7))):
        hy_ = lowest(lx, lz, 1.5, 1.8)
        hay.append(obj(f"Hay{q}", position=(lx, hy_ + 0.8, lz), rotation=(0, 0, 90), components=[
            {"type": "CapsuleCollider", "radius": 0.9, "height": 1.6, "direction": 0},
            mesh_renderer({"type": "cylinder", "radius": 0.9, "height": 1.5, "segments": 10},
                          {"color": "#d8b65a"})]))
    farm = obj("Farm", position=(fx, fy, fz), rotation=(0, fyaw, 0), children=barn + house + hay, static=True)
    props.append(farm)

    # The windmill on its hill: the rotor turns by itself.
    ws, wside = p["windmill"]
    wx, _, wz = road.point(ws, 0, wside)
    wy = ground(wx, wz)
    wyaw = road.heading(ws) + 90 * (1 if wside < 0 else -1)
    blades = []
    for b in range(4):
        blades.append(obj(f"Blade{b}", rotation=(0, b * 90, 0), children=[
            obj("Sail", position=(0, 0, 4.2), components=[
                mesh_renderer({"type": "box", "size": [1.3, 0.08, 7.0]}, {"color": "#efe9dc"})])]))
    # the rotor turns, so it hangs from the windmill beside the still parts rather than under the hub
    windmill = obj("Windmill", position=(wx, wy - 0.3, wz), rotation=(0, wyaw, 0), children=[
        obj("Tower", position=(0, 5.5, 0), components=[
            {"type": "CapsuleCollider", "radius": 2.0, "height": 11},
            mesh_renderer({"type": "cylinder", "radius": 2.0, "height": 11, "segments": 10},
                          {"color": "#d9d2c0"})], static=True),
        obj("Cap", position=(0, 11.6, 0), components=[
            mesh_renderer({"type": "sphere", "radius": 2.2, "segments": 10, "rings": 6}, {"color": "#7a3b2a"})],
            static=True),
        obj("Hub", position=(0, 11.4, 2.3), rotation=(90, 0, 0), components=[
            mesh_renderer({"type": "cylinder", "radius": 0.4, "height": 0.8, "segments": 8}, {"color": "#444444"})],
            static=True),
        obj("Rotor", position=(0, 11.4, 2.3), rotation=(90, 0, 0), components=[{"type": "RotateObj", "speed": 45}],
            children=blades),
    ])
    props.append(windmill)
    objects.append(obj("Props", children=props))

    # ---- sun, camera
    sun = p["sun"]
    objects.append(obj("Sun", rotation=sun["rotation"], components=[{"type": "Light", "intensity": sun["intensity"]}]))
    sx, sy, sz = road.point(levels[0][0], 0)
    hy = math.radians(road.heading(levels[0][0]))
    objects.append(obj("Main Camera", tag="MainCamera",
                       position=(sx - math.sin(hy) * 9, sy + 4.5, sz - math.cos(hy) * 9),
                       rotation=(12, road.heading(levels[0][0]), 0),
                       components=[{"type": "Camera", "farClipPlane": 390, "fieldOfView": 60},
                                   {"type": "SmoothFollow", "distance": 8.5, "height": 3.6, "heightDamping": 3,
                                    "rotationDamping": 3, "offset": [0, 1.3, 0]}]))

    info = []
    for s0, s1 in levels:
        coins = sum(3 if "small" in c["components"][0]["groupTemplate"] else 5 for c in pickups
                    if c["name"].startswith("Coins") and s0 <= road.nearest(c["position"][0], c["position"][2], 30)[1] * step <= s1)
        cans = sum(1 for c in pickups if c["name"].startswith("Fuel")
                   and s0 <= road.nearest(c["position"][0], c["position"][2], 30)[1] * step <= s1)
        info.append((s1 - s0, coins, cans))
    print(f"{name}: road {road.length:.0f} m, bridge at {s_bridge:.0f} m")
    return p["settings"], objects, info
