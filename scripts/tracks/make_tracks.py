#!/usr/bin/env python3
"""Writes the track scenes assets/scenes/trackN.json from the parameter sets in tracks.py.

Each scene is one place: a height-field ground cut into tiles, one road along a centre line (the
"Road" object's RoadPath), bridges, props, sky, fog and sun, four start points and finish lines, coin
groups and fuel cans along the road, and the "Canvas" with the level records of the whole game.
Two kinds of place: the valley (track1, valley.py: a road through control points over a ground
function, with verges, a creek bridge and a farm) and the lane tracks (track2 to track5, here: a road
of lanes back and forth joined by half turns, bridges with side walls over gorges, kickers and rough
patches, whose mesh and collider are built from the road's points).

    python3 scripts/tracks/make_tracks.py            # every track
    python3 scripts/tracks/make_tracks.py track3     # one of them
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driven_line  # noqa: E402
import tracks  # noqa: E402
import valley  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
STEP = 2.5  # metres between road points
FUEL_INTERVAL = 0.715  # seconds per fuel unit
FUEL_START = 100
FUEL_CAN = 18


def r2(v):
    return round(v, 2)


def v3(x, y, z):
    return [r2(x), r2(y), r2(z)]


def smoothstep(e0, e1, x):
    if x <= e0:
        return 0.0
    if x >= e1:
        return 1.0
    t = (x - e0) / (e1 - e0)
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------------------------------
# The centre line: lanes back and forth joined by half turns, each lane wobbling sideways.


def centre_line(p):
    lanes, width, radius = p["lanes"], p["laneLength"], p["turnRadius"]
    wob_a, wob_l = p["wobble"], p["wobbleLength"]
    raw = []
    for i in range(lanes):
        z0 = i * 2 * radius
        forward = i % 2 == 0
        n = int(width / 2.0)
        for k in range(n + 1):
            t = k / n
            x = -width / 2 + width * t if forward else width / 2 - width * t
            z = z0 + wob_a * math.sin(math.pi * t) * math.sin(2 * math.pi * (x / wob_l) + i * 1.7)
            raw.append((x, z))
        if i < lanes - 1:
            cx = width / 2 if forward else -width / 2
            cz = z0 + radius
            n = int(math.pi * radius / 2.0)
            for k in range(1, n):
                a = -math.pi / 2 + math.pi * k / n
                if forward:
                    raw.append((cx + radius * math.cos(a), cz + radius * math.sin(a)))
                else:
                    raw.append((cx - radius * math.cos(a), cz + radius * math.sin(a)))
    pts = valley.resample(raw, STEP, keep_end=False)
    rot = math.radians(p.get("turn", 0))
    c, s = math.cos(rot), math.sin(rot)
    return [(x * c - z * s, x * s + z * c) for x, z in pts]


def heading(pts, i):
    a = pts[max(0, i - 1)]
    b = pts[min(len(pts) - 1, i + 1)]
    return math.atan2(b[0] - a[0], b[1] - a[1])


def straight_at(pts, i, half, degrees=4):
    """True where the line turns less than `degrees` over +-half points."""
    if i - half < 1 or i + half >= len(pts) - 1:
        return False
    h0, h1 = heading(pts, i - half), heading(pts, i + half)
    d = abs((h1 - h0 + math.pi) % (2 * math.pi) - math.pi)
    return d < math.radians(degrees)


# ---------------------------------------------------------------------------------------------------
# The road's height along the line.


def profile(p, pts, features):
    rnd = random.Random(p["seed"])
    n = len(pts)
    hills = p["hills"]  # [[amplitude, wavelength], ...]
    phases = [rnd.uniform(0, 2 * math.pi) for _ in hills]
    ys = []
    for i in range(n):
        s = i * STEP
        # difficulty grows along the road: the hills reach full height after the first stretch
        grow = 0.45 + 0.55 * smoothstep(0, p["growLength"], s)
        y = p["climb"] * s
        for (a, l), ph in zip(hills, phases):
            y += grow * a * math.sin(2 * math.pi * s / l + ph)
        ys.append(y)
    # flatten the ends, where the first start point and the last finish stand
    for i in range(n):
        s = i * STEP
        w = smoothstep(0, 40, s) * smoothstep(0, 40, (n - 1) * STEP - s)
        ys[i] = ys[0] + (ys[i] - ys[0]) * w if s < 40 else ys[i]
    base = list(ys)
    rough = p["rough"]
    for i in range(n):
        s = i * STEP
        amp = 0.0
        for a, b, r in rough:  # sections [from, to) with a bump height
            if a <= s < b:
                amp = max(amp, r * smoothstep(a, a + 20, s) * smoothstep(b, b - 20, s))
        if amp:
            ys[i] += amp * (0.5 - 0.5 * math.cos(2 * math.pi * s / 7.5))
    for j in features["jumps"]:
        # a kicker: rises over 12 m, falls away over 6 m
        for i in range(n):
            s = i * STEP - j
            if -12 <= s < 0:
                ys[i] += p["jumpHeight"] * (0.5 - 0.5 * math.cos(math.pi * (s + 12) / 12))
            elif 0 <= s < 6:
                ys[i] += p["jumpHeight"] * (0.5 + 0.5 * math.cos(math.pi * s / 6))
    return ys, base


def plan_features(p, pts):
    """Bridges and jumps at the distances the parameters ask for, moved onto straight stretches."""
    out = {"bridges": [], "jumps": []}
    half_span = {}
    for want, span in p["bridges"]:
        i = int(want / STEP)
        half = int(span / STEP / 2) + 4
        while i < len(pts) - half - 2 and not straight_at(pts, i, half):
            i += 1
        if i < len(pts) - half - 2:
            out["bridges"].append(((i * STEP) - span / 2, (i * STEP) + span / 2))
            half_span[i] = half
    for want in p["jumps"]:
        i = int(want / STEP)
        while i < len(pts) - 10 and not straight_at(pts, i, 8):
            i += 1
        s = i * STEP
        if all(not (a - 40 < s < b + 40) for a, b in out["bridges"]):
            out["jumps"].append(s)
    return out


def in_ranges(s, ranges, pad=0.0):
    return any(a - pad <= s <= b + pad for a, b in ranges)


# ---------------------------------------------------------------------------------------------------
# Ground: the road's height near the road, the place's own shapes away from it, walls at the edges.


class NearestRoad:
    def __init__(self, pts, cell=30.0):
        self.pts = pts
        self.cell = cell
        self.grid = {}
        for i, (x, z) in enumerate(pts):
            self.grid.setdefault((int(math.floor(x / cell)), int(math.floor(z / cell))), []).append(i)

    def query(self, x, z):
        cx, cz = int(math.floor(x / self.cell)), int(math.floor(z / self.cell))
        best, bi = 1e18, 0
        for r in range(0, 12):
            for gx in range(cx - r, cx + r + 1):
                for gz in range(cz - r, cz + r + 1):
                    if r and max(abs(gx - cx), abs(gz - cz)) != r:
                        continue
                    for i in self.grid.get((gx, gz), ()):
                        px, pz = self.pts[i]
                        d = (px - x) ** 2 + (pz - z) ** 2
                        if d < best:
                            best, bi = d, i
            if best < ((r) * self.cell) ** 2:
                break
        return math.sqrt(best), bi


def noise2(x, z, seed, octaves):
    v = 0.0
    for k, (a, l) in enumerate(octaves):
        ph = seed * 1.37 + k * 2.11
        v += a * math.sin(x / l + ph) * math.cos(z / (l * 1.31) - ph * 0.7)
        v += a * 0.5 * math.sin((x + z) / (l * 0.77) + ph * 1.9)
    return v


def ground_height(p, x, z, d, s, ys_at, bridges, bounds):
    road_y = ys_at
    flat = p["roadWidth"] / 2 + p["cell"] * 1.6
    blend = p["shoulder"]
    side = p["sideRise"] * smoothstep(flat, flat + blend * 2.5, d)
    natural = road_y - 0.45 + side + noise2(x, z, p["seed"], p["noise"]) * smoothstep(flat, flat + blend, d)
    target = road_y - 0.45
    if in_ranges(s, bridges, pad=0):
        depth = p["gorgeDepth"]
        for a, b in bridges:
            if a <= s <= b:
                w = smoothstep(a, a + 12, s) * smoothstep(b, b - 12, s)
                target = road_y - 0.45 - depth * w
                natural = min(natural, target + side * 0.2) if w > 0.5 else natural
    h = target + (natural - target) * smoothstep(flat, flat + blend, d)
    # the walls round the playable area
    x0, z0, x1, z1 = bounds
    edge = min(x - x0, x1 - x, z - z0, z1 - z)
    h += p["rim"] * (1 - min(1.0, max(0.0, edge) / 70)) ** 2
    return h


# ---------------------------------------------------------------------------------------------------
# Scene pieces


def material(color, texture=None, scale=None, **extra):
    m = {"color": color}
    if texture:
        m["texture"] = texture
    if scale:
        m["textureScale"] = [r2(scale[0]), r2(scale[1])]
    m.update(extra)
    return m


def ground_material(look, sx, sz):
    tiling = look.get("groundTiling", 9)  # metres a repeat of the ground's texture covers
    m = material(look["ground"], look["groundTexture"], (sx / tiling, sz / tiling) if look["groundTexture"] else None)
    if look.get("groundDetail"):
        m["details"] = {"_DetailAlbedoMap": {"texture": look["groundDetail"], "tiling": [r2(sx / 6), r2(sz / 6)]}}
    return m


def mesh_obj(name, pos, mesh, mat, rot=None, components=None, children=None, scale=None, static=False):
    o = {"name": name, "position": v3(*pos)}
    if static:  # never moves once loaded: the renderer may merge what it draws
        o["static"] = True
    if rot:
        o["rotation"] = [r2(r) for r in rot]
    if scale:
        o["scale"] = [r2(v) for v in scale]
    comps = [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]
    if components:
        comps += components
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def road_collider(centre, side, w, shoulder):
    """A MeshCollider across the road: the deck `w` wide, then a shoulder each side falling 0.45 m over
    `shoulder` metres to the ground, so a wheel that leaves the deck rolls back onto it (triangles face
    up)."""
    verts, tris = [], []
    across = [(-w / 2 - shoulder, -0.45), (-w / 2, 0.0), (w / 2, 0.0), (w / 2 + shoulder, -0.45)]
    if shoulder <= 0:
        across = across[1:3]
    m = len(across)
    for (x, y, z), (rx, rz) in zip(centre, side):
        for off, dy in across:
            verts.append(v3(x + rx * off, y + dy, z + rz * off))
    for i in range(len(centre) - 1):
        for j in range(m - 1):
            l0, r0 = i * m + j, i * m + j + 1
            l1, r1 = l0 + m, r0 + m
            tris += [l0, l1, r0, r0, l1, r1]
    return {"type": "MeshCollider", "vertices": verts, "triangles": tris}


def wall_collider(bottom, top):
    verts, tris = [], []
    for a, b in zip(bottom, top):
        verts.append(v3(*a))
        verts.append(v3(*b))
    for i in range(len(bottom) - 1):
        b0, t0, b1, t1 = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        tris += [b0, t0, b1, b1, t0, t1, b0, b1, t0, b1, t1, t0]
    return {"type": "MeshCollider", "vertices": verts, "triangles": tris}


def side_dir(pts, i):
    h = heading(pts, i)
    # right of the driving direction on the ground plane
    return math.cos(h), -math.sin(h)


def build_lanes(name, p, line):
    rnd = random.Random(p["seed"] * 7 + 3)
    pts = centre_line(p)
    features = plan_features(p, pts)
    # the ground follows the road without its bumps and kickers, which stand on it
    ys, ground_ys = profile(p, pts, features)
    n = len(pts)
    road_len = (n - 1) * STEP
    bridges = features["bridges"]
    look = p["look"]
    width = p["roadWidth"]

    xs = [x for x, _ in pts]
    zs = [z for _, z in pts]
    margin = p["margin"]
    bounds = (min(xs) - margin, min(zs) - margin, max(xs) + margin, max(zs) + margin)
    cell = p["cell"]
    cols = int(math.ceil((bounds[2] - bounds[0]) / cell))
    rows = int(math.ceil((bounds[3] - bounds[1]) / cell))
    near = NearestRoad(pts)

    heights = []  # (rows + 1) x (cols + 1)
    for r in range(rows + 1):
        z = bounds[1] + r * cell
        for c in range(cols + 1):
            x = bounds[0] + c * cell
            d, i = near.query(x, z)
            heights.append(ground_height(p, x, z, d, i * STEP, ground_ys[i], bridges, bounds))

    def ground_at(x, z):
        c = min(cols - 1, max(0, int((x - bounds[0]) / cell)))
        r = min(rows - 1, max(0, int((z - bounds[1]) / cell)))
        fx = (x - bounds[0]) / cell - c
        fz = (z - bounds[1]) / cell - r
        h00 = heights[r * (cols + 1) + c]
        h10 = heights[r * (cols + 1) + c + 1]
        h01 = heights[(r + 1) * (cols + 1) + c]
        h11 = heights[(r + 1) * (cols + 1) + c + 1]
        return (h00 * (1 - fx) + h10 * fx) * (1 - fz) + (h01 * (1 - fx) + h11 * fx) * fz

    objects = []

    # --- ground tiles and the one height-field collider
    tile = p["tileCells"]
    tiles = []
    for tr in range(0, rows, tile):
        for tc in range(0, cols, tile):
            nr, nc = min(tile, rows - tr), min(tile, cols - tc)
            hs = []
            for r in range(tr, tr + nr + 1):
                for c in range(tc, tc + nc + 1):
                    hs.append(r2(heights[r * (cols + 1) + c]))
            tiles.append(
                mesh_obj(
                    "Tile%d_%d" % (tr // tile, tc // tile),
                    (tc * cell, 0, tr * cell),
                    {"type": "height_field", "size_x": nc * cell, "size_z": nr * cell, "columns": nc,
                     "rows": nr, "heights": hs},
                    ground_material(look, nc * cell, nr * cell),
                )
            )
    objects.append(
        {
            "name": "Terrain",
            "static": True,
            "position": v3(bounds[0], 0, bounds[1]),
            "components": [
                {"type": "HeightFieldCollider", "columns": cols + 1, "rows": rows + 1,
                 "cellSize": [cell, 1, cell], "heights": [r2(h) for h in heights]}
            ],
            "children": tiles,
        }
    )
    # and past the walls of ground, walls of air: no truck leaves the playable area
    x0, z0 = bounds[0], bounds[1]
    top = max(heights) + 40
    bottom = min(heights) - 20
    mid_y, tall = (top + bottom) / 2, top - bottom
    fences = []
    wide, deep = cols * cell, rows * cell
    for name_, cx, cz, sx, sz in (("West", x0, z0 + deep / 2, 2, deep), ("East", x0 + wide, z0 + deep / 2, 2, deep),
                                  ("South", x0 + wide / 2, z0, wide, 2), ("North", x0 + wide / 2, z0 + deep, wide, 2)):
        fences.append({"name": name_, "position": v3(cx, mid_y, cz),
                       "components": [{"type": "BoxCollider", "size": [r2(sx + 4), r2(tall), r2(sz + 4)]}]})
    objects.append({"name": "Bounds", "static": True, "children": fences})

    # --- open water over the low ground, or a pool at the bottom of each ravine a bridge crosses
    if "waterLevel" in p:
        objects.append(mesh_obj("Water", ((bounds[0] + bounds[2]) / 2, ys[0] + p["waterLevel"], (bounds[1] + bounds[3]) / 2),
                                # fine enough that the fog, reckoned at the corners, reaches the near water right
                                {"type": "plane", "width": bounds[2] - bounds[0] - 60, "depth": bounds[3] - bounds[1] - 60,
                                 "divisions": 28},
                                material(look["water"], unlit=True), static=True))
    else:
        for k, (a, b) in enumerate(bridges):
            i = int((a + b) / 2 / STEP)
            objects.append(mesh_obj("Pool%d" % k, (pts[i][0], ys[i] - 0.4 - p["gorgeDepth"] + 2.0, pts[i][1]),
                                    {"type": "plane", "width": 2 * (width / 2 + cell * 1.6) + 6, "depth": b - a - 6},
                                    material(look["water"], unlit=True), rot=[0, math.degrees(heading(pts, i)), 0],
                                    static=True))

    # --- the road: ordinary stretches and bridges, each a mesh and a collider of its own
    width = p["roadWidth"]
    road_pts = [(pts[i][0], ys[i], pts[i][1]) for i in range(n)]
    pieces = []  # (from index, to index, is bridge)
    cuts = []
    for a, b in bridges:
        cuts.append((int(a / STEP), int(math.ceil(b / STEP))))
    start = 0
    for a, b in cuts:
        pieces.append((start, a, False))
        pieces.append((a, b, True))
        start = b
    pieces.append((start, n - 1, False))
    road_children = []
    for k, (a, b, bridge) in enumerate(pieces):
        if b - a < 1:
            continue
        w = p["bridgeWidth"] if bridge else width
        seg = road_pts[a : b + 1]
        left, right = [], []
        for i in range(a, b + 1):
            rx, rz = side_dir(pts, i)
            x, y, z = road_pts[i]
            left.append((x - rx * w / 2, y, z - rz * w / 2))
            right.append((x + rx * w / 2, y, z + rz * w / 2))
        mat = material(look["bridge"] if bridge else look["road"], "dirt", (1, 1))
        piece = {
            "name": ("Bridge%d" % k) if bridge else ("Stretch%d" % k),
            "components": [
                {"type": "MeshRenderer",
                 "mesh": {"type": "ribbon", "points": [v3(*q) for q in seg], "width": w, "uv_length": 6,
                          "thickness": 0.8 if bridge else 1.8},
                 "material": mat},
                road_collider(seg, [side_dir(pts, i) for i in range(a, b + 1)], w, 0.0 if bridge else 2.5),
            ],
        }
        children = []
        if bridge:
            # side walls, a metre high, that keep a truck on the deck
            for side, edge in (("Left", left), ("Right", right)):
                lift = [(q[0], q[1] + 0.5, q[2]) for q in edge]
                children.append({
                    "name": "Wall" + side,
                    "components": [
                        {"type": "MeshRenderer",
                         "mesh": {"type": "ribbon", "points": [v3(*q) for q in lift], "width": 0.35,
                                  "uv_length": 4, "thickness": 1.0},
                         "material": material(look["rail"])},
                        wall_collider([(q[0], q[1] - 0.5, q[2]) for q in edge],
                                      [(q[0], q[1] + 1.0, q[2]) for q in edge]),
                    ],
                })
            for i in range(a + 2, b - 1, 4):
                x, y, z = road_pts[i]
                floor = ground_at(x, z)
                hgt = y - 0.8 - floor + 1.0
                if hgt > 1.5:
                    children.append(mesh_obj("Pillar%d" % i, (x, floor - 1.0 + hgt / 2, z),
                                             {"type": "cylinder", "radius": 0.45, "height": hgt, "segments": 8},
                                             material(look["pillar"], None)))
        if children:
            piece["children"] = children
        road_children.append(piece)
    objects.append({
        "name": "Road",
        "static": True,
        "components": [{"type": "RoadPath", "width": width, "points": [v3(*q) for q in road_pts]}],
        "children": road_children,
    })

    # --- levels: start points and finish lines
    levels = tracks.stretches(road_len, p["levelLengths"])
    spawns, finishes = [], []
    for k, lv in enumerate(levels):
        i0 = int(lv["from"] / STEP)
        i1 = int(lv["to"] / STEP)
        if i1 >= n:
            raise SystemExit("%s: level %d ends at %.0f m, beyond the road's %.0f m" % (name, k, lv["to"], road_len))
        lv["_i0"], lv["_i1"] = i0, i1
        x, y, z = road_pts[i0]
        yaw = math.degrees(heading(pts, i0))
        spawns.append({"name": "Spawn%d" % k, "position": v3(x, y + 0.6, z), "rotation": [0, r2(yaw), 0]})
        x, y, z = road_pts[i1]
        yaw = math.degrees(heading(pts, i1))
        rx, rz = side_dir(pts, i1)
        half = width / 2 + 0.6
        banner = []
        for side in (-1, 1):
            banner.append(mesh_obj("Post" + ("L" if side < 0 else "R"), (side * half, 2.0, 0),
                                   {"type": "cylinder", "radius": 0.18, "height": 5.2, "segments": 8},
                                   material("#e8e8e8", None)))
        banner.append(mesh_obj("Banner", (0, 4.2, 0), {"type": "box", "size": [width + 1.6, 1.0, 0.15]},
                               material("#ffffff", "checker", (6, 1))))
        finishes.append({
            "name": "Finish%d" % k,
            "position": v3(x, y + 1.5, z),
            "rotation": [0, r2(yaw), 0],
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [width + 3, 5, 2]},
                {"type": "FinishTrigger"},
            ],
            "children": banner,
        })
    objects.append({"name": "SpawnPoints", "children": spawns})
    objects.append({"name": "FinishPoints", "children": finishes})

    # --- pickups: coin groups on the road where it runs level enough, fuel cans at even spacing
    pick = []
    jumps = features["jumps"]

    def calm(i, half):
        if i - half < 0 or i + half >= n:
            return False
        s = i * STEP
        if in_ranges(s, bridges, 15) or any(j - 40 <= s <= j + 30 for j in jumps):
            return False
        if any(a - 20 <= s <= b + 20 for a, b, _ in p["rough"]):
            return False
        if any(abs(s - e) < 18 for lv in levels for e in (lv["from"], lv["to"])):
            return False
        seg = ys[i - half : i + half + 1]
        if max(seg) - min(seg) >= 0.6:
            return False
        # drivers cut bends and come back to the middle slowly: coins only where the reference driver's
        # line (driven_line.json) runs close to the centre over the whole group
        if line is None:
            return True
        near_bins = line[max(0, i - 4) : i + 5]
        return len(near_bins) == 9 and all(0 <= o < 1.2 for o in near_bins)

    coin_every = p["coinEvery"]
    s = 60.0
    k = 0
    while s < road_len - 30:
        i = int(s / STEP)
        found = None
        for t in range(0, 16):
            if calm(i + t, 3):
                found = i + t
                break
        if found is not None:
            x, y, z = road_pts[found]
            small = k % 3 == 2
            pick.append({
                "name": "Coins%d" % k,
                "position": v3(x, y + 1.0, z),
                "components": [{"type": "CoinSpawnPoint", "groupTemplate": "pickups/coins_small" if small else "pickups/coins",
                                "rotation": r2(math.degrees(heading(pts, found)))}],
            })
            k += 1
        s += coin_every
    for k, s_can in enumerate(plan_fuel(name, levels, road_len, jumps)):
        x, y, z = road_pts[int(s_can / STEP)]
        pick.append({
            "name": "Fuel%d" % k,
            "position": v3(x, y + 1.1, z),
            "components": [{"type": "FuelSpawnPoint", "fuelTemplate": "pickups/fuel"}],
        })
    objects.append({"name": "Pickups", "children": pick})

    # --- props
    objects.append({"name": "Props", "static": True, "children": props(p, rnd, pts, near, ground_at, bounds)})

    # --- sun and camera
    sun = p["sun"]
    objects.append({"name": "Sun", "rotation": sun["rotation"],
                    "components": [{"type": "Light", "intensity": sun["intensity"], "color": sun["color"]}]})
    # low behind the truck, as on every track, so the road ahead and the sky over it are in view
    x, y, z = road_pts[0]
    yaw = heading(pts, 0)
    objects.append({
        "name": "Main Camera",
        "tag": "MainCamera",
        "position": v3(x - math.sin(yaw) * 9, y + 4.5, z - math.cos(yaw) * 9),
        "rotation": [12, r2(math.degrees(yaw)), 0],
        # nothing shows past the fog's end
        "components": [{"type": "Camera", "farClipPlane": p["settings"]["fog"]["end"] + 30, "fieldOfView": 60},
                       {"type": "SmoothFollow", "distance": 8.5, "height": 3.6, "heightDamping": 3,
                        "rotationDamping": 3, "offset": [0, 1.3, 0]}],
    })

    # what the level table needs: route length, coins and cans on each level's stretch
    info = []
    for k, lv in enumerate(levels):
        s0, s1 = lv["_i0"] * STEP, lv["_i1"] * STEP
        coins = sum((3 if "small" in c["components"][0].get("groupTemplate", "") else 5)
                    for c in pick if c["components"][0]["type"] == "CoinSpawnPoint"
                    and s0 <= near.query(c["position"][0], c["position"][2])[1] * STEP <= s1)
        cans = sum(1 for c in pick if c["components"][0]["type"] == "FuelSpawnPoint"
                   and s0 <= near.query(c["position"][0], c["position"][2])[1] * STEP <= s1)
        info.append((s1 - s0, coins, cans))
    tri = 2 * cols * rows + 2 * n * 3
    print("%s: road %.0f m, ground %dx%d cells (%d tiles), %d bridges, %d jumps, ~%d triangles" % (
        name, road_len, cols, rows, len(tiles), len(bridges), len(jumps), tri))
    return p["settings"], objects, info


def canvas(spawns):
    """The level's HUD with the game's level records, for runs started straight in this scene."""
    return {
        "prefab": "level/canvas",
        "name": "Canvas",
        "set": {"": {
            "GameHandler": {
                "spawnPoints": ["SpawnPoints/Spawn%d" % k for k in range(spawns)],
                "finishPoints": ["FinishPoints/Finish%d" % k for k in range(spawns)],
            },
            "TrackLevels": {"levels": tracks.level_records()},
        }},
    }


def build(name):
    p = tracks.TRACKS[name]
    line = driven_line.load().get(name)
    if p.get("kind") == "valley":
        settings, objects, info = valley.build(name, p, line)
    else:
        settings, objects, info = build_lanes(name, p, driven_line.farthest(line) if line else None)
    objects.append(canvas(len(info)))
    # One object a line keeps a regenerated scene's changes readable (track_list.py rewrites the
    # Canvas line alone).
    text = ('{"settings": ' + json.dumps(settings) + ',\n"objects": [\n'
            + ",\n".join(json.dumps(o, separators=(",", ":")) for o in objects) + "\n]}\n")
    with open(os.path.join(ROOT, "assets", "scenes", name + ".json"), "w") as f:
        f.write(text)
    for k, (length, coins, cans) in enumerate(info):
        print("  start %d: %.0f m, %d coins, %d fuel cans" % (k, length, coins, cans))


def plan_fuel(name, levels, road_len, jumps):
    """Fuel cans at even spacing, as few as let every level of the track be finished at its pace
    factor (the reference driver's time times TRACK_PACE) with the tank never empty on the way."""
    if os.environ.get("TRACKS_MEASURE"):
        return [s for s in range(100, int(road_len) - 30, 60)]
    track = int(name[len("track"):])
    mine = [(i, lv) for i, lv in zip([j for j, l in enumerate(tracks.LEVELS) if l[0] == track], levels)]

    def fits(cans):
        for index, lv in mine:
            s0, s1 = lv["from"], lv["to"]
            pace = tracks.pace_factor(index)
            speed = (s1 - s0) / tracks.LEVELS[index][2]  # the reference driver's mean speed
            fuel, at = FUEL_START, s0
            for c in [c for c in cans if s0 < c <= s1] + [s1]:
                fuel -= pace * (c - at) / speed / FUEL_INTERVAL
                if fuel < 2:
                    return False
                fuel += FUEL_CAN
                at = c
        return True

    def shifted(c):
        for j in jumps:
            if j - 30 <= c <= j + 20:
                return j + 25
        return c

    for spacing in range(420, 40, -5):
        for phase in (0.2, 0.35, 0.5, 0.65, 0.8):
            cans = []
            c = spacing * phase + 40
            while c < road_len - 30:
                cans.append(shifted(c))
                c += spacing
            if fits(cans):
                return cans
    raise SystemExit(name + ": no spacing of fuel cans lets every level be finished")


def props(p, rnd, pts, near, ground_at, bounds):
    out = []
    kinds = p["props"]
    x0, z0, x1, z1 = bounds
    placed = 0
    tries = 0
    total = p["propCount"]
    while placed < total and tries < total * 40:
        tries += 1
        x = rnd.uniform(x0 + 30, x1 - 30)
        z = rnd.uniform(z0 + 30, z1 - 30)
        d, _ = near.query(x, z)
        if d < p["roadWidth"] / 2 + 7 or d > p["propReach"]:
            continue
        kind = kinds[placed % len(kinds)]
        y = ground_at(x, z)
        out.append(make_prop(kind, "Prop%d" % placed, x, y, z, rnd, d))
        placed += 1
    # and a band of them along the road, where the driver sees them
    width = p["roadWidth"]
    road_len = (len(pts) - 1) * STEP
    k = 0
    tries = 0
    while k < p.get("roadside", 0) and tries < p["roadside"] * 20:
        tries += 1
        i = int(rnd.uniform(0, road_len) / STEP)
        rx, rz = side_dir(pts, i)
        off = rnd.choice((-1, 1)) * rnd.uniform(width / 2 + 7, width / 2 + 40)
        x, z = pts[i][0] + rx * off, pts[i][1] + rz * off
        d, _ = near.query(x, z)  # clear of every lane of the road, not only this one
        if d < width / 2 + 7 or not (x0 + 30 < x < x1 - 30 and z0 + 30 < z < z1 - 30):
            continue
        out.append(make_prop(kinds[k % len(kinds)], "Roadside%d" % k, x, ground_at(x, z), z, rnd, d))
        k += 1
    return out


def make_prop(kind, name, x, y, z, rnd, d):
    s = rnd.uniform(0.8, 1.3)
    yaw = rnd.uniform(0, 360)
    collide = d < 16
    if kind == "pine" or kind == "snowpine":
        # three tiers narrowing upwards; a snow pine's green shows under snow-laden upper tiers
        colours = ["#2f5a34", "#35633a", "#2f5a34"] if kind == "pine" else ["#2f4d3a", "#b9cbc6", "#eef3f6"]
        tiers = []
        for t, (rad, hh, yy) in enumerate(((2.0, 2.4, 2.4), (1.45, 2.2, 4.3), (0.8, 2.0, 6.0))):
            tiers.append(mesh_obj("Tier%d" % t, (0, yy * s, 0),
                                  {"type": "cylinder", "radius": rad * s, "height": hh * s, "segments": 7},
                                  material(colours[t], None)))
        return {"name": name, "position": v3(x, y, z), "rotation": [0, r2(yaw), 0], "children": [
            mesh_obj("Trunk", (0, 0.7 * s, 0), {"type": "cylinder", "radius": 0.3 * s, "height": 1.4 * s, "segments": 6},
                     material("#5b3f2a", None), components=[{"type": "CapsuleCollider", "radius": 0.35 * s, "height": 3 * s}] if collide else None),
        ] + tiers}
    if kind == "swamptree":
        return {"name": name, "position": v3(x, y, z), "children": [
            mesh_obj("Trunk", (0, 2.5 * s, 0), {"type": "cylinder", "radius": 0.45 * s, "height": 5 * s, "segments": 6},
                     material("#4a3b2a", None), components=[{"type": "CapsuleCollider", "radius": 0.5 * s, "height": 5 * s}] if collide else None),
            mesh_obj("Crown", (0, 5.8 * s, 0), {"type": "sphere", "radius": 2.6 * s, "segments": 8, "rings": 5},
                     material("#3e5a2a", None), scale=(1.3, 0.7, 1.3)),
        ]}
    if kind == "cactus":
        return {"name": name, "position": v3(x, y, z), "rotation": [0, r2(yaw), 0], "children": [
            mesh_obj("Stem", (0, 2 * s, 0), {"type": "cylinder", "radius": 0.35 * s, "height": 4 * s, "segments": 7},
                     material("#4f7a3a", None), components=[{"type": "CapsuleCollider", "radius": 0.4 * s, "height": 4 * s}] if collide else None),
            mesh_obj("Arm", (0.7 * s, 2.4 * s, 0), {"type": "box", "size": [1.0 * s, 0.5 * s, 0.5 * s]}, material("#4f7a3a", None)),
        ]}
    if kind in ("rock", "boulder", "mesa", "stone"):
        col = {"rock": "#9a6b47", "boulder": "#8d8d88", "mesa": "#b5683f", "stone": "#7d7f84"}[kind]
        big = {"rock": 3.0, "boulder": 2.2, "mesa": 9.0, "stone": 3.5}[kind] * s
        sy = rnd.uniform(0.5, 1.0) if kind != "mesa" else rnd.uniform(1.2, 2.2)
        comps = [{"type": "SphereCollider", "radius": big * 0.9}] if collide and kind != "mesa" else None
        return mesh_obj(name, (x, y + big * sy * 0.3, z), {"type": "sphere", "radius": big, "segments": 7, "rings": 5},
                        material(col, "rock", (2, 2)), rot=[0, r2(yaw), 0], components=comps, scale=(1.0, sy, 1.2))
    if kind == "crate":
        return mesh_obj(name, (x, y + 1.2, z), {"type": "box", "size": [2.4, 2.4, 6.0]},
                        material(rnd.choice(["#c0392b", "#2e86c1", "#d4ac0d"]), None),
                        rot=[0, r2(yaw), 0], components=[{"type": "BoxCollider", "size": [2.4, 2.4, 6.0]}] if collide else None)
    if kind == "reed":
        # a clump of stems of a few heights
        stems = []
        for q, (dx, dz, hh) in enumerate(((0, 0, 2.2), (0.6, 0.3, 1.7), (-0.5, 0.4, 1.9), (0.2, -0.6, 1.5),
                                          (-0.3, -0.4, 2.0))):
            stems.append(mesh_obj("Stem%d" % q, (dx * s, hh * s / 2, dz * s),
                                  {"type": "cylinder", "radius": 0.07 * s, "height": hh * s, "segments": 4},
                                  material("#8a9a45" if q % 2 else "#6f8034", None)))
        stems.append(mesh_obj("Tuft", (0, 0.3 * s, 0), {"type": "sphere", "radius": 0.9 * s, "segments": 6, "rings": 3},
                              material("#5f7232", None), scale=(1.0, 0.45, 1.0)))
        return {"name": name, "position": v3(x, y, z), "rotation": [0, r2(yaw), 0], "children": stems}
    if kind == "marker":
        return mesh_obj(name, (x, y + 1.0, z), {"type": "box", "size": [0.25, 2.0, 0.25]}, material("#e74c3c", None))
    raise ValueError("unknown prop kind " + kind)


def main(argv):
    names = argv[1:] or sorted(tracks.TRACKS)
    for name in names:
        build(name)


if __name__ == "__main__":
    main(sys.argv)
