"""Track 1: a farm valley. Four levels along one winding dirt road: an easy run past the farm and the
windmill, a hill road over the creek bridge and the hairpin, a long hilly stretch, and the whole
valley.  Run from the repository top:  python3 tools/trackgen/track1.py
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import trackgen as tg  # noqa: E402

NAME = "track1"
HALF = 500.0          # the map is 1000 x 1000 m around the origin
CELL = 8.0            # terrain grid, m
TILE_CELLS = 25       # cells per drawn tile side
ROAD_WIDTH = 7.0
VERGE_WIDTH = 14.0    # the road's collider and verges
STEP = 4.0            # road points, m
SEED = 1

CONTROL = [(70, -370), (-50, -398), (-180, -405), (-285, -392), (-318, -325), (-250, -240), (-290, -120), (-330, -10), (-280, 110), (-170, 160),
           (-60, 110), (20, 20), (120, -40), (220, -60), (330, -175), (395, -150), (415, -50), (390, 90), (300, 190),
           (190, 250), (70, 290), (-60, 340), (-190, 320), (-300, 370), (-380, 300), (-390, 200)]

# Levels of this track: start and finish, metres along the road.
LEVELS = [(20, 1280), (1280, 2800), (700, 2700), (300, 2900)]
BRIDGE_NEAR = 1420     # the creek crosses the road at the straightest point near here
WINDMILL_AT = (850, -40)   # distance along the road, metres to its right (negative: left)
FARM_AT = (120, 34)


def base_height(x, z):
    h = (9 * math.sin(x / 83 + 0.7) * math.cos(z / 107 - 1.1) + 7 * math.sin((x * 0.6 + z) / 71 + 2.0)
         + 5 * math.cos((x - z * 0.8) / 47) + 10 * math.sin(x / 230) * math.sin(z / 190 + 0.5))
    e = max(abs(x), abs(z))
    if e > 410:  # the valley's rim: nobody drives out
        h += ((e - 410) / 70) ** 2 * 40
    return h


def grade_at(s):
    return 0.05 if s < 1250 else (0.085 if s < 2100 else 0.11)


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def main():
    rng = random.Random(SEED)
    xz = tg.resample(tg.catmull_rom(CONTROL, 2.0), STEP)
    n = len(xz)

    # The bridge goes where the road is straightest.
    def turn(i):
        a, b = xz[max(0, i - 5)], xz[min(n - 1, i + 5)]
        c = xz[i]
        h1 = math.atan2(c[0] - a[0], c[1] - a[1])
        h2 = math.atan2(b[0] - c[0], b[1] - c[1])
        return abs((h2 - h1 + math.pi) % (2 * math.pi) - math.pi)
    bi = min(range(int((BRIDGE_NEAR - 60) / STEP), int((BRIDGE_NEAR + 60) / STEP)), key=turn)
    s_bridge = bi * STEP

    raw = [base_height(x, z) for x, z in xz]
    heights = tg.smooth(raw, 10, passes=4)
    fixed = [abs(i * STEP - s_bridge) <= 24 for i in range(n)]
    h_bridge = sum(heights[i] for i in range(n) if fixed[i]) / sum(fixed) + 1.5
    heights = [h_bridge if fixed[i] else heights[i] for i in range(n)]
    heights = tg.limit_grade(heights, STEP, [grade_at(i * STEP) for i in range(n)], fixed)
    heights = tg.smooth(heights, 3, passes=2, fixed=fixed)
    road = tg.Road(xz, heights, STEP)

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
    cols = int(2 * HALF / CELL) + 1
    grid = [[0.0] * cols for _ in range(cols)]
    for j in range(cols):
        z = -HALF + j * CELL
        for i in range(cols):
            x = -HALF + i * CELL
            h = base_height(x, z)
            d, k = road.nearest(x, z, 30)
            if k >= 0 and d < 30:
                carved = road.h[k] - 0.35
                h = carved + (h - carved) * smoothstep((d - VERGE_WIDTH / 2 - 0.5) / 20)
            h -= creek_depth(x, z)
            grid[j][i] = h

    def ground(x, z):
        fi, fj = (x + HALF) / CELL, (z + HALF) / CELL
        i, j = max(0, min(cols - 2, int(fi))), max(0, min(cols - 2, int(fj)))
        u, v = fi - i, fj - j
        return ((grid[j][i] * (1 - u) + grid[j][i + 1] * u) * (1 - v)
                + (grid[j + 1][i] * (1 - u) + grid[j + 1][i + 1] * u) * v)

    objects = []
    terrain_children = []
    tiles = (cols - 1) // TILE_CELLS
    for tj in range(tiles):
        for ti in range(tiles):
            hs = []
            for j in range(TILE_CELLS + 1):
                for i in range(TILE_CELLS + 1):
                    hs.append(tg.r2(grid[tj * TILE_CELLS + j][ti * TILE_CELLS + i]))
            size = TILE_CELLS * CELL
            terrain_children.append(tg.obj(
                f"Tile{ti}_{tj}", position=(ti * size, 0, tj * size),
                components=[tg.mesh_renderer(
                    {"type": "height_field", "size_x": size, "size_z": size, "columns": TILE_CELLS,
                     "rows": TILE_CELLS, "heights": hs},
                    {"color": "#93b060", "texture": "grass", "textureScale": [size / 9, size / 9]})]))
    flat = [tg.r2(grid[j][i]) for j in range(cols) for i in range(cols)]
    objects.append(tg.obj("Terrain", position=(-HALF, 0, -HALF), components=[
        {"type": "HeightFieldCollider", "columns": cols, "rows": cols, "cellSize": [CELL, 1, CELL], "heights": flat}],
        children=terrain_children))

    # Walls at the rim, behind the rising ground, so nothing leaves the valley.
    walls = []
    for name, pos, size in (("North", (0, 0, 462), (1000, 200, 4)), ("South", (0, 0, -462), (1000, 200, 4)),
                            ("East", (462, 0, 0), (4, 200, 1000)), ("West", (-462, 0, 0), (4, 200, 1000))):
        walls.append(tg.obj(name, position=pos, components=[{"type": "BoxCollider", "size": list(size)}]))
    objects.append(tg.obj("Boundary", children=walls))

    # ---- road: collider and verges, drawn road on top, in pieces the camera can leave out
    road_children = []
    pieces = []
    lo = 0.0
    gap = (s_bridge - 16, s_bridge + 16)
    edges = sorted(set([0.0, gap[0], gap[1], road.length] + [k * 200.0 for k in range(1, int(road.length / 200) + 1)]))
    edges = [e for e in edges if e <= road.length]
    for a, b in zip(edges, edges[1:]):
        if a >= gap[0] - 1e-6 and b <= gap[1] + 1e-6:
            continue
        if b - a < STEP:
            continue
        pieces.append((a, b))
    for k, (a, b) in enumerate(pieces):
        verge = tg.strip(road, a, b, VERGE_WIDTH, 0.0)
        verts, tris = tg.strip_collider(verge, VERGE_WIDTH)
        road_children.append(tg.obj(f"Verge{k}", components=[
            {"type": "MeshCollider", "vertices": verts, "triangles": tris},
            tg.mesh_renderer({"type": "ribbon", "points": verge, "width": VERGE_WIDTH, "uv_length": 14,
                              "thickness": 0.6},
                             {"color": "#a9a070", "texture": "grass", "textureScale": [1.4, 1]})]))
        road_children.append(tg.obj(f"Dirt{k}", components=[
            tg.mesh_renderer({"type": "ribbon", "points": tg.strip(road, a, b, ROAD_WIDTH, 0.03),
                              "width": ROAD_WIDTH, "uv_length": 7},
                             {"color": "#b89468", "texture": "dirt"})]))
    centre = [[tg.r2(x), tg.r2(h), tg.r2(z)] for (x, z), h in zip(road.xz, road.h)]
    objects.append(tg.obj("Road", components=[{"type": "RoadPath", "points": centre, "width": ROAD_WIDTH}],
                          children=road_children))

    # ---- the bridge over the creek
    yaw = road.heading(s_bridge)
    deck_len = 34.0
    bridge = [
        tg.obj("Deck", position=(cx, h_bridge - 0.2, cz), rotation=(0, yaw, 0), components=[
            {"type": "BoxCollider", "size": [ROAD_WIDTH + 1.2, 0.4, deck_len]},
            tg.mesh_renderer({"type": "box", "size": [ROAD_WIDTH + 1.2, 0.4, deck_len]},
                             {"color": "#8a6440", "texture": "dirt", "textureScale": [1, 6]})]),
    ]
    for side in (-1, 1):
        off = side * (ROAD_WIDTH / 2 + 0.7)
        px, py, pz = road.point(s_bridge, 0, off)
        bridge.append(tg.obj(f"Rail{'L' if side < 0 else 'R'}", position=(px, h_bridge + 0.55, pz),
                             rotation=(0, yaw, 0), components=[
            {"type": "BoxCollider", "size": [0.25, 0.9, deck_len]},
            tg.mesh_renderer({"type": "box", "size": [0.22, 0.18, deck_len]}, {"color": "#6e4b2a"})],
            children=[tg.obj("Lower", position=(0, -0.35, 0), components=[
                tg.mesh_renderer({"type": "box", "size": [0.2, 0.14, deck_len]}, {"color": "#6e4b2a"})])]))
        for q in range(-2, 3):
            qx, _, qz = road.point(s_bridge + q * 8, 0, off)
            bridge.append(tg.obj(f"Post{side}_{q}", position=(qx, h_bridge - 1.6, qz), rotation=(0, yaw, 0),
                                 components=[tg.mesh_renderer({"type": "box", "size": [0.3, 3.3, 0.3]},
                                                              {"color": "#5b3d22"})]))
    for q in (-1, 0, 1):
        qx, _, qz = road.point(s_bridge + q * 10)
        bridge.append(tg.obj(f"Pier{q}", position=(qx, h_bridge - 3.6, qz), rotation=(0, yaw, 0),
                             components=[tg.mesh_renderer({"type": "box", "size": [ROAD_WIDTH, 6.6, 0.6]},
                                                          {"color": "#7a7a76", "texture": "rock"})]))
    water_y = ground(cx, cz) + 0.8
    bridge.append(tg.obj("Water", position=(cx, water_y, cz), rotation=(0, yaw, 0), components=[
        tg.mesh_renderer({"type": "plane", "width": 7, "depth": 40},
                         {"color": "#3f78b0d0", "transparent": True, "textureScale": [1, 1]})]))
    objects.append(tg.obj("Bridge", children=bridge))

    # ---- start points, finish lines and their arches
    spawns, finishes = [], []
    for k, (s0, s1) in enumerate(LEVELS):
        p = road.point(s0, 0.15)
        spawns.append(tg.obj(f"Spawn{k}", position=p, rotation=(0, road.heading(s0), 0)))
        f = road.point(s1, 1.5)
        y1 = road.heading(s1)
        arch = []
        for side in (-1, 1):
            ax, _, az = road.point(s1, 0, side * (VERGE_WIDTH / 2 - 0.6))
            arch.append(tg.obj(f"Pole{'L' if side < 0 else 'R'}",
                               position=(ax - f[0], ground(ax, az) + 2.3 - f[1], az - f[2]),
                               rotation=(0, y1 - y1, 0), components=[
                tg.mesh_renderer({"type": "cylinder", "radius": 0.16, "height": 5.2, "segments": 8},
                                 {"color": "#e8e8e8"})]))
        arch.append(tg.obj("Banner", position=(0, 3.6, 0), components=[
            tg.mesh_renderer({"type": "box", "size": [VERGE_WIDTH - 1.0, 0.9, 0.12]},
                             {"texture": "checker", "textureScale": [8, 1]})]))
        finishes.append(tg.obj(f"Finish{k}", position=f, rotation=(0, y1, 0), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [VERGE_WIDTH + 4, 5, 8]},
            {"type": "FinishTrigger"}], children=arch))
    # Arch poles were placed in world terms; make them local to the turned finish object.
    for fo in finishes:
        yawr = math.radians(fo["rotation"][1])
        for ch in fo["children"]:
            if ch["name"].startswith("Pole"):
                dx, dy, dz = ch["position"]
                ch["position"] = [tg.r3(dx * math.cos(yawr) - dz * math.sin(yawr)), tg.r3(dy),
                                  tg.r3(dx * math.sin(yawr) + dz * math.cos(yawr))]
                del ch["rotation"]
    objects.append(tg.obj("SpawnPoints", children=spawns))
    objects.append(tg.obj("FinishPoints", children=finishes))

    # ---- pickups: coin groups and fuel cans along the whole road
    pickups = []
    s = 60.0
    k = 0
    while s < road.length - 30:
        if abs(s - s_bridge) > 30:
            side = rng.choice((-0.9, 0.0, 0.9))
            p = road.point(s, 1.2, side)
            template = "pickups/coins" if k % 3 else "pickups/coins_small"
            pickups.append(tg.obj(f"Coins{k}", position=p, components=[
                {"type": "CoinSpawnPoint", "groupTemplate": template, "rotation": tg.r2(road.heading(s))}]))
            k += 1
        s += rng.uniform(75, 105)
    s = 180.0
    k = 0
    while s < road.length - 30:
        if abs(s - s_bridge) > 30:
            p = road.point(s, 1.3, 0.0)
            pickups.append(tg.obj(f"Fuel{k}", position=p, components=[
                {"type": "FuelSpawnPoint", "fuelTemplate": "pickups/fuel"}]))
            k += 1
        s += 250.0
    objects.append(tg.obj("Pickups", children=pickups))

    # ---- props
    def clear_of_road(x, z, margin):
        d, _ = road.nearest(x, z, margin + 30)
        across, along = creek(x, z)
        return d > margin and not (abs(along) < 135 and across < 14) and max(abs(x), abs(z)) < 445

    props = []
    trees = []
    placed = 0
    while placed < 210:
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
            trees.append(tg.obj(f"Oak{placed}", position=(x, y - 0.2, z), rotation=(0, rng.uniform(0, 360), 0),
                                scale=(sc, sc, sc), components=[
                {"type": "CapsuleCollider", "radius": 0.35, "height": 6, "center": [0, 3, 0]}],
                children=[
                tg.obj("Trunk", position=(0, 1.6, 0), components=[tg.mesh_renderer(
                    {"type": "cylinder", "radius": 0.28, "height": 3.4, "segments": 6, "caps": False},
                    {"color": "#6b4a2f"})]),
                tg.obj("Crown", position=(0, 4.4, 0), scale=(1, 0.85, 1), components=[tg.mesh_renderer(
                    {"type": "sphere", "radius": 2.3, "segments": 7, "rings": 5},
                    {"color": rng.choice(["#4f7a32", "#5a8a38", "#466e2c"])})]),
                tg.obj("Crown2", position=(0.9, 3.6, 0.4), components=[tg.mesh_renderer(
                    {"type": "sphere", "radius": 1.5, "segments": 6, "rings": 4}, {"color": "#57843a"})])]))
        else:
            tiers = []
            for t, (rad, hh, yy) in enumerate(((2.0, 1.8, 1.9), (1.35, 1.7, 3.4), (0.7, 1.6, 4.8))):
                tiers.append(tg.obj(f"Tier{t}", position=(0, yy, 0), components=[tg.mesh_renderer(
                    {"type": "cylinder", "radius": rad, "height": hh, "segments": 6},
                    {"color": "#2f5a2c" if t % 2 else "#35633a"})]))
            trees.append(tg.obj(f"Pine{placed}", position=(x, y - 0.2, z), rotation=(0, rng.uniform(0, 360), 0),
                                scale=(sc, sc * rng.uniform(1.0, 1.3), sc), components=[
                {"type": "CapsuleCollider", "radius": 0.3, "height": 6, "center": [0, 3, 0]}],
                children=[tg.obj("Trunk", position=(0, 0.6, 0), components=[tg.mesh_renderer(
                    {"type": "cylinder", "radius": 0.22, "height": 1.4, "segments": 6, "caps": False},
                    {"color": "#5a3e26"})])] + tiers))
        placed += 1
    bushes = []
    placed = 0
    while placed < 90:
        s = rng.uniform(5, road.length - 5)
        x, _, z = road.point(s, 0, rng.choice((-1, 1)) * rng.uniform(VERGE_WIDTH / 2 + 2.5, 30))
        if not clear_of_road(x, z, VERGE_WIDTH / 2 + 2):
            continue
        sc = rng.uniform(0.7, 1.4)
        bushes.append(tg.obj(f"Bush{placed}", position=(x, ground(x, z) + 0.1 * sc, z),
                             scale=(sc * 1.3, sc, sc * 1.2), components=[tg.mesh_renderer(
            {"type": "sphere", "radius": 1.0, "segments": 6, "rings": 4},
            {"color": rng.choice(["#4d7a2e", "#5f8f3a", "#6a8f36"])})]))
        placed += 1
    trees += bushes
    props.append(tg.obj("Trees", children=trees))

    rocks = []
    placed = 0
    while placed < 70:
        near = placed < 40
        if near:
            s = rng.uniform(10, road.length - 10)
            side = rng.choice((-1, 1)) * rng.uniform(VERGE_WIDTH / 2 + 5, 24)
            x, _, z = road.point(s, 0, side)
        else:
            x, z = rng.uniform(-440, 440), rng.uniform(-440, 440)
        if not clear_of_road(x, z, VERGE_WIDTH / 2 + 2):
            continue
        size = rng.uniform(0.6, 2.2)
        y = ground(x, z)
        comps = [tg.mesh_renderer({"type": "sphere", "radius": 1.0, "segments": 7, "rings": 5},
                                  {"color": rng.choice(["#9a968c", "#8a857a", "#a8a297"]), "texture": "rock"})]
        if size > 1.1:
            comps.append({"type": "SphereCollider", "radius": 0.9})
        rocks.append(tg.obj(f"Rock{placed}", position=(x, y + size * 0.25, z),
                            rotation=(rng.uniform(-15, 15), rng.uniform(0, 360), rng.uniform(-15, 15)),
                            scale=(size * rng.uniform(1.0, 1.5), size * rng.uniform(0.6, 0.9), size), components=comps))
        placed += 1
    props.append(tg.obj("Rocks", children=rocks))

    # Log piles beside the road.
    logs = []
    for k, s in enumerate((260, 700, 1040, 1570, 1980, 2460, 2770)):
        side = (-1) ** k * (VERGE_WIDTH / 2 + 7)
        x, _, z = road.point(s, 0, side)
        y = ground(x, z)
        yaw = road.heading(s)
        pile = []
        for q, (dx, dy) in enumerate(((-0.55, 0.38), (0.0, 0.38), (0.55, 0.38), (-0.28, 0.98), (0.28, 0.98))):
            pile.append(tg.obj(f"Log{q}", position=(dx * 1.3, dy, 0), rotation=(90, 0, 0), components=[
                tg.mesh_renderer({"type": "cylinder", "radius": 0.36, "height": 5.5, "segments": 8},
                                 {"color": "#7a5434"})]))
        logs.append(tg.obj(f"LogPile{k}", position=(x, y - 0.05, z), rotation=(0, yaw, 0), components=[
            {"type": "BoxCollider", "size": [2.4, 1.6, 5.5], "center": [0, 0.7, 0]}], children=pile))
    props.append(tg.obj("Logs", children=logs))

    # Fences along the farm's fields.
    fences = []
    for k, (s0, s1, side) in enumerate(((40, 250, 1), (330, 520, -1), (1180, 1300, 1), (2300, 2460, -1))):
        posts = []
        s = s0
        q = 0
        prev = None
        while s <= s1:
            x, _, z = road.point(s, 0, side * (VERGE_WIDTH / 2 + 1.2))
            y = ground(x, z)
            posts.append(tg.obj(f"Post{q}", position=(x, y + 0.45, z), components=[
                tg.mesh_renderer({"type": "box", "size": [0.16, 1.3, 0.16]}, {"color": "#7b5a38"})]))
            if prev:
                px, py, pz = prev
                mx, my, mz = (x + px) / 2, (y + py) / 2, (z + pz) / 2
                ln = math.dist((x, z), (px, pz))
                yaw = math.degrees(math.atan2(x - px, z - pz))
                pitch = -math.degrees(math.atan2(y - py, ln))
                for r, hh in enumerate((0.55, 0.95)):
                    posts.append(tg.obj(f"Rail{q}_{r}", position=(mx, my + hh, mz), rotation=(pitch, yaw, 0),
                                        components=[tg.mesh_renderer({"type": "box", "size": [0.07, 0.14, ln + 0.1]},
                                                                     {"color": "#9a7650"})]))
            prev = (x, y, z)
            s += 12.0
            q += 1
        fences.append(tg.obj(f"Fence{k}", children=posts))
    props.append(tg.obj("Fences", children=fences))

    # The farm by the start: a barn and a house, each on a stone footing down to the lowest ground
    # under it so neither hangs over the slope.
    fs, fside = FARM_AT
    fx, _, fz = road.point(fs, 0, fside)
    fy = ground(fx, fz)
    fyaw = road.heading(fs)
    cy, sy_ = math.cos(math.radians(fyaw)), math.sin(math.radians(fyaw))

    def lowest(lx, lz, w, d):
        pts = [(lx + ex * w / 2, lz + ez * d / 2) for ex in (-1, 0, 1) for ez in (-1, 0, 1)]
        return min(ground(fx + px * cy + pz * sy_, fz - px * sy_ + pz * cy) for px, pz in pts) - fy

    def building(name, lx, lz, w, h, d, color, extra):
        base = lowest(lx, lz, w, d) + 0.05
        top = max(base, lowest(lx, lz, 0.1, 0.1)) + 0.3
        footing = top - base + 1.0
        return [tg.obj(name, position=(lx, top + h / 2, lz), components=[
                    {"type": "BoxCollider", "size": [w, h, d]},
                    tg.mesh_renderer({"type": "box", "size": [w, h, d]}, {"color": color})],
                    children=extra(h)),
                tg.obj(name + "Footing", position=(lx, top - footing / 2, lz), components=[
                    tg.mesh_renderer({"type": "box", "size": [w + 0.4, footing, d + 0.4]},
                                     {"color": "#8f8a80", "texture": "rock"})])]

    barn = building("Barn", 0, 0, 10, 6.4, 14, "#a8322a", lambda h: [
        tg.obj("RoofL", position=(-2.6, h / 2 + 1.3, 0), rotation=(0, 0, 35), components=[
            tg.mesh_renderer({"type": "box", "size": [6.6, 0.3, 14.6]}, {"color": "#4a4a4f"})]),
        tg.obj("RoofR", position=(2.6, h / 2 + 1.3, 0), rotation=(0, 0, -35), components=[
            tg.mesh_renderer({"type": "box", "size": [6.6, 0.3, 14.6]}, {"color": "#4a4a4f"})]),
        tg.obj("Door", position=(-5.03, -1.0, 0), components=[
            tg.mesh_renderer({"type": "box", "size": [0.08, 4.2, 4.4]}, {"color": "#f0e6d0"})])])
    house = building("House", 2, 20, 8, 4.4, 7, "#e9dfc8", lambda h: [
        tg.obj("HouseRoof", position=(0, h / 2 + 0.6, 0), components=[
            tg.mesh_renderer({"type": "box", "size": [8.6, 1.2, 7.6]}, {"color": "#7a3b2a"})]),
        tg.obj("Window", position=(-4.03, 0.2, -1), components=[
            tg.mesh_renderer({"type": "box", "size": [0.06, 1.2, 1.6]}, {"color": "#34465a"})])])
    hay = []
    for q, (lx, lz) in enumerate(((-7, -4), (-7.5, -7))):
        hy_ = lowest(lx, lz, 1.5, 1.8)
        hay.append(tg.obj(f"Hay{q}", position=(lx, hy_ + 0.8, lz), rotation=(0, 0, 90), components=[
            {"type": "CapsuleCollider", "radius": 0.9, "height": 1.6, "direction": 0},
            tg.mesh_renderer({"type": "cylinder", "radius": 0.9, "height": 1.5, "segments": 10},
                             {"color": "#d8b65a"})]))
    farm = tg.obj("Farm", position=(fx, fy, fz), rotation=(0, fyaw, 0), children=barn + house + hay)
    props.append(farm)

    # The windmill on its hill: the rotor turns by itself.
    ws, wside = WINDMILL_AT
    wx, _, wz = road.point(ws, 0, wside)
    wy = ground(wx, wz)
    wyaw = road.heading(ws) + 90 * (1 if wside < 0 else -1)
    blades = []
    for b in range(4):
        blades.append(tg.obj(f"Blade{b}", rotation=(0, b * 90, 0), children=[
            tg.obj("Sail", position=(0, 0, 4.2), components=[
                tg.mesh_renderer({"type": "box", "size": [1.3, 0.08, 7.0]}, {"color": "#efe9dc"})])]))
    windmill = tg.obj("Windmill", position=(wx, wy - 0.3, wz), rotation=(0, wyaw, 0), children=[
        tg.obj("Tower", position=(0, 5.5, 0), components=[
            {"type": "CapsuleCollider", "radius": 2.0, "height": 11},
            tg.mesh_renderer({"type": "cylinder", "radius": 2.0, "height": 11, "segments": 10},
                             {"color": "#d9d2c0"})]),
        tg.obj("Cap", position=(0, 11.6, 0), components=[
            tg.mesh_renderer({"type": "sphere", "radius": 2.2, "segments": 10, "rings": 6}, {"color": "#7a3b2a"})]),
        tg.obj("Hub", position=(0, 11.4, 2.3), rotation=(90, 0, 0), components=[
            tg.mesh_renderer({"type": "cylinder", "radius": 0.4, "height": 0.8, "segments": 8}, {"color": "#444444"})],
            children=[tg.obj("Rotor", components=[{"type": "RotateObj", "speed": 45}], children=blades)]),
    ])
    props.append(windmill)
    objects.append(tg.obj("Props", children=props))

    # ---- sun, camera
    objects.append(tg.obj("Sun", rotation=(48, -35, 0), components=[{"type": "Light", "intensity": 1.05}]))
    sx, sy, sz = road.point(LEVELS[0][0], 0)
    hy = math.radians(road.heading(LEVELS[0][0]))
    objects.append(tg.obj("Main Camera", tag="MainCamera",
                          position=(sx - math.sin(hy) * 9, sy + 4.5, sz - math.cos(hy) * 9),
                          rotation=(12, road.heading(LEVELS[0][0]), 0),
                          components=[{"type": "Camera", "farClipPlane": 390, "fieldOfView": 60},
                                      {"type": "SmoothFollow", "distance": 8.5, "height": 3.6, "heightDamping": 3,
                                       "rotationDamping": 3, "offset": [0, 1.3, 0]}]))

    settings = {"sky": {"top": "#4a7fd0", "horizon": "#dbe7ef"},
                "fog": {"color": "#dbe7ef", "start": 90, "end": 380},
                "light": {"ambient": [0.42, 0.44, 0.5]}}

    # car0's times with the reference driver (scene-run track1 --autopilot --level k): 3 stars within 5 %
    # of them, 2 stars within 30 %, 1 star within 60 %.
    REFERENCE_TIMES = (70.57, 86.87, 110.25, 147.38)

    def record(k):
        t = REFERENCE_TIMES[k]
        return {"trackNo": 1, "spawnPoint": k, "timeTo1Stars": math.ceil(t * 1.6), "timeTo2Stars": math.ceil(t * 1.3),
                "timeTo3Stars": math.ceil(t * 1.05)}

    canvas = {"prefab": "level/canvas", "name": "Canvas", "set": {"": {
        "GameHandler": {"spawnPoints": [f"SpawnPoints/Spawn{k}" for k in range(4)],
                        "finishPoints": [f"FinishPoints/Finish{k}" for k in range(4)]},
        "TrackLevels": {"levels": [record(k) for k in range(4)]}}}}

    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", NAME + ".json")
    tg.write_scene(os.path.normpath(path), settings, objects, canvas)
    print(f"{NAME}: road {road.length:.0f} m, bridge at {s_bridge:.0f} m; levels " +
          ", ".join(f"{b - a:.0f} m" for a, b in LEVELS))


if __name__ == "__main__":
    main()
