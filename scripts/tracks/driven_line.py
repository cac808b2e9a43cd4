#!/usr/bin/env python3
"""Records the line the reference driver takes along every generated track (car0 and the heaviest
truck, car2, over all levels) into driven_line.json: per track, per 2.5 m of road, the largest
distance from the centre line it was seen at (-1 where no run passed). make_tracks.py puts coin groups
only where that line runs within reach of the centre.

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
    worst = {}
    for car in (0, 2):
        with tempfile.NamedTemporaryFile("r", suffix=".txt") as f:
            subprocess.run([tool, "--levels-report", "--truck", str(car), "--line", f.name], check=False)
            for row in f:
                track, along, off = row.split()
                bins = worst.setdefault("track" + track, {})
                b = int(float(along) / STEP)
                bins[b] = max(bins.get(b, 0.0), float(off))
    out = {}
    for track, bins in sorted(worst.items()):
        if track == "track1":
            continue
        n = max(bins) + 1
        out[track] = [round(bins.get(b, -1.0), 2) for b in range(n)]
    with open(os.path.join(HERE, "driven_line.json"), "w") as f:
        json.dump(out, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
