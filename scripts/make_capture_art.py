#!/usr/bin/env python3
"""Writes assets/art/capture.json: the placeholder art of the capture stage, its 21 backgrounds, the
standalone sheep's effects and icons, the two nets and the alpaca. Run it after changing this file
(or the ranks of textfile/SheepInfo.csv) and check the output in."""
import csv
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..")
symbols = {}


def look(shape, w, h, fill, caption=None, line="#333333", alpha=None, size=12, color="#ffffff"):
    out = {"shape": shape, "width": w, "height": h, "fill": fill}
    if line:
        out["line"] = line
    if alpha is not None:
        out["alpha"] = alpha
    if caption:
        out.update({"caption": caption, "captionColor": color, "captionSize": size})
    return out


NONE = {"shape": "none", "width": 0, "height": 0, "fill": "#000000"}


def clip(name, lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    entry = {"kind": "clip", "look": lk, "frames": frames}
    if labels:
        entry["labels"] = labels
    if actions:
        entry["actions"] = {str(k): v for k, v in sorted(actions.items())}
    if children:
        entry["children"] = children
    if frame_looks:
        entry["frameLooks"] = {str(k): v for k, v in sorted(frame_looks.items())}
    symbols[name] = entry


def child(symbol, name, x=0, y=0, frames=None, keys=None, **placement):
    out = {"symbol": symbol, "name": name, "x": x, "y": y}
    out.update(placement)
    if frames:
        out["frames"] = frames
    if keys:
        out["keys"] = keys
    return out


def resting(caption, looks):
    """Frame looks whose first frame draws nothing (no shape, no caption) until a later frame shows."""
    out = {1: {"alpha": 0, "caption": ""}}
    for frame, lk in looks.items():
        out[frame] = dict(lk)
    first_shown = min(looks)
    if caption:
        out[first_shown]["caption"] = caption
    return out


def shown_effect(name, shape, w, h, fill, caption, frames, loop):
    """An effect resting invisible on "hidden" (frame 1) that plays from "show" (frame 2); it loops
    while shown, or goes back to "hidden" after its last frame."""
    end = ["gotoAndPlay:show"] if loop else ["gotoAndStop:hidden"]
    clip(name, look(shape, w, h, fill, caption, size=10), frames, {"hidden": 1, "show": 2},
         {1: ["stop"], frames: end}, frame_looks=resting(caption, {2: {"alpha": 1}, frames: {"alpha": 0.5}}))


# The standalone sheep's effects and icons.
clip("EFFECT_NEW", look("circle", 90, 90, "#fff4a0", line=None), 12, {"hidden": 1, "show": 2, "showed": 12},
     {1: ["stop"], 12: ["stop"]}, frame_looks={1: {"alpha": 0}, 2: {"alpha": 0.3}, 6: {"alpha": 0.6}, 12: {"alpha": 0.8}})
shown_effect("EFFECT_SURPRISED_1", "circle", 22, 22, "#ff5050", "!", 14, False)
shown_effect("EFFECT_SURPRISED_2", "roundRect", 26, 26, "#ffd040", "!!", 14, False)
shown_effect("EFFECT_RUN", "ellipse", 40, 14, "#c8b090", None, 8, True)
shown_effect("EFFECT_SLEEP", "circle", 22, 22, "#a0c8ff", "Zz", 30, True)
shown_effect("EFFECT_COINS", "circle", 26, 26, "#ffc000", "$", 16, False)
clip("EFFECT_POPPING", look("circle", 80, 80, "#ffffff", "pop", line="#ff80c0", size=14), 9, {"show": 1},
     {9: ["stop"]}, frame_looks={1: {"alpha": 1}, 5: {"alpha": 0.6}, 9: {"alpha": 0.2, "caption": ""}})

with open(os.path.join(ROOT, "assets/textfile/SheepInfo.csv"), encoding="utf-8") as f:
    rows = list(csv.reader(f))[2:]
ranks = []
for row in rows:
    if row and row[0] not in ranks:
        ranks.append(row[0])
clip("SHEEP_RANK_ICON_ARROW", look("roundRect", 44, 22, "#4060c0", ranks[0], size=13), len(ranks),
     {rank: i + 1 for i, rank in enumerate(ranks)}, {i + 1: ["stop"] for i in range(len(ranks))},
     frame_looks={i + 1: {"caption": rank} for i, rank in enumerate(ranks)})
clip("SHEEP_SALES_ICON", look("roundRect", 84, 22, "#fff8e8", line="#e6630f"), 1, actions={1: ["stop"]},
     children=[{"text": {"width": 80, "height": 20, "size": 13, "color": "#603010", "align": "center",
                         "value": ""}, "name": "priceText", "x": -40, "y": -10}])
LEVEL_LOOKS = [("#9a9a9a", "x"), ("#4aa0e0", "1/10"), ("#50c050", "4/10"), ("#f0a020", "7/10"),
               ("#e04040", "OK")]
clip("SHEEP_LEVEL_ICON", look("roundRect", 40, 20, LEVEL_LOOKS[0][0], LEVEL_LOOKS[0][1], size=11), 5,
     actions={i: ["stop"] for i in range(1, 6)},
     frame_looks={i + 1: {"fill": fill, "caption": text} for i, (fill, text) in enumerate(LEVEL_LOOKS)})
clip("NEW_ICON", look("roundRect", 34, 16, "#ff3060", "NEW", size=10), 1, actions={1: ["stop"]})

# The stage: ten start slots in three rows, the walking area and the background's place.
SLOTS = [(70, 640), (250, 660), (430, 630), (590, 670), (130, 760), (330, 780), (520, 750),
         (60, 880), (270, 900), (470, 870)]
clip("CAPTURE_STAGE_SLOT", look("circle", 16, 16, "#ff00ff", line=None, alpha=0.5))
clip("CAPTURE_STAGE_SHEEP_LAYER", NONE, 1, actions={1: ["stop"]},
     children=[child("CAPTURE_STAGE_SLOT", "sheep_%d" % i, x, y) for i, (x, y) in enumerate(SLOTS)])
clip("CAPTURE_STAGE_RANGE", dict(look("rect", 640, 420, "#000000", line=None), anchor="topLeft"))
clip("CAPTURE_STAGE_DUMMY", NONE)
clip("CAPTURE_STAGE", NONE, 1, actions={1: ["stop"]},
     children=[child("CAPTURE_STAGE_DUMMY", "bgDummy"),
               child("CAPTURE_STAGE_SHEEP_LAYER", "sheepLayer"),
               child("CAPTURE_STAGE_RANGE", "movableRangeShape", 0, 560, alpha=0)])

# The 21 backgrounds: sky by time of day or season, ground and scenery by land kind.
SKY = {"day": "#8fd0f8", "dusk": "#f0a070", "night": "#28306a", "spring": "#ffd6e8", "winter": "#dfe8f0",
       "autumn": "#f4c890", "summer": "#60c8ff", "animal": "#b8e8b0", "flower": "#ffe0f0",
       "gohan": "#f0d8a0", "fish": "#3080d0", "sky": "#c8e8ff"}
GROUND = {"meadow": "#78c050", "mountain": "#a08868", "woods": "#4e8a3a", "seaside": "#f0dca0",
          "island": "#90d070"}
SCENERY = {"meadow": ("ellipse", 180, 60, "#5aa040"), "mountain": ("roundRect", 200, 220, "#7a6a58"),
           "woods": ("ellipse", 110, 200, "#2f6a2a"), "seaside": ("rect", 640, 120, "#3a90d0"),
           "island": ("ellipse", 260, 80, "#ffffff")}
FRONT = {"meadow": ("ellipse", 150, 90, "#4a8a34"), "mountain": ("roundRect", 160, 120, "#6a5a48"),
         "woods": ("ellipse", 140, 200, "#24541f"), "seaside": ("ellipse", 150, 80, "#d8c080")}
BACKGROUNDS = [
    ("Grass", "meadow", "day", "Tranquil Meadow", True),
    ("Rock", "mountain", "day", "Rugged Mountain", True),
    ("Forest", "woods", "day", "Peaceful Woods", True),
    ("Beach", "seaside", "day", "Sunny Seaside", False),
    ("GrassSunset", "meadow", "dusk", "Tranquil Meadow: Dusk", True),
    ("RockSunset", "mountain", "dusk", "Rugged Mountain: Dusk", True),
    ("ForestSunset", "woods", "dusk", "Peaceful Woods: Dusk", True),
    ("BeachSunset", "seaside", "dusk", "Sunny Seaside: Dusk", False),
    ("GrassNight", "meadow", "night", "Tranquil Meadow: Night", True),
    ("RockNight", "mountain", "night", "Rugged Mountain: Night", True),
    ("ForestNight", "woods", "night", "Peaceful Woods: Night", True),
    ("BeachNight", "seaside", "night", "Sunny Seaside: Night", False),
    ("GrassSpring", "meadow", "spring", "Tranquil Meadow: Spring", True),
    ("RockWinter", "mountain", "winter", "Rugged Mountain: Winter", True),
    ("ForestAutumn", "woods", "autumn", "Peaceful Woods: Autumn", True),
    ("BeachSummer", "seaside", "summer", "Sunny Seaside: Summer", True),
    ("ForestAnimal", "woods", "animal", "Chipper Forest", False),
    ("RockFlower", "mountain", "flower", "Orchard Mountain", True),
    ("ForestGohan", "woods", "gohan", "Peckish Autumn", True),
    ("BeachFish", "seaside", "fish", "Eternal Blue", True),
    ("SkyIsland", "island", "sky", "Sky Island", False),
]
for index, (cls, land, time, title, front) in enumerate(BACKGROUNDS, start=1):
    name = "STAGE_BG_" + cls.upper()
    dark = time == "night"
    clip(name + "_SKY", dict(look("rect", 640, 1120, SKY[time], line=None), anchor="topLeft"))
    clip(name + "_GROUND", dict(look("rect", 640, 560, GROUND[land], line=None), anchor="topLeft"))
    shape, w, h, fill = SCENERY[land]
    clip(name + "_SCENERY", look(shape, w, h, fill, line=None))
    clip(name + "_TITLE", look("roundRect", 420, 44, "#000000" if dark else "#ffffff", "%d  %s" % (index, title),
                               line=None, alpha=0.6, size=20, color="#ffffff" if dark else "#304020"))
    parts = [child(name + "_SKY", "sky"), child(name + "_GROUND", "ground", 0, 560)]
    if land == "seaside":
        parts.append(child(name + "_SCENERY", "sea", 320, 520))
    elif land == "island":
        parts += [child(name + "_SCENERY", "cloud1", 140, 1060), child(name + "_SCENERY", "cloud2", 500, 1080)]
    else:
        parts += [child(name + "_SCENERY", "scenery%d" % i, x, y) for i, (x, y) in
                  enumerate([(90, 520), (330, 500), (560, 530)], start=1)]
    parts.append(child(name + "_TITLE", "title", 320, 420))
    parts.append(child("CAPTURE_STAGE_DUMMY", "_sheepLayerDummy"))
    if front:
        shape, w, h, fill = FRONT[land]
        clip(name + "_FRONT", look(shape, w, h, fill, line=None))
        parts += [child(name + "_FRONT", "_frontObjLeft", 20, 1000),
                  child(name + "_FRONT", "_frontObjRight", 620, 1010)]
    clip(name, NONE, 1, actions={1: ["stop"]}, children=parts)


# The capture tools. A cancel effect idles on "init" and ends on "hidden".
clip("CAPTURE_TOOL_CANCEL_EFFECT", look("circle", 90, 90, "#ffffff", "x", line="#a0a0a0", size=30,
                                        color="#a0a0a0"), 10, {"init": 1, "show": 2, "hidden": 10},
     {1: ["stop"], 10: ["stop"]}, frame_looks=resting("x", {2: {"alpha": 0.9}, 6: {"alpha": 0.5}, 10: {"alpha": 0, "caption": ""}}))
clip("CAPTURE_TOOL_SHADE", look("ellipse", 110, 34, "#000000", line=None, alpha=0.3))
clip("CAPTURE_TOOL_AREA_RECT", look("rect", 120, 70, "#ff0000", line=None))
clip("CAPTURE_TOOL_MISS_RECT", look("rect", 280, 150, "#0000ff", line=None))
clip("CAPTURE_TOOL_AREA_ELLIPSE", look("ellipse", 300, 150, "#ff0000", line=None))
clip("CAPTURE_TOOL_MISS_ELLIPSE", look("ellipse", 440, 230, "#0000ff", line=None))
clip("AMI_BODY", look("ellipse", 130, 80, "#e8e0c8", "net", line="#806040", size=14, color="#604020"), 1)
clip("AMI_SURPRISED_EFFECT", look("roundRect", 30, 30, "#ffd040", "!!"), 12, {"init": 1, "show": 2},
     {1: ["stop"], 12: ["gotoAndStop:init"]}, frame_looks=resting("!!", {2: {"alpha": 1}}))
clip("AMI_DIRT_EFFECT", look("ellipse", 90, 30, "#a08060", line=None), 14, {"init": 1, "show": 2},
     {1: ["stop"], 14: ["gotoAndStop:init"]}, frame_looks={1: {"alpha": 0}, 2: {"alpha": 0.8}, 10: {"alpha": 0.3}})
clip("AMI_ESCAPED_SHEEP_GUIDE", NONE, 1, actions={1: ["stop"]},
     children=[child("CAPTURE_STAGE_SLOT", "placeholder")])

SHADE_X, SHADE_Y = -60, 75
GUIDE_X, GUIDE_Y = -59, 42.75
# The escape path: net frame, x, y, rotation, opacity (offsets from the guide's starting place).
ESCAPE_PATH = [(1, 0, 0, 0, 0), (53, -2.01, 0.39, 0, 0), (54, -2.01, 0.28, 0, 1), (72, -0.09, 2.48, 0, 1),
               (74, 0, 0, 0, 1), (78, 0, -67.5, -11, 1), (81, 26.75, -80.68, 4, 1), (83, 50.41, -73.20, 14, 1),
               (88, 97.63, -18.60, 10, 1), (91, 100.48, -22.17, 0, 1), (102, 109.04, -18.80, 0, 1),
               (111, 255.39, -19.60, 0, 1), (118, 384.96, -19.09, 0, 0.15), (122, 459, -18.80, 0, 0)]
guide_keys = [{"frame": f, "x": round(GUIDE_X + x, 4), "y": round(GUIDE_Y + y, 4), "rotation": r, "alpha": a,
               "tween": f > 54} for f, x, y, r, a in ESCAPE_PATH]
# The body falls onto the shade (down), rises (up), tears (break), fades (fadeout) or holds a
# struggling sheep that jumps out (escape).
body_keys = [{"frame": 1, "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "alpha": 1},
             {"frame": 2, "x": 0, "y": -40, "scaleX": 1.2, "scaleY": 1.2},
             {"frame": 16, "x": SHADE_X, "y": SHADE_Y - 20, "scaleX": 1, "scaleY": 1, "tween": True},
             {"frame": 24, "x": SHADE_X, "y": SHADE_Y - 90, "tween": True},
             {"frame": 25, "rotation": 15, "alpha": 0.8},
             {"frame": 40, "rotation": -20, "alpha": 0, "y": SHADE_Y - 60, "tween": True},
             {"frame": 41, "x": SHADE_X, "y": SHADE_Y - 20, "rotation": 0, "alpha": 1},
             {"frame": 53, "alpha": 0, "tween": True},
             {"frame": 54, "alpha": 1},
             {"frame": 74, "rotation": 0},
             {"frame": 80, "y": SHADE_Y - 10, "scaleX": 1.2, "scaleY": 0.6, "alpha": 0.9, "tween": True},
             {"frame": 122, "alpha": 0, "tween": True}]
AMI_LABELS = {"init": 1, "down": 2, "downed": 16, "up": 17, "upped": 24, "break": 25, "broken": 40,
              "fadeout": 41, "hidden": 53, "escape": 54, "escape_run": 75, "escaped": 122}
clip("AMI", NONE, 122, AMI_LABELS, {f: ["stop"] for f in (1, 16, 24, 40, 53, 122)},
     [child("CAPTURE_TOOL_AREA_RECT", "captureAreaMc", SHADE_X, SHADE_Y - 10, alpha=0),
      child("CAPTURE_TOOL_MISS_RECT", "missAreaMc", SHADE_X, SHADE_Y - 20, alpha=0),
      child("CAPTURE_TOOL_SHADE", "shade", SHADE_X, SHADE_Y),
      child("AMI_ESCAPED_SHEEP_GUIDE", "escapedSheepGuide", GUIDE_X, GUIDE_Y, keys=guide_keys),
      child("AMI_BODY", "body", 0, 0, keys=body_keys),
      child("AMI_DIRT_EFFECT", "dirtEffect", SHADE_X, SHADE_Y),
      child("AMI_SURPRISED_EFFECT", "surprisedEffect", SHADE_X + 30, SHADE_Y - 90),
      child("CAPTURE_TOOL_CANCEL_EFFECT", "cancelEffect", SHADE_X, SHADE_Y - 30)])

clip("TOAMI_NET", look("roundRect", 60, 60, "#d8c8a0", "net", line="#806040", size=14, color="#604020"))
clip("TOAMI_THROWING_NET", look("ellipse", 300, 150, "#f0e8d0", "throw", line="#806040", size=16,
                                color="#604020"))
clip("TOAMI_DOTTED_LINE", look("rect", 4, 150, "#ffffff", line=None, alpha=0.8))
TOAMI_LABELS = {"init": 1, "down": 3, "downed": 18, "fadeout": 19, "hidden": 25}
clip("TOAMI", NONE, 25, TOAMI_LABELS,
     {1: ["gotoAndStop:2"], 2: ["stop"], 3: ["hideChild:dottedLine"], 18: ["stop"], 25: ["stop"]},
     [child("CAPTURE_TOOL_AREA_ELLIPSE", "captureAreaMc", alpha=0),
      child("CAPTURE_TOOL_MISS_ELLIPSE", "missAreaMc", alpha=0),
      child("CAPTURE_TOOL_SHADE", "shade", 0, 0, scaleX=2.4, scaleY=2.4),
      child("TOAMI_DOTTED_LINE", "dottedLine", 0, 75),
      child("TOAMI_NET", "net", 0, 150, keys=[{"frame": 3, "y": 150}, {"frame": 10, "y": 0, "alpha": 0,
                                                                       "tween": True}]),
      child("TOAMI_THROWING_NET", "throwingNet", 0, 0, frames=[3, 25],
            keys=[{"frame": 3, "scaleX": 0.2, "scaleY": 0.2, "alpha": 0.3},
                  {"frame": 18, "scaleX": 1, "scaleY": 1, "alpha": 1, "tween": True},
                  {"frame": 25, "alpha": 0, "tween": True}]),
      child("CAPTURE_TOOL_CANCEL_EFFECT", "cancelEffect", 0, 0)])

# The alpaca and its effects.
for effect, fill, text in [("HAPPY", "#ff80b0", "<3"), ("ANGRY", "#e03030", "#"), ("CRY", "#60a0ff", "T_T")]:
    clip("VERADI_%s_EFFECT" % effect, look("circle", 34, 34, fill, text, line=None, size=12), 20,
         {"init": 1, "start": 2, "finished": 20}, {1: ["stop"], 20: ["stop"]},
         frame_looks=resting(text, {2: {"alpha": 1}, 16: {"alpha": 0.5}, 20: {"alpha": 0, "caption": ""}}))
clip("VERADI_LEVEL_ICON", look("roundRect", 70, 24, "#ffe060", "Lv", size=12, color="#604000"), 8,
     {"init": 1, "show": 2}, {1: ["stop"], 8: ["stop"]}, frame_looks=resting("Lv", {2: {"alpha": 0.5}, 4: {"alpha": 1}}))
clip("VERADI_BODY", look("roundRect", 90, 110, "#f4ead8", "alpaca", line="#806040", size=14, color="#604020"))
clip("VERADI", NONE, 1, actions={1: ["stop"]},
     children=[child("VERADI_BODY", "body"),
               child("VERADI_LEVEL_ICON", "captureLevelIcon", 0, -80),
               child("VERADI_HAPPY_EFFECT", "happyEffect", 40, -60),
               child("VERADI_ANGRY_EFFECT", "angryEffect", -40, -60),
               child("VERADI_CRY_EFFECT", "cryEffect1", -20, -20),
               child("VERADI_CRY_EFFECT", "cryEffect2", 20, -20)])

with open(os.path.join(ROOT, "assets/art/capture.json"), "w", encoding="utf-8") as f:
    json.dump({"symbols": symbols}, f, indent=1, sort_keys=True, ensure_ascii=False)
    f.write("\n")
