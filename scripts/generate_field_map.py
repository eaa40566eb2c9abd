#!/usr/bin/env python3
"""Builds the farm's tile grid, its unlock walls and the rainbow-stone markers from the layout below.

Writes src/game/data/FieldMapGrid.cpp, src/game/data/FieldMapUnlock.cpp and
assets/art/rainbow_stone_places.json. Run it from anywhere; the outputs are committed.
"""

import json
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
from field_layout import GRID_ORIGIN  # noqa: E402
ROWS, COLS = 119, 125

E, W, U, D, L, R, G, F, WT = 0, 1, 2, 4, 8, 16, 32, 64, 512
NAMES = {E: "E", W: "W", U | F: "U | F", D | F: "D | F", L | F: "L | F", R | F: "R | F", G: "G", WT: "WT",
         L: "L", R: "R"}

grid = [[W] * COLS for _ in range(ROWS)]


def put(v, h, value):
    grid[v][h] = value


def row(v, first, last, value):
    for h in range(first, last + 1):
        put(v, h, value)


def col(h, first, last, value):
    for v in range(first, last + 1):
        put(v, h, value)


def block(rows, cols, value):
    for v in range(rows[0], rows[1] + 1):
        row(v, cols[0], cols[1], value)


# --- Pastures: open ground, gates and the cells named inside them.
block((6, 20), (82, 90), E)
for v in (7, 11, 15, 19):
    put(v, 82, G)
put(6, 85, L), put(6, 86, D | F), put(6, 87, R)

block((6, 20), (35, 49), E)
for cell in ((8, 35), (8, 49), (17, 35), (17, 49)):
    put(*cell, G)
put(6, 41, L), put(6, 42, D | F), put(7, 42, D | F), put(6, 43, R)

MINING_PEN = [(44, 63, 71), (45, 61, 73), (46, 60, 74), (47, 59, 75), (48, 59, 75), (49, 59, 75), (50, 59, 75),
              (51, 60, 74), (52, 61, 73), (53, 66, 70)]
for v, a, b in MINING_PEN:
    row(v, a, b, E)
for cell in ((49, 59), (49, 75), (53, 66), (53, 68)):
    put(*cell, G)
put(44, 67, D | F)

put(98, 54, E), row(98, 57, 65, E)
for v, a, b in [(99, 54, 67), (100, 54, 68), (101, 53, 69), (102, 53, 69), (103, 53, 69), (104, 53, 69),
                (105, 53, 68), (106, 54, 67), (107, 57, 65)]:
    row(v, a, b, E)
for cell in ((102, 53), (102, 69), (104, 53), (104, 69)):
    put(*cell, G)
put(98, 54, D | F), put(99, 55, R | F), put(100, 54, R | F), put(100, 55, R | F)

block((61, 65), (6, 24), E)
block((66, 68), (7, 23), E)
row(69, 9, 21, E), row(70, 10, 20, E), row(71, 11, 20, E)
for cell in ((67, 7), (67, 23), (68, 8), (68, 22), (70, 11), (70, 19), (71, 12), (71, 18), (71, 20)):
    put(*cell, G)
for cell in ((68, 7), (68, 23), (71, 11), (71, 19)):
    put(*cell, D | F)

# --- First pasture: exits, shed, wool and water.
for v in (7, 11, 15, 19):
    row(v, 76, 81, L | F)
col(75, 4, 19, U | F)
row(3, 75, 85, R | F)
col(86, 3, 5, D | F)
row(3, 88, 96, R | F), put(3, 97, E), row(3, 103, 108, R | F), col(109, 3, 6, D | F), row(7, 99, 109, L | F)
col(91, 11, 16, WT)

# --- Train pasture.
for v in (8, 17):
    row(v, 22, 34, L | F)
    row(v, 50, 62, R | F)
row(2, 22, 31, U | F), row(3, 22, 31, U | F)
row(1, 22, 41, R | F)
col(42, 1, 5, D | F)
row(1, 44, 51, R | F), put(1, 52, E), row(1, 58, 65, R | F), put(1, 66, E)

# --- Mining pasture.
row(49, 76, 77, R | F), col(78, 49, 54, D | F), row(55, 78, 85, R | F), put(55, 86, E)
col(68, 54, 59, D | F), row(60, 68, 74, R | F), put(60, 75, E)
col(66, 54, 59, D | F), row(60, 60, 66, L | F), put(60, 59, E)
row(49, 57, 58, L | F), col(56, 49, 54, D | F), row(55, 49, 56, L | F), put(55, 48, E)
row(50, 84, 91, L | F), put(50, 83, E)
row(61, 81, 89, R | F), put(61, 90, E)
row(62, 45, 53, L | F), put(62, 44, E)
row(50, 45, 53, R | F)
row(40, 56, 66, R | F), col(67, 40, 43, D | F)
row(40, 69, 72, R | F), put(40, 73, E), row(40, 79, 80, R | F), col(81, 35, 40, U | F), row(34, 81, 86, R | F)
put(34, 96, R | F)

# --- Boat pasture.
row(102, 50, 52, L | F), col(49, 99, 102, U | F), row(98, 46, 49, L | F)
row(102, 70, 72, R | F), col(73, 99, 102, U | F), row(98, 73, 76, R | F)
row(104, 70, 72, R | F), col(73, 104, 107, D | F), row(108, 73, 76, R | F)
row(104, 50, 52, L | F), col(49, 104, 107, D | F), row(108, 46, 49, L | F)
row(87, 43, 53, R | F)
put(86, 44, D | F), put(88, 44, U | F), put(88, 43, R | F)
col(54, 87, 97, D | F)
row(87, 56, 59, R | F), row(87, 66, 73, R | F), put(87, 74, E), row(87, 81, 96, R | F)

# --- Airship pasture.
col(7, 69, 72, D | F), row(73, 3, 7, L | F), put(73, 2, U | F), put(72, 2, E)
col(11, 72, 81, D | F), row(82, 8, 11, L | F), put(82, 7, U | F), put(81, 7, E)
col(19, 72, 81, D | F), row(82, 19, 22, R | F), put(82, 23, U | F), put(81, 23, E)
col(23, 69, 72, D | F), row(73, 23, 27, R | F), put(73, 28, U | F), put(72, 28, E)
row(55, 4, 14, R | F), col(15, 55, 60, D | F)
row(55, 17, 22, R | F), put(55, 23, E), row(55, 29, 34, R | F), row(53, 99, 109, L | F)
row(60, 8, 10, WT), row(60, 20, 22, WT)

# --- Factory district.
CROSSINGS = (13, 19, 25, 30, 31, 34, 37, 61, 75, 87, 89)
for v in range(8, 104):
    put(v, 97, E if v in CROSSINGS else U | F)
for v in range(7, 103):
    put(v, 98, E if v in CROSSINGS or v == 53 else D | F)
put(7, 97, R | F)
for r in (13, 19, 25, 31):
    row(r, 99, 121, R | F), put(r, 122, E)
for r in (37, 61, 75, 89, 103):
    row(r, 98 if r == 103 else 99, 112, R | F)
    col(113, r, r + 2, D | F)
    row(r + 3, 101, 113, L | F)
    col(100, r + 3, r + 7, D | F)
    row(r + 8, 100, 102, R | F), put(r + 8, 103, E), row(r + 8, 104, 121, R | F), put(r + 8, 122, E)


# --- Closing walls per area and level (levels 1 to 3; level 4 adds none).
def cells(*runs):
    out = []
    for rows, cols in runs:
        rows = rows if isinstance(rows, tuple) else (rows, rows)
        cols = cols if isinstance(cols, tuple) else (cols, cols)
        for v in range(rows[0], rows[1] + 1):
            for h in range(cols[0], cols[1] + 1):
                out.append((v, h))
    return out


CLOSING = {
    1: {1: cells((10, (82, 90))), 2: cells((14, (82, 90))), 3: cells((18, (82, 90)))},
    2: {1: cells((12, (35, 49)), (8, 34)), 2: cells((16, (35, 49))), 3: cells((17, 34))},
    3: {
        1: cells((44, (63, 65)), (45, (61, 65)), (46, (60, 65)), ((47, 48), (59, 65)), (49, (58, 65)),
                 (50, (59, 72)), (51, (60, 74)), (52, (61, 73)), (53, (66, 70))),
        2: cells((44, (63, 65)), (45, (61, 65)), (46, (60, 65)), ((47, 48), (59, 65)), (49, (58, 65)),
                 (50, (59, 65)), (51, (60, 66)), (52, (61, 67)), (53, (66, 67))),
        3: cells((44, (63, 65)), (45, (61, 64)), (46, (60, 65)), ((47, 48), (59, 65)), (49, (58, 64)),
                 (50, (59, 61)), (51, 60)),
    },
    4: {
        1: cells((98, (61, 65)), (99, (61, 67)), (100, (61, 68)), ((101, 102), (61, 69)), ((103, 104), (53, 69)),
                 (105, (53, 68)), (106, (54, 67)), (107, (57, 65))),
        2: cells((102, (62, 63)), (102, 66), ((103, 104), (53, 69)), (105, (53, 68)), (106, (54, 67)),
                 (107, (57, 65))),
        3: cells(((103, 104), (53, 60)), (105, (53, 61)), (106, (54, 62)), (107, (57, 62))),
    },
    5: {
        1: cells(((61, 65), (16, 24)), ((66, 67), (12, 23)), (68, (9, 23)), (69, (9, 21)), (70, (10, 20)),
                 (71, (11, 19))),
        2: cells(((61, 65), (16, 24)), ((66, 68), (15, 23)), (69, (15, 21)), (70, (15, 20)), (71, (16, 19))),
        3: cells((61, (20, 24)), (62, (21, 24)), (63, (20, 24)), ((64, 65), (21, 24)), ((66, 68), (21, 23)),
                 (69, 21)),
    },
}
FACTORY_WALL = {0: (14, 98), 1: (14, 98), 2: (20, 98), 3: (26, 98), 4: (32, 98), 5: (38, 98), 6: (62, 98),
                7: (76, 98), 8: (90, 98)}

unlock = []
for area in range(1, 6):
    for level in range(1, 5):
        remove = CLOSING[area].get(level - 1, [])
        add = CLOSING[area].get(level, [])
        unlock.append((area, level, remove, add))
for level in range(0, 10):
    remove = [FACTORY_WALL[level - 1]] if level >= 2 else []
    add = [FACTORY_WALL[level]] if level in FACTORY_WALL else []
    unlock.append((6, level, remove, add))

for _, _, _, add in unlock:
    for v, h in add:
        assert grid[v][h] != W, f"closing wall ({v}, {h}) is already a wall"
for v in range(ROWS):
    assert grid[v][0] == W and grid[v][COLS - 1] == W
for h in range(COLS):
    assert grid[0][h] == W and grid[ROWS - 1][h] == W

# --- Rainbow-stone markers: open ground of each pasture that its first level already opens, in the
# coordinates of the field clip, on which the stones lie.
LEVEL1_ZONES = {1: ((6, 82), (9, 90)), 2: ((6, 35), (9, 49)), 3: ((44, 66), (50, 75)), 4: ((98, 53), (102, 60)),
                5: ((61, 6), (68, 15))}
GRASS = {
    1: [(9, 88), (6, 83), (9, 82), (12, 89), (12, 84), (16, 89), (17, 83), (19, 89), (20, 85), (15, 89)],
    2: [(7, 37), (9, 45), (10, 37), (9, 46), (13, 41), (12, 37), (15, 41), (18, 45), (13, 47)],
    3: [(46, 69), (48, 73), (51, 70), (51, 65), (48, 66), (46, 65), (50, 64), (47, 61), (46, 71)],
    4: [(102, 56), (99, 59), (100, 62), (99, 65), (100, 67), (101, 62), (104, 64), (105, 66), (105, 58)],
    5: [(64, 6), (62, 10), (67, 11), (69, 14), (64, 8), (67, 19), (64, 7), (67, 18), (63, 24)],
}
MARKERS_PER_PASTURE = 12
rng = random.Random(20240605)
markers = []
for area, ((v0, h0), (v1, h1)) in LEVEL1_ZONES.items():
    closed = set(CLOSING[area][1])
    candidates = [(v, h) for v in range(v0, v1 + 1) for h in range(h0, h1 + 1)
                  if grid[v][h] == E and (v, h) not in closed and (v, h) not in GRASS[area]]
    assert len(candidates) >= MARKERS_PER_PASTURE, f"pasture {area} has too few open cells"
    step = len(candidates) / MARKERS_PER_PASTURE
    for i in range(MARKERS_PER_PASTURE):
        v, h = candidates[int(i * step + step / 2)]
        markers.append({"symbol": "RAINBOW_STONE_PLACE_MARKER", "name": f"a{area}_{i + 1}",
                        "x": GRID_ORIGIN[0] + h * 50 + 25, "y": GRID_ORIGIN[1] + v * 50 + 25})
# The clip's children come in no particular order; the reader sorts them by id.
rng.shuffle(markers)
markers.insert(len(markers) // 2, {"symbol": "RAINBOW_STONE_PLACE_MARKER", "name": "dummy", "x": 0, "y": 0})

# --- Output.
HEADER = "// Generated by scripts/generate_field_map.py from the farm layout; edit the script, not this file.\n"

lines = [HEADER, '#include "data/FieldMapData.h"\n', "\nnamespace tovinka::data {\n", "\n// clang-format off\n",
         "const FieldMapData::Grid FieldMapData::ALL_MAP_ATTRIBUTES = {{\n"]
for v in range(ROWS):
    names = [NAMES[value] for value in grid[v]]
    chunks = [", ".join(names[i:i + 20]) for i in range(0, COLS, 20)]
    lines.append(f"    // row {v}\n    {{" + ",\n     ".join(chunks) + "},\n")
lines += ["}};\n", "// clang-format on\n", "\n}  // namespace tovinka::data\n"]
(ROOT / "src/game/data/FieldMapGrid.cpp").write_text("".join(lines))

lines = [HEADER, '#include "data/FieldMapData.h"\n', "\nnamespace tovinka::data {\n", "\n// clang-format off\n",
         "const std::vector<FieldMapData::UnlockChange> FieldMapData::UNLOCK_MAP = {\n"]


def cell_list(cell_list_):
    if not cell_list_:
        return "{}"
    return "{" + ", ".join(f"{{{v}, {h}, W}}" for v, h in cell_list_) + "}"


for area, level, remove, add in unlock:
    lines.append(f"    {{{area}, {level},\n     {cell_list(remove)},\n     {cell_list(add)}}},\n")
lines += ["};\n", "// clang-format on\n", "\n}  // namespace tovinka::data\n"]
(ROOT / "src/game/data/FieldMapUnlock.cpp").write_text("".join(lines))

catalogue = {"symbols": {
    "RAINBOW_STONE_PLACES": {"kind": "clip", "look": {"shape": "none"}, "frames": 1, "actions": {"1": ["stop"]},
                             "children": markers},
    "RAINBOW_STONE_PLACE_MARKER": {"kind": "clip",
                                   "look": {"shape": "circle", "width": 12, "height": 12, "fill": "#ff66cc"}},
}}
(ROOT / "assets/art/rainbow_stone_places.json").write_text(json.dumps(catalogue, indent=1) + "\n")

counts = {}
for line in grid:
    for value in line:
        counts[NAMES[value]] = counts.get(NAMES[value], 0) + 1
print("cell counts:", dict(sorted(counts.items(), key=lambda kv: -kv[1])))
