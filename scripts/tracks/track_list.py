#!/usr/bin/env python3
"""Writes the menu's track list (the level entries of assets/scenes/menu.json) from the level table
in tracks.py: one entry per level in order, with its track number, start point and star limits, laid
out 305 px apart as the list's scrolling expects. The same records go into the "Canvas" of every
track scene (make_tracks.py writes them too), for runs started straight in a track scene.

    python3 scripts/tracks/track_list.py
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tracks  # noqa: E402

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")
MENU = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "menu.json")
CONTENT = "Canvas/LevelSelectPanel/Scroll/Viewport/Content"
FIRST_X, SPACING, TAIL = 150, 305, 537

ENTRY = """{
  "prefab": "menu/level_entry",
  "name": "Level%(i)d",
  "rect": {
    "anchoredPosition": [%(x)d, 0]
  },
  "set": {
    "": {
      "Toggle": {
        "group": "%(content)s"
      },
      "ToggleEventTrigger": {
        "trackNo": %(track)d,
        "spawnPoint": %(spawn)d,
        "timeTo1Stars": %(one)s,
        "timeTo2Stars": %(two)s,
        "timeTo3Stars": %(three)s,
        "lockImage": "%(content)s/Level%(i)d/Locked",
        "onTrueValue": [
          {
            "target": "Canvas/LevelSelectPanel",
            "component": "LevelManager",
            "call": "SelectTrack",
            "arg": %(i)d
          }
        ]
      }
    },
    "Title": {
      "Text": {
        "text": "LEVEL %(n)d"
      }
    },
    "Track": {
      "Text": {
        "text": "TRACK %(track)d"
      }
    },
    "Number": {
      "Text": {
        "text": "%(n)d"
      }
    }
  }
}"""


def number(v):
    return str(int(v)) if float(v).is_integer() else str(v)


def indent(text, by):
    return "\n".join((" " * by + line) if line else line for line in text.split("\n"))


def main():
    text = open(MENU).read()
    records = tracks.level_records()
    entries = []
    for i, r in enumerate(records):
        entries.append(ENTRY % {"i": i, "n": i + 1, "x": FIRST_X + SPACING * i, "content": CONTENT,
                                "track": r["trackNo"], "spawn": r["spawnPoint"], "one": number(r["timeTo1Stars"]),
                                "two": number(r["timeTo2Stars"]), "three": number(r["timeTo3Stars"])})
    # the entries: from the first entry's opening brace to the end of the Content's children
    start = text.index('{\n                          "prefab": "menu/level_entry",\n                          "name": "Level0"')
    end = text.index("\n                      ]", start)
    block = ",\n".join(indent(e, 24) for e in entries)
    text = text[:start] + block.lstrip() + text[end:]
    # the list the track list walks, in the same order
    paths = ",\n".join('                "%s/Level%d"' % (CONTENT, i) for i in range(len(records)))
    text = re.sub(r'"levelList": \[[^\]]*\]', '"levelList": [\n' + paths + "\n              ]", text, count=1)
    width = FIRST_X + SPACING * (len(records) - 1) + TAIL
    text = re.sub(r'("name": "Content",\s*"rect": \{[^}]*"sizeDelta": \[)\d+', lambda m: m.group(1) + str(width),
                  text, count=1)
    with open(MENU, "w") as f:
        f.write(text)

    # the scenes are written one object a line; only their Canvas lines change
    for name in sorted(tracks.TRACKS):
        path = os.path.join(SCENES, name + ".json")
        lines = open(path).read().split("\n")
        for k, line in enumerate(lines):
            if line.startswith('{"prefab":"level/canvas"'):
                comma = line.endswith(",")
                canvas = json.loads(line.rstrip(","))
                canvas["set"][""]["TrackLevels"] = {"levels": records}
                lines[k] = json.dumps(canvas, separators=(",", ":")) + ("," if comma else "")
                break
        else:
            raise SystemExit(name + ".json: no Canvas line (write it with make_tracks.py)")
        with open(path, "w") as f:
            f.write("\n".join(lines))


if __name__ == "__main__":
    main()
