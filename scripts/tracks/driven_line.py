#!/usr/bin/env python3
"""Records the line the reference driver takes along every track (car0 and the heaviest truck, car2,
over all levels) into driven_line.json: per track, per 2.5 m of road, the least and the greatest
signed distance from the centre line it was seen at (metres, negative left of the driving direction;
null where no run passed). make_tracks.py lays coin groups only where every run passes over them.

    python3 scripts/tracks/driven_line.py [build dir]
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
STEP = 2.5


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build")
    tool = os.path.join(build, "tools", "scene-run")
    seen = {}
    for car in (0, 2):
        with tempfile.NamedTemporaryFile("r", suffix=".txt") as f:
            subprocess.run([tool, "--levels-report", "--truck", str(car), "--line", f.name], check=False)
            for row in f:
                track, along, off = row.split()
                bins = seen.setdefault("track" + track, {})
                b = int(float(along) / STEP)
                lo, hi = bins.get(b, (float(off), float(off)))
                bins[b] = (min(lo, float(off)), max(hi, float(off)))
    out = {}
    for track, bins in sorted(seen.items()):
        n = max(bins) + 1
        out[track] = {"lo": [round(bins[b][0], 2) if b in bins else None for b in range(n)],
                      "hi": [round(bins[b][1], 2) if b in bins else None for b in range(n)]}
    with open(os.path.join(HERE, "driven_line.json"), "w") as f:
        json.dump(out, f, separators=(",", ":"))
        f.write("\n")


def load():
    """driven_line.json, or {} before it has been recorded."""
    path = os.path.join(HERE, "driven_line.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


def farthest(line):
    """Per bin the greatest distance from the centre any run was seen at, -1 where none passed."""
    return [-1.0 if lo is None else max(abs(lo), abs(hi)) for lo, hi in zip(line["lo"], line["hi"])]


if __name__ == "__main__":
    main()
