"""Parameter sets of the generated track scenes and the game's level table.

LEVELS is the track list in order: for each level its track scene, its start point there and the
reference driver's time with car0 (from `scene-run --levels-report`). The star limits follow from that
time: three stars within 5 % of it, two within 30 %, one within 60 %.
"""

import math

# The track list in order: (track number, start point, reference time in seconds with car0).
LEVELS = [
    (1, 0, 70.38), (1, 1, 85.13), (1, 2, 108.83), (1, 3, 145.78),
    (2, 0, 148.72), (2, 1, 153.23), (2, 2, 158.47), (2, 3, 163.42),
    (3, 0, 169.45), (3, 1, 175.03), (3, 2, 180.87), (3, 3, 186.17),
    (4, 0, 191.07), (4, 1, 197.58), (4, 2, 202.42), (4, 3, 206.92),
    (5, 0, 210.07), (5, 1, 216.85), (5, 2, 219.78), (5, 3, 224.95),
]


def star_limits(level_index):
    t = LEVELS[level_index][2]
    return (math.ceil(t * 1.6), math.ceil(t * 1.3), math.ceil(t * 1.05))


def pace_factor(level_index):
    """How much slower than the reference driver a player may be and still finish on the fuel the
    track holds: 1.45 on level 5, falling to 1.35 on level 20 (past the two-star limit, short of the
    one-star one), so fuel grows into a real concern."""
    return 1.45 - 0.1 * max(0, level_index - 4) / 15


def level_records():
    out = []
    for i, (track, spawn, _) in enumerate(LEVELS):
        one, two, three = star_limits(i)
        out.append({"trackNo": track, "spawnPoint": spawn, "timeTo1Stars": one, "timeTo2Stars": two,
                    "timeTo3Stars": three})
    return out


def stretches(road, lengths):
    """Four stretches of a road, each its own part of it: the first from the road's start, the second
    to its end, the third in the middle, the fourth from a quarter of the spare length."""
    a, b, c, d = lengths
    spare = road - 40
    return [
        {"from": 20, "to": 20 + a},
        {"from": road - 20 - b, "to": road - 20},
        {"from": 20 + (spare - c) / 2, "to": 20 + (spare - c) / 2 + c},
        {"from": 20 + (spare - d) / 4, "to": 20 + (spare - d) / 4 + d},
    ]


def valley_ground(x, z):
    """track1's ground before the road and the creek are cut into it: rolling farmland, rising steeply
    at the valley's rim so nobody drives out."""
    h = (9 * math.sin(x / 83 + 0.7) * math.cos(z / 107 - 1.1) + 7 * math.sin((x * 0.6 + z) / 71 + 2.0)
         + 5 * math.cos((x - z * 0.8) / 47) + 10 * math.sin(x / 230) * math.sin(z / 190 + 0.5))
    e = max(abs(x), abs(z))
    if e > 410:
        h += ((e - 410) / 70) ** 2 * 40
    return h


TRACKS = {
    # Levels 1-4: a farm valley. One winding dirt road: an easy run past the farm and the windmill, a hill
    # road over the creek bridge and the hairpin, a long hilly stretch, and the whole valley.
    "track1": {
        "kind": "valley",  # built by valley.py: a road through control points over a ground function
        "seed": 1,
        "half": 500.0, "cell": 8.0, "tileCells": 25, "wallAt": 462.0,  # a 1000 x 1000 m map round the origin
        "roadWidth": 7.0, "vergeWidth": 14.0, "step": 4.0,
        "control": [(70, -370), (-50, -398), (-180, -405), (-285, -392), (-318, -325), (-250, -240), (-290, -120),
                    (-330, -10), (-280, 110), (-170, 160), (-60, 110), (20, 20), (120, -40), (220, -60), (330, -175),
                    (395, -150), (415, -50), (390, 90), (300, 190), (190, 250), (70, 290), (-60, 340), (-190, 320),
                    (-300, 370), (-380, 300), (-390, 200)],
        "ground": valley_ground,
        # the steepest rise per metre of road, up to a distance along it
        "grades": [(1250, 0.05), (2100, 0.085), (None, 0.11)],
        # each level's start and finish, metres along the road
        "levels": [(20, 1280), (1280, 2800), (700, 2700), (300, 2900)],
        "bridgeNear": 1420,  # the creek crosses the road at the straightest point near here
        "windmill": (850, -40),  # distance along the road, metres to its right (negative: left)
        "farm": (120, 34),
        "trees": 210, "bushes": 90, "rocks": 70,
        "logPiles": [260, 700, 1040, 1570, 1980, 2460, 2770],
        "fences": [(40, 250, 1), (330, 520, -1), (1180, 1300, 1), (2300, 2460, -1)],  # from, to, side
        "look": {"ground": "#93b060", "groundTexture": "grass", "verge": "#a9a070", "road": "#b89468",
                 "bridge": "#8a6440", "rail": "#6e4b2a", "post": "#5b3d22", "pillar": "#7a7a76",
                 "water": "#3f78b0d0"},
        "sun": {"rotation": [48, -35, 0], "intensity": 1.05},
        "settings": {
            "sky": {"top": "#4a7fd0", "horizon": "#dbe7ef"},
            "fog": {"color": "#dbe7ef", "start": 90, "end": 380},
            "light": {"ambient": [0.42, 0.44, 0.5]},
        },
    },
    # Levels 5-8: flat wet ground, rough patches, logs and a log bridge over open water.
    "track2": {
        "seed": 2,
        "lanes": 7, "laneLength": 370, "turnRadius": 48, "wobble": 12, "wobbleLength": 120, "turn": 8,
        "climb": 0.0, "hills": [[1.2, 180], [0.6, 75]], "growLength": 600,
        "rough": [[380, 520, 0.12], [900, 1050, 0.16], [1500, 1650, 0.18], [2200, 2350, 0.18], [2900, 3050, 0.18]],
        "jumps": [], "jumpHeight": 0.0,
        "bridges": [[640, 44], [1180, 36], [1900, 40], [2600, 40], [3200, 44]], "bridgeWidth": 5.4, "gorgeDepth": 3.0,
        "roadWidth": 8.0, "cell": 8.0, "tileCells": 24, "margin": 110, "shoulder": 14.0,
        "sideRise": -2.2, "rim": 22.0, "noise": [[1.2, 31.0], [0.5, 9.0]],
        "waterLevel": -1.6,
        "coinEvery": 75,
        "props": ["swamptree", "reed", "swamptree", "stone"], "propCount": 55, "propReach": 120, "roadside": 90,
        "look": {"ground": "#5f6b3b", "groundTexture": "grass", "road": "#75634a", "bridge": "#6e4b2c",
                 "rail": "#553a22", "pillar": "#4a3622", "water": "#3f5b52"},
        "sun": {"rotation": [38, -50, 0], "intensity": 0.85, "color": "#f0e6c8"},
        "settings": {
            "sky": {"top": "#55707a", "horizon": "#a9b59e"},
            "fog": {"color": "#98a58f", "start": 40, "end": 360},
            "light": {"ambient": [0.42, 0.45, 0.40]},
        },
        "levelLengths": [2160, 2230, 2300, 2375],
    },
    # Levels 9-12: a red canyon, long rolling climbs, kickers and a bridge over the river gorge.
    "track3": {
        "seed": 3,
        "lanes": 7, "laneLength": 440, "turnRadius": 50, "wobble": 18, "wobbleLength": 160, "turn": -12,
        "climb": 0.004, "hills": [[5.0, 260], [2.0, 110]], "growLength": 900,
        "rough": [[700, 820, 0.14], [1600, 1720, 0.16], [2150, 2300, 0.18], [3100, 3250, 0.18]],
        "jumps": [520, 1150, 1500, 1900, 2400, 3000, 3600], "jumpHeight": 0.9,
        "bridges": [[980, 40], [2650, 40], [3400, 40]], "bridgeWidth": 5.6, "gorgeDepth": 12.0,
        "roadWidth": 8.0, "cell": 9.0, "tileCells": 22, "margin": 110, "shoulder": 16.0,
        "sideRise": 16.0, "rim": 30.0, "noise": [[4.0, 40.0], [1.2, 11.0]],
        "coinEvery": 75,
        "props": ["mesa", "cactus", "rock", "cactus"], "propCount": 45, "propReach": 160, "roadside": 90,
        "look": {"ground": "#c7855a", "groundTexture": "dirt", "road": "#dcb58c", "bridge": "#7a5a3a",
                 "rail": "#5a3d26", "pillar": "#6d5040", "water": "#3d7f8f"},
        "sun": {"rotation": [55, 35, 0], "intensity": 1.15, "color": "#fff0d8"},
        "settings": {
            "sky": {"top": "#3d7cd4", "horizon": "#f2d8b0"},
            "fog": {"color": "#efd3aa", "start": 120, "end": 540},
            "light": {"ambient": [0.48, 0.42, 0.36]},
        },
        "levelLengths": [2530, 2605, 2680, 2755],
    },
    # Levels 13-16: a snow pass, steep hairpins up and down and a narrow bridge over a ravine.
    "track4": {
        "seed": 4,
        "lanes": 8, "laneLength": 390, "turnRadius": 42, "wobble": 7, "wobbleLength": 100, "turn": 20,
        "climb": 0.02, "hills": [[7.0, 240], [2.5, 90]], "growLength": 700,
        "rough": [[500, 620, 0.15], [1300, 1450, 0.18], [1900, 2050, 0.2], [2450, 2600, 0.2], [3400, 3550, 0.2]],
        "jumps": [860, 1620, 2300, 2850, 3300, 3800], "jumpHeight": 1.0,
        "bridges": [[1100, 46], [2650, 40], [3600, 44]], "bridgeWidth": 5.0, "gorgeDepth": 14.0,
        "roadWidth": 7.5, "cell": 8.0, "tileCells": 24, "margin": 100, "shoulder": 14.0,
        "sideRise": 10.0, "rim": 35.0, "noise": [[5.0, 35.0], [1.0, 9.0]],
        "coinEvery": 75,
        "props": ["snowpine", "snowpine", "boulder", "marker"], "propCount": 75, "propReach": 110, "roadside": 110,
        "look": {"ground": "#e3e9f0", "groundTexture": None, "groundDetail": "detail/dirt", "road": "#b9b0a6", "bridge": "#6b5846",
                 "rail": "#8a2d2d", "pillar": "#55504c", "water": "#9fb8c8"},
        "sun": {"rotation": [22, -120, 0], "intensity": 1.0, "color": "#e6eeff"},
        "settings": {
            "sky": {"top": "#7f9ec8", "horizon": "#eef3f8"},
            "fog": {"color": "#e4ebf2", "start": 60, "end": 420},
            "light": {"ambient": [0.50, 0.54, 0.62]},
        },
        "levelLengths": [2670, 2740, 2810, 2880],
    },
    # Levels 17-20: an open-pit quarry, the longest and roughest, steep ramps, jumps, narrow bridges.
    "track5": {
        "seed": 5,
        "lanes": 8, "laneLength": 450, "turnRadius": 46, "wobble": 9, "wobbleLength": 110, "turn": -25,
        "climb": -0.006, "hills": [[8.0, 230], [3.0, 85]], "growLength": 800,
        "rough": [[300, 420, 0.16], [1000, 1150, 0.22], [1700, 1850, 0.24], [2300, 2500, 0.26], [2850, 3000, 0.26], [3500, 3650, 0.26], [4000, 4150, 0.26]],
        "jumps": [650, 1250, 1600, 2000, 2600, 3150, 3700, 4200], "jumpHeight": 1.1,
        "bridges": [[820, 40], [1450, 44], [2200, 36], [3000, 40], [3800, 40]], "bridgeWidth": 4.8, "gorgeDepth": 16.0,
        "roadWidth": 7.5, "cell": 9.5, "tileCells": 22, "margin": 105, "shoulder": 12.0,
        "sideRise": 12.0, "rim": 35.0, "noise": [[3.0, 25.0], [1.5, 8.0]],
        "coinEvery": 75,
        "props": ["stone", "crate", "boulder", "marker", "stone"], "propCount": 70, "propReach": 130, "roadside": 120,
        "look": {"ground": "#a09a8e", "groundTexture": "rock", "groundTiling": 4.5, "road": "#a8a296", "bridge": "#5d5a57",
                 "rail": "#e0a526", "pillar": "#4a4846", "water": "#5a6d6a"},
        "sun": {"rotation": [45, 150, 0], "intensity": 1.05, "color": "#fff4e0"},
        "settings": {
            "sky": {"top": "#6d8db0", "horizon": "#d9d1c1"},
            "fog": {"color": "#cfc5b2", "start": 80, "end": 470},
            "light": {"ambient": [0.46, 0.45, 0.43]},
        },
        "levelLengths": [2940, 3010, 3080, 3150],
    },
}

