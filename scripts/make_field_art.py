#!/usr/bin/env python3
"""Writes assets/art/field.json: the placeholder art of the farm field: the `Field` root clip and its
layers, the ten pasture clips with their levels, landmark parts and vehicle parts, the two district
clips holding the workshop clips, the landmark layer `Decoration`, the two reward buttons and the unlock
price tag. Pasture, district and landmark clips stand at the grid's origin, so everything in them is
placed by tile: a machine stands over the cells through which the field model routes sheep and tokens.
Run it after changing this file and check the output in."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_symbols import clip_entry, write_catalogue  # noqa: E402
from field_layout import CELL, GRID_ORIGIN  # noqa: E402

symbols = {}

DISPLAY = (-3520, -3500, 6666, 7500)
HORIZON_Y = GRID_ORIGIN[1] - 60


def look(shape, w, h, fill, caption=None, line="#333333", size=14, anchor=None, alpha=None):
    out = {"shape": shape, "width": w, "height": h, "fill": fill, "line": line}
    if caption:
        out.update({"caption": caption, "captionColor": "#ffffff", "captionSize": size})
    if anchor:
        out["anchor"] = anchor
    if alpha is not None:
        out["alpha"] = alpha
    return out


NONE = look("none", 0, 0, "#000000")


def clip(name, lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    symbols[name] = clip_entry(lk, frames, labels, actions, children, frame_looks)


def child(symbol, name, x=0, y=0, frames=None):
    out = {"symbol": symbol, "name": name, "x": x, "y": y}
    if frames:
        out["frames"] = list(frames)
    return out


def text(name, x, y, w, h, size=20, color="#ffffff", align="center"):
    return {"text": {"width": w, "height": h, "size": size, "color": color, "align": align, "multiline": False,
                     "value": ""}, "name": name, "x": x, "y": y}


def cell(v, h):
    """The centre of cell (v, h) in grid coordinates."""
    return h * CELL + CELL // 2, v * CELL + CELL // 2


def between(a, b):
    (xa, ya), (xb, yb) = cell(*a), cell(*b)
    return (xa + xb) // 2, (ya + yb) // 2


def stops(frames):
    return {f: ["stop"] for f in range(1, frames + 1)}


def rect_clip(name, w, h, fill, caption=None, alpha=None, line="#333333", size=14):
    clip(name, look("rect", w, h, fill, caption, line=line, size=size, anchor="topLeft", alpha=alpha))


def zone(v0, h0, v1, h1):
    """Top-left corner, width and height of the cells (v0, h0) to (v1, h1)."""
    return h0 * CELL, v0 * CELL, (h1 - h0 + 1) * CELL, (v1 - v0 + 1) * CELL


# ---- Shared parts.
clip("FIELD_TREE", look("circle", 90, 90, "#2f6e2a", "tree", size=12))
clip("FIELD_BIG_TREE", look("circle", 160, 160, "#2a5e26", "tree", size=16))
clip("FIELD_MARKER", NONE)


def landmark(name, caption, w=140, h=110, fill="#b07a40"):
    """A landmark part: frame 1 for grade 1, frame 2 for grade 2."""
    symbol = "FIELD_LANDMARK_" + name
    clip(symbol, look("roundRect", w, h, fill, caption, size=13), 2, None, stops(2),
         frame_looks={2: {"fill": "#d8a020", "caption": caption + " II"}})
    return symbol


# ---- Pastures. Feeding zones of level 1 to 4, sheds and wool factories from the field map.
PASTURES = {
    # name: (level zones [(v0, h0, v1, h1)] for levels 1..4, shed cells, wool factory cells, code)
    "First": ([(6, 82, 9, 90), (6, 82, 13, 90), (6, 82, 17, 90), (6, 82, 20, 90)],
              [(3, 84), (3, 86), (3, 88)], [(3, 97), (3, 103)], "first_area"),
    "Train": ([(6, 35, 9, 49), (6, 35, 11, 49), (6, 35, 15, 49), (6, 35, 20, 49)],
              [(1, 40), (1, 42), (1, 44)], [(1, 52), (1, 58)], "train_area"),
    "Mining": ([(44, 66, 50, 75), (44, 66, 53, 75), (44, 59, 53, 75), (44, 59, 53, 75)],
               [(40, 65), (40, 67), (40, 69)], [(40, 73), (40, 79)], "mining_area"),
    "Boat": ([(98, 53, 102, 60), (98, 53, 102, 69), (98, 53, 107, 69), (98, 53, 107, 69)],
             [(87, 52), (87, 54), (87, 56)], [(87, 74), (87, 80)], "boat_area"),
    "Airship": ([(61, 6, 68, 15), (61, 6, 71, 15), (61, 6, 71, 24), (61, 6, 71, 24)],
                [(55, 13), (55, 15), (55, 17)], [(55, 23), (55, 29)], "airship_area"),
}
CODES = [p[3] for p in PASTURES.values()]
LEVEL_COLOURS = ["#7fae58", "#86bb5c", "#8dc45f", "#95cc63"]

for level in range(4):
    for name, (zones, _, _, _) in PASTURES.items():
        v0, h0, v1, h1 = zones[level]
        x, y, w, h = zone(v0, h0, v1, h1)
        rect_clip("FIELD_%s_ZONE_%d" % (name.upper(), level + 1), w, h, LEVEL_COLOURS[level], line="#6b4a2a")
for name, (zones, _, _, code) in PASTURES.items():
    v0, h0, v1, h1 = zones[0]
    x, y, w, h = zone(v0, h0, v1, h1)
    rect_clip("FIELD_%s_SITE" % name.upper(), w, h, "#a89a70", "planned site", alpha=0.8)
    x, y, w, h = zone(*zones[3])
    # Invisible in the art as well: a level change re-places the clip's children from the timeline.
    rect_clip("FIELD_%s_VIEWING_AREA" % name.upper(), w + 400, h + 400, "#ff00ff", alpha=0)

# The board of a site not yet opened: `areaName` has one frame per facility code.
clip("FIELD_AREA_NAME", look("rect", 260, 50, "#5a3a1a", CODES[0], size=18), len(CODES),
     {code: i + 1 for i, code in enumerate(CODES)}, stops(len(CODES)),
     frame_looks={i + 1: {"caption": code} for i, code in enumerate(CODES) if i > 0})
clip("FIELD_AREA_NAME_BOARD", look("rect", 300, 90, "#8a6a3a"), 1, None, None,
     [child("FIELD_AREA_NAME", "areaName", 0, 0)])
clip("FIELD_PLANNED_SITE", NONE, 1, None, None, [child("FIELD_AREA_NAME_BOARD", "areaNameBoard", 0, 0)])

# Mining vehicles: the rear parts in the back clip, the front parts in the front clip.
clip("FIELD_ELEVATOR_FRONT", look("rect", 80, 60, "#6a6a78", "lift", size=12), 25, {"init": 1, "down": 2, "up": 14},
     {1: ["stop"], 13: ["stop"], 25: ["stop"]},
     frame_looks={2: {"fill": "#7a7a90", "caption": "lift v"}, 14: {"fill": "#8a8aa0", "caption": "lift ^"}})
clip("FIELD_ELEVATOR_REAR", look("rect", 90, 110, "#4a4a58"), 14,
     {"opened": 1, "close": 2, "closed": 8, "open": 9},
     {1: ["stop"], 7: ["gotoAndStop:closed"], 8: ["stop"], 14: ["gotoAndStop:opened"]},
     frame_looks={2: {"fill": "#3a3a48"}, 8: {"fill": "#2a2a38"}, 9: {"fill": "#3a3a48"}})
clip("FIELD_FERRIS_FRONT", look("circle", 220, 220, "#c05050", "wheel"), 37,
     {"init": 1, "roll0": 2, "roll1": 14, "roll2": 26},
     {1: ["stop"], 13: ["gotoAndPlay:roll0"], 25: ["gotoAndPlay:roll1"], 37: ["gotoAndPlay:roll2"]},
     frame_looks={2: {"fill": "#d06060"}, 14: {"fill": "#e07070"}, 26: {"fill": "#f08080"}})
clip("FIELD_FERRIS_REAR", look("rect", 120, 80, "#703030"), 14,
     {"closed": 1, "opened": 2, "close": 3, "open": 9},
     {1: ["stop"], 2: ["stop"], 8: ["gotoAndStop:closed"], 14: ["gotoAndStop:opened"]},
     frame_looks={2: {"fill": "#904040"}, 3: {"fill": "#803838"}})

# River parts of the boat pasture, set by the back clip's frame scripts.
rect_clip("FIELD_UP_RIVER", 900, 260, "#4f8fd8", "river")
rect_clip("FIELD_RIVER_SHADOW", 900, 60, "#2f5f98")
rect_clip("FIELD_RIVER_SHADOW_PART", 220, 60, "#36689f")
clip("FIELD_DUMMY_BOAT", look("rect", 60, 30, "#ffffff", "boats"))


# Where the pasture clips of the vehicle pastures stand on the grid: the trains, boats and airships move in
# their clips' own coordinates, so each clip's origin lies where its routes meet their tiles (a car stops
# at its platform, a boat beside its landing, an airship over its boarding tile). The other clips stand at
# the grid's origin.
ORIGINS = {"Train": (2965, 2815), "Boat": (2962, 2860), "Airship": (2962, 3015)}


def shifted(children, name):
    """Children placed by grid coordinates, moved into the pasture clip's own coordinates."""
    ox, oy = ORIGINS.get(name, (0, 0))
    return [dict(c, x=c["x"] - ox, y=c["y"] - oy) for c in children]


# ---- Vehicles: the airships' clips with their gates and propellers.
def gate(name, w, h, fill):
    """A gate the airships drive: "opened", "close" (playing to "closed"), "closed", "open" (to "opened")."""
    clip(name, look("rect", w, h, "#f0e0a0", "open", size=10), 12, {"opened": 1, "close": 2, "closed": 7, "open": 8},
         {1: ["stop"], 6: ["gotoAndStop:closed"], 7: ["stop"], 12: ["gotoAndStop:opened"]},
         frame_looks={2: {"fill": fill, "caption": ""}, 7: {"fill": fill, "caption": "shut"}, 8: {"fill": "#c8b070", "caption": ""}})


def balloon(name, w, h, fill):
    """An airship's balloon (no caption: the airships fly mirrored); its propeller turns while the clip plays
    and stands on frame 1."""
    clip(name, look("ellipse", w, h, fill), 4, None, None, None,
         frame_looks={2: {"line": "#ffffff"}, 3: {"line": "#333333"}, 4: {"line": "#ffffff"}})


gate("FIELD_AIRSHIP_GATE", 56, 40, "#6a4a2a")
balloon("FIELD_AIRSHIP_BODY", 260, 120, "#e8a048")
balloon("FIELD_WOOL_AIRSHIP_BODY", 300, 130, "#e0e0f0")
clip("FIELD_AIRSHIP_GONDOLA", look("roundRect", 150, 64, "#8a5a34"))
clip("FIELD_WOOL_AIRSHIP_GONDOLA", look("roundRect", 190, 64, "#7a6a8a"))
# The passenger airship stands with its boarding gate (front clip) over its boarding tile and puts its
# sheep out through the front gate (back clip); the wool airship loads through its rear gate.
clip("AIRSHIP_FRONT", NONE, 1, None, None,
     [child("FIELD_AIRSHIP_BODY", "body", 0, -110), child("FIELD_AIRSHIP_GATE", "centerGate", 0, 0)])
clip("AIRSHIP_BACK", NONE, 1, None, None,
     [child("FIELD_AIRSHIP_GONDOLA", "gondola", 0, -8), child("FIELD_AIRSHIP_GATE", "frontGate", 60, 10)])
clip("WOOL_AIRSHIP_FRONT", NONE, 1, None, None, [child("FIELD_WOOL_AIRSHIP_BODY", "body", 0, -115)])
clip("WOOL_AIRSHIP_BACK", NONE, 1, None, None,
     [child("FIELD_WOOL_AIRSHIP_GONDOLA", "gondola", 0, -8), child("FIELD_AIRSHIP_GATE", "frontGate", 80, 10),
      child("FIELD_AIRSHIP_GATE", "rearGate", -80, 10)])


# ---- Roads: what the sheep, the tokens and the vehicles travel.
ROAD, RAIL, TUNNEL, WATER, SHAFT = "#bfa878", "#6b5a48", "#3e3834", "#4f8fd8", "#4a4038"


def band(key, name, x0, y0, x1, y1, fill, caption=None, alpha=None):
    """A child covering (x0, y0) to (x1, y1) of a clip's coordinates, made of a symbol of that size."""
    w, h = int(round(x1 - x0)), int(round(y1 - y0))
    symbol = "FIELD_%s_%dX%d" % (key, w, h)
    rect_clip(symbol, w, h, fill, caption, alpha=alpha, line="#7a6548", size=12)
    return child(symbol, name, int(round(x0)), int(round(y0)))


def cells_band(key, name, a, b, fill, caption=None, grow=0):
    """A band over the cells from a to b (inclusive, either order), grown by `grow` on every side."""
    (v0, h0), (v1, h1) = sorted([a, b])
    x, y, w, h = zone(v0, min(h0, h1), v1, max(h0, h1))
    return band(key, name, x - grow, y - grow, x + w + grow, y + h + grow, fill, caption)


def field_grid():
    """The tile grid as the game builds it: the generated grid source, row by row of cell names."""
    import re
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "game", "data", "FieldMapGrid.cpp")
    body = open(path).read().split("ALL_MAP_ATTRIBUTES", 1)[1]
    rows = re.split(r"// row \d+", body)[1:]
    return [[t.strip() for t in re.sub(r"[{}();]", " ", r).split(",") if t.strip()][:125] for r in rows]


def grid_roads():
    """The one-way road cells as bands: runs of left and right cells along each row, runs of up and down
    cells down each column, and the grown-only gates."""
    grid = field_grid()
    across = {"L | F", "R | F", "L", "R"}
    along = {"U | F", "D | F"}
    parts = []

    def runs(line, kinds):
        start = None
        for i, t in enumerate(line + ["W"]):
            if t in kinds and start is None:
                start = i
            elif t not in kinds and start is not None:
                yield start, i - 1
                start = None

    for v, line in enumerate(grid):
        for h0, h1 in runs(line, across):
            parts.append(cells_band("ROAD", "road%d" % len(parts), (v, h0), (v, h1), ROAD))
    for h in range(len(grid[0])):
        for v0, v1 in runs([line[h] for line in grid], along):
            parts.append(cells_band("ROAD", "road%d" % len(parts), (v0, h), (v1, h), ROAD))
    for v, line in enumerate(grid):
        for h, t in enumerate(line):
            if t == "G":
                parts.append(cells_band("GATE", "gate%d" % len(parts), (v, h), (v, h), "#8a6a3a", "gate"))
    return parts


MINE_SHAFTS = [((50, 91), (50, 83)), ((61, 81), (61, 90)), ((62, 53), (62, 44)), ((50, 45), (50, 53))]
roads = grid_roads()
roads += [cells_band("SHAFT", "shaft%d" % (i + 1), a, b, SHAFT, "mine shaft", grow=6)
          for i, (a, b) in enumerate(MINE_SHAFTS)]
roads.append(cells_band("BRIDGE", "woolBridge", (87, 59), (87, 66), "#9a6a38", "wool bridge", grow=4))
jx, jy = cell(34, 86)
lx, ly = cell(34, 96)
clip("FIELD_TRAMPOLINE", look("circle", 64, 64, "#3a70c0", "jump", size=12))
clip("FIELD_TRAMPOLINE_LANDING", look("circle", 56, 56, "#c0a040", "land", size=12))
roads += [child("FIELD_TRAMPOLINE", "trampoline", jx, jy), child("FIELD_TRAMPOLINE_LANDING", "trampolineLanding", lx, ly)]
clip("FIELD_ROADS", NONE, 1, None, {1: ["stop"]}, roads)

# The passenger trains' track in the train back clip's coordinates: left, top, right and bottom edges of
# the rectangle the cars' points run round, the two tunnels, the four platforms beside their hide cells,
# and the electric wool train's two stretches with the tunnel mouths that join them.
TRACK = (-1841.15, -2705, 158.7, -1539)
tl, tt, tr, tb = TRACK
RAIL_HALF = 34


def platform_at(k, v, h):
    x, y = cell(v, h)
    ox, oy = ORIGINS["Train"]
    return band("PLATFORM", "platform%d" % k, x - ox - 25, y - oy - 75, x - ox + 25, y - oy + 75, "#d8c8a0", "P%d" % k)


train_roads = [
    band("RAIL", "railLeft", tl - RAIL_HALF, tt - RAIL_HALF, tl + RAIL_HALF, tb + RAIL_HALF, RAIL),
    band("RAIL", "railTop", tl - RAIL_HALF, tt - RAIL_HALF, tr + RAIL_HALF, tt + RAIL_HALF, RAIL),
    band("RAIL", "railRight", tr - RAIL_HALF, tt - RAIL_HALF, tr + RAIL_HALF, tb + RAIL_HALF, RAIL),
    band("RAIL", "railBottom", tl - RAIL_HALF, tb - RAIL_HALF, tr + RAIL_HALF, tb + RAIL_HALF, RAIL),
    band("TUNNEL", "tunnel1", tl - 60, -1625, tr + 60, tb + 70, TUNNEL, "tunnel"),
    band("TUNNEL", "tunnel2", -1220, tt - 70, tr + 60, -2650, TUNNEL, "tunnel"),
    platform_at(1, 8, 62), platform_at(2, 8, 22), platform_at(3, 17, 62), platform_at(4, 17, 22),
    band("RAIL", "woolLineP", 430, -2815 - 24, 760, -2815 + 24, RAIL),
    band("RAIL", "woolLineD", 1140, -1375 - 24, 1840, -1375 + 24, RAIL),
    band("TUNNEL", "woolTunnelP", 750, -2870, 810, -2760, TUNNEL),
    band("TUNNEL", "woolTunnelD", 1090, -1430, 1150, -1320, TUNNEL),
]

# The boats' ring in the boat back clip's coordinates: the route's points in ring order.
BOAT_ROUTE = [(-751, 1525), (-732, 700), (-270, 700), (180, 700), (180, 1000), (180, 1300), (180, 1650),
              (180, 1850), (350, 1850), (650, 1850), (923, 1850), (923, 2060), (923, 2570), (923, 2750),
              (550, 2750), (130, 2750), (-300, 2750), (-700, 2750), (-697, 2570), (-697, 2060), (-751, 1700)]
RING_HALF = 95
boat_roads = []
for i, (xa, ya) in enumerate(BOAT_ROUTE):
    xb, yb = BOAT_ROUTE[(i + 1) % len(BOAT_ROUTE)]
    boat_roads.append(band("WATER", "ring%d" % i, min(xa, xb) - RING_HALF, min(ya, yb) - RING_HALF,
                           max(xa, xb) + RING_HALF, max(ya, yb) + RING_HALF, WATER))


def pasture_back(name, zones, wool, extra, frames=5, more_actions=None, roads=()):
    # The ground of each level lives in one child that spans every frame, so that the children's indexes
    # (the boats' layer among them) do not move with the level.
    ground = "FIELD_%s_GROUND" % name.upper()
    zone_children = [child("FIELD_%s_ZONE_%d" % (name.upper(), level + 1), "zone%d" % (level + 1),
                           *zone(*zones[level])[:2], frames=(level + 2, level + 2)) for level in range(4)]
    clip(ground, NONE, 5, {"level%d" % i: i + 1 for i in range(5)}, stops(5), zone_children)
    children = [child(ground, "ground", *[-c for c in ORIGINS.get(name, (0, 0))])]
    x, y, w, h = zone(*zones[3])
    children.append(child("FIELD_%s_VIEWING_AREA" % name.upper(), "viewingArea", x - 200, y - 200))
    children.append(child("WoolFactoryBack", "woolFactory", *between(*wool)))
    children += extra
    # The vehicles' roads, already in the clip's coordinates, lie over the ground and under the rest.
    children = children[:1] + list(roads) + shifted(children[1:], name)
    actions = {f: ["childGotoAndPlay:ground:level%d" % min(f - 1, 4), "stop"] for f in range(1, frames + 1)}
    for frame, acts in (more_actions or {}).items():
        actions[frame] = acts + actions[frame]
    clip(name + "AreaBack", NONE, frames, {"level%d" % i: i + 1 for i in range(5)}, actions, children)


def pasture_front(name, zones, shed, extra=()):
    children = [child("ShearingShedsFront", "shearingSheds", *cell(*shed[1]))]
    if name != "First":
        children.append(child("FIELD_%s_SITE" % name.upper(), "site", *zone(*zones[0])[:2], frames=(1, 1)))
        cx, cy = cell(zones[0][0], (zones[0][1] + zones[0][3]) // 2)
        children.append(child("FIELD_PLANNED_SITE", "plannedSite", cx, cy + 60))
    children = shifted(children + list(extra), name)
    actions = stops(5)
    if name != "First":
        # The board stands only while the site is not yet opened.
        actions[1] = ["showChild:plannedSite", "stop"]
        for frame in range(2, 6):
            actions[frame] = ["hideChild:plannedSite", "stop"]
    clip(name + "AreaFront", NONE, 5, {"level%d" % i: i + 1 for i in range(5)}, actions, children)


# Where the farm's camera stands to show each landmark (x, y, scale), as the field model gives it; the
# landmark stands on the cell under the middle of the screen there, so that winning it shows it.
LANDMARK_VIEWS = {
    "signboard": (-320, 2180, 0.6), "well": (-725, 1485, 0.6), "silo": (-20, 1285, 0.35),
    "duck": (1075, 1525, 0.6), "windmill": (470, 1100, 0.35), "flower": (875, 870, 0.35),
    "tractorAndField": (1175, 1300, 0.35), "mole": (-540, 950, 0.6), "pumpWindmill": (-445, 240, 0.5),
    "tree": (40, 285, 0.35), "shop": (-425, 50, 0.5), "woodStump": (425, 145, 0.35), "swing": (425, 145, 0.35),
    "boatHouse": (-160, -185, 0.35), "waterWheel": (1140, -185, 0.35), "bell": (775, 140, 0.35),
    "fishing": (1230, 855, 0.35), "field": (1245, -145, 0.35), "chicken": (880, -135, 0.35),
    "statue": (1388, 1258, 0.6),
}
# The stump and the swing share one camera position; they stand side by side around it.
LANDMARK_NUDGE = {"woodStump": (0, -2), "swing": (0, 2)}


def at(name):
    """The cell of a landmark, from the camera position that shows it (the screen's middle 320, 560)."""
    x, y, scale = LANDMARK_VIEWS[name]
    gx = (320 - x) / scale - GRID_ORIGIN[0]
    gy = (560 - y) / scale - GRID_ORIGIN[1]
    dv, dh = LANDMARK_NUDGE.get(name, (0, 0))
    return round((gy - CELL / 2) / CELL) + dv, round((gx - CELL / 2) / CELL) + dh


def lm(symbol_name, caption, name, **kw):
    return child(landmark(symbol_name, caption, **kw), name, *cell(*at(name)))


first = PASTURES["First"]
pasture_back("First", first[0], first[2], [
    lm("SIGNBOARD", "signboard", "signboard"),
    lm("WELL", "well", "well")])
pasture_front("First", first[0], first[1])

train = PASTURES["Train"]
pasture_back("Train", train[0], train[2], [
    lm("FLOWER", "flowers", "flower", w=260, h=160, fill="#d070a0"),
    child("FIELD_TREE", "flowerTree1", *cell(*at("flower"))),
    child("TractorAndField", "tractorAndField", *cell(*at("tractorAndField"))),
    child("FIELD_BIG_TREE", "tractorTree", *cell(*at("tractorAndField")))], roads=train_roads)
pasture_front("Train", train[0], train[1])

mining = PASTURES["Mining"]
# Each elevator stands over its hide cell; the wheel beside its output cell, where the shafts' sheep meet.
ELEVATORS = [(55, 86), (60, 75), (60, 59), (55, 48)]
WHEEL = (44, 55)
pasture_back("Mining", mining[0], mining[2], [
    child("FIELD_FERRIS_REAR", "ferrisWheel", *cell(*WHEEL))] +
    [child("FIELD_ELEVATOR_REAR", "elevator%d" % (i + 1), *cell(*at)) for i, at in enumerate(ELEVATORS)] +
    [lm("MOLE", "mole", "mole"), child("FIELD_TREE", "windmillTree", *cell(*at("windmill")))])
pasture_front("Mining", mining[0], mining[1],
              [child("FIELD_FERRIS_FRONT", "ferrisWheel", *cell(*WHEEL))] +
              [child("FIELD_ELEVATOR_FRONT", "elevator%d" % (i + 1), *cell(*at)) for i, at in enumerate(ELEVATORS)])

boat = PASTURES["Boat"]
# Frames 1 to 6: upRriver, shadowH, shadow1 to shadow4 shown (True) or hidden.
RIVER = {1: [1, 1, 0, 0, 1, 1], 2: [1, 1, 1, 0, 1, 0], 3: [1, 1, 1, 1, 0, 0], 4: [1, 1, 1, 0, 0, 0],
         5: [0, 0, 0, 0, 0, 0], 6: [0, 0, 0, 0, 0, 0]}
RIVER_PARTS = ["upRriver", "shadowH", "shadow1", "shadow2", "shadow3", "shadow4"]
river_actions = {f: [("showChild:" if on else "hideChild:") + part for part, on in zip(RIVER_PARTS, shown)]
                 for f, shown in RIVER.items()}
rx, ry = cell(90, 58)
pasture_back("Boat", boat[0], boat[2], [
    child("FIELD_UP_RIVER", "upRriver", rx, ry),
    child("FIELD_RIVER_SHADOW", "shadowH", rx, ry + 260)] +
    [child("FIELD_RIVER_SHADOW_PART", "shadow%d" % (i + 1), rx + 225 * i, ry + 200) for i in range(4)] +
    [child("FIELD_DUMMY_BOAT", "dummyBoat", *cell(94, 64)),
     lm("SHOP", "food truck", "shop"),
     lm("SWING", "swing", "swing"),
     lm("WOOD_STUMP", "stump", "woodStump"),
     lm("PUMP_WINDMILL", "water mill", "pumpWindmill")], frames=6, more_actions=river_actions,
    roads=boat_roads)
pasture_front("Boat", boat[0], boat[1], [lm("TREE", "giant tree", "tree", w=200, h=200, fill="#3c7a30")])

airship = PASTURES["Airship"]
pasture_back("Airship", airship[0], airship[2], [
    lm("FIELD", "field", "field", w=240, h=140, fill="#a8c050"),
    lm("CHICKEN", "chicken coop", "chicken"),
    lm("BELL", "bell", "bell")])
pasture_front("Airship", airship[0], airship[1])

# ---- District: the fourteen workshop steps over their entry and exit cells.
WORKSHOPS = [
    ("socks", [(13, 101), (13, 107)]), ("gloves", [(19, 101), (19, 107)]), ("muffler", [(25, 101), (25, 107)]),
    ("sweater", [(31, 101), (31, 107)]), ("hat", [(37, 101), (37, 107), (45, 103), (45, 109)]),
    ("cardigan", [(61, 101), (61, 107), (69, 103), (69, 109)]), ("tie", [(75, 101), (75, 107), (83, 103), (83, 109)]),
    ("bag", [(89, 101), (89, 107), (97, 103), (97, 109)]), ("coat", [(103, 101), (103, 107), (111, 103), (111, 109)]),
]


def district(side, labels):
    children = []
    if side == "Back":
        lane_x, lane_y, lane_w, lane_h = zone(4, 96, 114, 99)
        rect_clip("FIELD_DISTRICT_LANE", lane_w, lane_h, "#b8a888", "lane")
        children.append(child("FIELD_DISTRICT_LANE", "lane", lane_x, lane_y))
    for product, cells in WORKSHOPS:
        cap = product[0].upper() + product[1:]
        children.append(child(cap + "Factory" + side, product + "Factory", *between(cells[0], cells[1])))
        if len(cells) == 4:
            children.append(child(cap + "Factory2" + side, product + "Factory2", *between(cells[2], cells[3])))
    clip("FactoryArea" + side, NONE, len(labels), {label: i + 1 for i, label in enumerate(labels)},
         stops(len(labels)), children)


district("Front", ["level%d" % i for i in range(10)])
district("Back", ["level%d" % i for i in range(10)] + ["level3-2", "level4-2", "level7-2"])

# ---- Landmark layer.
clip("FIELD_DUCK_HOUSE", look("rect", 60, 50, "#c08060", "house", size=10))
clip("FIELD_DUCK", look("ellipse", 180, 110, "#5fa0e0", "duck pond"), 1, None, None,
     [child("FIELD_DUCK_HOUSE", "house", 50, -40)])
clip("FIELD_STATUE", look("rect", 80, 140, "#d8d0b0", "statue"))
clip("FIELD_WINDMILL_PIECE", look("rect", 40, 40, "#999999"), 1, None, None,
     [child("FIELD_TREE", "inner", 0, 0)])


def cover(name, v0, h0, v1, h1):
    x, y, w, h = zone(v0, h0, v1, h1)
    key = "FIELD_COVER_%s" % name.upper()
    rect_clip(key, w, h, "#6d5a40", "not yet", alpha=0.85)
    return child(key, name, x, y)


deco_children = [
    lm("SILO", "silo", "silo"), child("FIELD_TREE", "siloTree", *cell(*at("silo"))),
    child("FIELD_DUCK", "duck", *cell(*at("duck"))),
    lm("WINDMILL", "windmill", "windmill", w=160, h=200),
    child("FIELD_WINDMILL_PIECE", "windmillDummy1", *cell(at("windmill")[0], at("windmill")[1] - 2)),
    child("FIELD_WINDMILL_PIECE", "windmillDummy2", *cell(at("windmill")[0], at("windmill")[1] + 2)),
    lm("BOAT_HOUSE", "boat house", "boatHouse"), child("FIELD_TREE", "boatHouseTree", *cell(*at("boatHouse"))),
    lm("FISHING", "fishing", "fishing"),
    lm("WATER_WHEEL", "water wheel", "waterWheel"),
    child("FIELD_STATUE", "statue", *cell(*at("statue"))),
    child("FIELD_TREE", "wellTree", *cell(*at("well"))),
    child("FIELD_BIG_TREE", "treeTree", *cell(*at("tree"))),
    child("FIELD_TREE", "pumpWindmillTree", *cell(*at("pumpWindmill"))),
    child("FIELD_TREE", "shopTree", *cell(*at("shop"))),
    child("FIELD_TREE", "fieldTree", *cell(*at("field"))),
    child("FIELD_TREE", "chickenTree", *cell(*at("chicken"))),
    cover("firstArea1", 14, 81, 21, 91),
    cover("trainArea1", 4, 33, 9, 51), cover("trainArea2", 10, 33, 15, 51), cover("trainArea3", 16, 33, 21, 51),
    cover("boatArea1", 97, 52, 102, 61), cover("boatArea2", 97, 62, 102, 70), cover("boatArea3", 103, 52, 108, 70),
]
# The lanes below each open workshop: cover k hides the lane of workshop k + 1 onwards.
LANE_COVERS = [(17, 22), (23, 28), (29, 34), (35, 50), (51, 56), (57, 64), (65, 72), (73, 80), (81, 88),
               (89, 100), (101, 114)]
for i, (v0, v1) in enumerate(LANE_COVERS):
    deco_children.append(cover("factoryArea%d" % (i + 1), v0, 100, v1, 112))
for i in range(14):
    deco_children.append(child("FIELD_TREE", "factoryCoverTree%d" % (i + 1), *cell(8 + 8 * i, 116)))
clip("Decoration", NONE, 1, None, {1: ["stop"]}, deco_children)

# ---- Reward buttons.
clip("FIELD_BUTTON_PART", look("circle", 30, 30, "#ffe070"))
clip("FIELD_BUTTON_BODY", look("roundRect", 150, 110, "#f0a030", "video", size=16))
clip("FIELD_BUTTON_CLOSED", look("roundRect", 150, 110, "#909090", "charging", size=14))
clip("FIELD_BUTTON_MINIMUM", look("circle", 90, 90, "#f0a030", "!", size=30))


def only(shown, all_parts):
    return ["showChild:" + p for p in shown] + ["hideChild:" + p for p in all_parts if p not in shown]


AMAGOI_PARTS = ["k", "kr1", "kr2", "minimumIcon", "ni", "yo1", "yo2", "timeText"]
clip("AmagoiWoolButton", NONE, 13, {"open": 2, "close": 12, "open_minimum": 13}, {
    1: ["gotoAndStop:close"],
    2: only(["yo1", "ni", "kr1", "kr2"], AMAGOI_PARTS),
    7: ["showChild:yo2", "hideChild:yo1", "showChild:ni", "showChild:kr1", "showChild:kr2", "hideChild:k"],
    11: ["gotoAndPlay:open"],
    12: only(["k", "timeText"], AMAGOI_PARTS) + ["stop"],
    13: only(["minimumIcon"], AMAGOI_PARTS) + ["stop"],
}, [child("FIELD_BUTTON_CLOSED", "k"), child("FIELD_BUTTON_BODY", "ni"), child("FIELD_BUTTON_PART", "kr1", -60, -50),
    child("FIELD_BUTTON_PART", "kr2", 60, -50), child("FIELD_BUTTON_PART", "yo1", 0, -70),
    child("FIELD_BUTTON_PART", "yo2", 0, -80), child("FIELD_BUTTON_MINIMUM", "minimumIcon"),
    text("timeText", -70, 20, 140, 30, 20)])

PAIRS = ["h%d" % i for i in range(1, 7)] + ["s%d" % i for i in range(1, 7)]
GOLDEN_PARTS = ["co", "d1", "d2"] + PAIRS + ["k", "kr1", "kr2", "minimumIcon", "timeText"]


def pair(n):
    return ["showChild:h%d" % n, "showChild:s%d" % n] + \
        ["hideChild:%s%d" % (k, i) for k in "hs" for i in range(1, 7) if i != n]


clip("GoldenSheepButton", NONE, 30, {"open": 2, "close": 29, "open_minimum": 30}, {
    1: ["gotoAndStop:close"],
    2: only(["h1", "s1", "d1", "co", "kr1", "kr2"], GOLDEN_PARTS),
    5: pair(2), 8: ["showChild:d2", "hideChild:d1"], 9: pair(1), 13: pair(2), 14: ["showChild:d1", "hideChild:d2"],
    17: pair(3), 19: pair(4), 21: pair(5) + ["showChild:d2", "hideChild:d1"], 23: pair(6), 25: pair(2),
    28: ["gotoAndPlay:open"],
    29: only(["k", "timeText"], GOLDEN_PARTS) + ["stop"],
    30: only(["minimumIcon"], GOLDEN_PARTS) + ["stop"],
}, [child("FIELD_BUTTON_CLOSED", "k"), child("FIELD_BUTTON_BODY", "co"), child("FIELD_BUTTON_PART", "d1", -40, 30),
    child("FIELD_BUTTON_PART", "d2", 40, 30), child("FIELD_BUTTON_PART", "kr1", -60, -50),
    child("FIELD_BUTTON_PART", "kr2", 60, -50)] +
   [child("FIELD_BUTTON_PART", "h%d" % i, -75 + 25 * i, -70) for i in range(1, 7)] +
   [child("FIELD_BUTTON_PART", "s%d" % i, -75 + 25 * i, -90) for i in range(1, 7)] +
   [child("FIELD_BUTTON_MINIMUM", "minimumIcon"), text("timeText", -70, 20, 140, 30, 20)])

# ---- Unlock price tag.
clip("FIELD_ATTENTION", look("circle", 40, 40, "#e03030", "!", size=24))
clip("FIELD_UNLOCK_PICTURE", look("roundRect", 120, 120, "#f7d048", "unlock", size=18), 1, None, None,
     [child("FIELD_ATTENTION", "attentionIcon", 50, -50)])
clip("FIELD_UNLOCK_ICON", NONE, 1, None, None, [child("FIELD_UNLOCK_PICTURE", "mc")])
clip("FIELD_PRICE_LOG", look("roundRect", 180, 44, "#ffffff", line="#e6630f"), 1, None, None,
     [text("priceText", -90, -16, 180, 36, 24, "#333333")])
clip("MapUnlockButton", NONE, 1, None, {1: ["stop"]},
     [child("FIELD_UNLOCK_ICON", "icon"), child("FIELD_PRICE_LOG", "priceLog", 0, 85)])

# ---- The root clip and its container.
dx, dy, dw, dh = DISPLAY
rect_clip("FIELD_TAP_LAYER", dw, dh, "#000000")
rect_clip("FIELD_GROUND", dw, dh - (HORIZON_Y - dy), "#6f9e4c", line="#6f9e4c")
rect_clip("FIELD_HORIZON", dw, 8, "#557a3a", line="#557a3a")
clip("FIELD_LAYER_SHAPE", look("rect", 10, 10, "#ff00ff", anchor="topLeft"))
for layer in ("FIELD_GRASS_LAYER", "FIELD_SHEEP_LAYER", "FIELD_BLEAT_LAYER"):
    clip(layer, NONE, 1, None, {1: ["stop"]}, [child("FIELD_LAYER_SHAPE", "shape")])

gx, gy = GRID_ORIGIN
bx, by = cell(24, 88)


def on_grid(pasture):
    ox, oy = ORIGINS.get(pasture, (0, 0))
    return gx + ox, gy + oy


clip("Field", NONE, 1, None, {1: ["stop"]}, [
    child("FIELD_GROUND", "ground", dx, HORIZON_Y),
    child("FIELD_TAP_LAYER", "tapLayer", dx, dy),
    child("FIELD_HORIZON", "horizontalLineMark", dx, HORIZON_Y),
    child("FIELD_ROADS", "roads", gx, gy),
    child("FirstAreaBack", "firstAreaBack", *on_grid("First")),
    child("TrainAreaBack", "trainAreaBack", *on_grid("Train")),
    child("MiningAreaBack", "miningAreaBack", *on_grid("Mining")),
    child("BoatAreaBack", "boatAreaBack", *on_grid("Boat")),
    child("AirshipAreaBack", "airshipAreaBack", *on_grid("Airship")),
    child("FactoryAreaBack", "factoryAreaBack", gx, gy),
    child("FIELD_GRASS_LAYER", "grassLayer", gx, gy),
    child("Decoration", "decoration", gx, gy),
    child("FIELD_SHEEP_LAYER", "sheepLayer", gx, gy),
    child("FIELD_BLEAT_LAYER", "sheepBleatLayer", gx, gy),
    child("FirstAreaFront", "firstAreaFront", *on_grid("First")),
    child("TrainAreaFront", "trainAreaFront", *on_grid("Train")),
    child("MiningAreaFront", "miningAreaFront", *on_grid("Mining")),
    child("BoatAreaFront", "boatAreaFront", *on_grid("Boat")),
    child("AirshipAreaFront", "airshipAreaFront", *on_grid("Airship")),
    child("FactoryAreaFront", "factoryAreaFront", gx, gy),
    child("AmagoiWoolButton", "amagoiWoolButton", gx + bx - 120, gy + by),
    child("GoldenSheepButton", "goldenSheepButton", gx + bx + 120, gy + by),
])
clip("FieldDraggableLayer", NONE, 1, None, {1: ["stop"]}, [child("Field", "field")])

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "field.json")
write_catalogue(out, symbols)
