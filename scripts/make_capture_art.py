#!/usr/bin/env python3
"""Writes assets/art/capture.json: the placeholder art of the capture stage, its 21 backgrounds, the
standalone sheep's effects and icons, the two nets and the alpaca. Run it after changing this file
(or the ranks of textfile/SheepInfo.csv) and check the output in."""
import csv
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_symbols  # noqa: E402
from art_symbols import clip_entry  # noqa: E402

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
    symbols[name] = clip_entry(lk, frames, labels, actions, children, frame_looks)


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
# Frame 1 is a sure catch, frame 5 a sheep the net never holds.
LEVEL_LOOKS = [("#40b040", "OK"), ("#a0c040", "7/10"), ("#f0a020", "4/10"), ("#e06030", "1/10"),
               ("#9a9a9a", "x")]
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


def text(name, x, y, w, h, size, color="#ffffff", align="center", value=""):
    return {"text": {"width": w, "height": h, "size": size, "color": color, "align": align, "value": value},
            "name": name, "x": x, "y": y}


def top_left(lk):
    return dict(lk, anchor="topLeft")


# The capture header: money, level gauge, name plate, count board, sheep-list and back buttons.
clip("CAPTURE_HEADER_BAR", top_left(look("rect", 640, 150, "#5a3a20", line=None, alpha=0.85)))
clip("CAPTURE_HEADER_MONEY_MC", NONE, 1, actions={1: ["stop"]},
     children=[text("moneyText", 0, -16, 200, 32, 26, "#ffffff", "left")])
clip("CAPTURE_HEADER_MONEY", look("roundRect", 230, 44, "#3a2410", line="#e6a040"), 1, actions={1: ["stop"]},
     children=[child("CAPTURE_HEADER_MONEY_MC", "mc")])
clip("CAPTURE_HEADER_EXP_BAR", top_left(look("rect", 240, 18, "#60d060", line=None)))
clip("CAPTURE_HEADER_EXP_MASK", top_left(look("rect", 240, 18, "#ffffff", line=None)))
clip("CAPTURE_HEADER_EXP_FRAME", top_left(look("rect", 244, 22, "#202020", line="#e6a040")))
clip("CAPTURE_HEADER_MAX_GAUGE", top_left(look("rect", 240, 18, "#ffc020", "MAX", line=None, size=14,
                                               color="#603000")))
clip("CAPTURE_HEADER_LEVEL_GAUGE", NONE, 1, actions={1: ["stop"]},
     children=[{"text": {"width": 60, "height": 30, "size": 24, "color": "#ffffff", "align": "center",
                         "value": "1"}, "name": "level", "x": -10, "y": -16},
               child("CAPTURE_HEADER_EXP_FRAME", "frame", 58, -11),
               child("CAPTURE_HEADER_EXP_BAR", "expGauge", 60, -9),
               child("CAPTURE_HEADER_EXP_MASK", "gaugeMask", 60, -9),
               child("CAPTURE_HEADER_MAX_GAUGE", "levelMaxGauge", 60, -9)])
clip("CAPTURE_HEADER_NAME_PLATE", look("roundRect", 400, 50, "#fff4d8", line="#a07040"), 1, actions={1: ["stop"]},
     children=[text("noText", -195, -14, 40, 28, 20, "#603000"),
               text("stageNameText", -150, -14, 230, 28, 18, "#603000"),
               text("levelText", 110, -14, 80, 28, 18, "#333333")])
# The label ("sheep" or "caught") on top, the count under it.
clip("CAPTURE_HEADER_COUNT_FACE", look("roundRect", 120, 60, "#fff8e8", line="#a07040"), 2,
     {"current": 1, "remaining": 2}, {1: ["stop"], 2: ["stop"]},
     children=[dict(text("label", -55, -29, 110, 18, 12, "#a07040", value="sheep"), frames=[1, 1]),
               dict(text("label", -55, -29, 110, 18, 12, "#a07040", value="caught"), frames=[2, 2]),
               text("countText", -55, -11, 110, 30, 22, "#603000")])
clip("CAPTURE_HEADER_COUNT_BOARD", NONE, 31, {"show": 2, "showed": 14, "shake": 15},
     {1: ["hideChild:mc", "stop"], 2: ["showChild:mc"], 14: ["stop"], 15: ["showChild:mc"],
      30: ["gotoAndStop:showed"], 31: ["hideChild:mc", "stop"]},
     [child("CAPTURE_HEADER_COUNT_FACE", "mc", keys=[{"frame": 2, "scaleX": 0.3, "scaleY": 0.3},
                                                   {"frame": 14, "scaleX": 1, "scaleY": 1, "tween": True},
                                                   {"frame": 15, "rotation": 8},
                                                   {"frame": 22, "rotation": -8, "tween": True},
                                                   {"frame": 30, "rotation": 0, "tween": True}])])


def shown_button(name, face):
    """A button resting on "hidden" (frame 1, out of sight) that runs "show" to "showed" and "hide" back."""
    clip(name, NONE, 14, {"hidden": 1, "hide": 2, "show": 8, "showed": 14},
         {1: ["stop"], 7: ["gotoAndStop:hidden"], 14: ["stop"]},
         [child(face, "mc", keys=[{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 1},
                                  {"frame": 7, "alpha": 0, "tween": True}, {"frame": 8, "alpha": 0},
                                  {"frame": 14, "alpha": 1, "tween": True}])])


clip("CAPTURE_HEADER_BACK_FACE", look("roundRect", 100, 50, "#4080c0", "back", line="#204060", size=18), 2,
     {"back": 1, "finish": 2}, {1: ["stop"], 2: ["stop"]},
     frame_looks={2: {"fill": "#e06030", "caption": "finish"}})
shown_button("CAPTURE_HEADER_BACK_BUTTON", "CAPTURE_HEADER_BACK_FACE")
clip("CAPTURE_HEADER_LIST_FACE", look("roundRect", 100, 50, "#60a040", "list", line="#305020", size=18))
shown_button("CAPTURE_HEADER_LIST_BUTTON", "CAPTURE_HEADER_LIST_FACE")
clip("CaptureHeader", NONE, 1, actions={1: ["stop"]},
     children=[child("CAPTURE_HEADER_BAR", "bar"),
               child("CAPTURE_HEADER_MONEY", "money", 500, 40),
               child("CAPTURE_HEADER_LEVEL_GAUGE", "levelGauge", 40, 105),
               child("CAPTURE_HEADER_COUNT_BOARD", "countBoard", 560, 105),
               child("CAPTURE_HEADER_NAME_PLATE", "namePlate", 290, 190),
               child("CAPTURE_HEADER_LIST_BUTTON", "sheepListButton", 60, 260),
               child("CAPTURE_HEADER_BACK_BUTTON", "backButton", 580, 260)])

# The capture footer and its tool icon.
clip("FOOTER_ITEM_TEXT_HOLDER", NONE, 1, actions={1: ["stop"]}, children=[text("text", -40, -12, 80, 24, 18)])
clip("FOOTER_ITEM_STOCK", look("circle", 40, 40, "#d04040", line="#ffffff"), 1, actions={1: ["stop"]},
     children=[text("text", -20, -12, 40, 24, 18)])
clip("FOOTER_ITEM_TIMER", look("roundRect", 90, 28, "#303030", line=None), 1, actions={1: ["stop"]},
     children=[text("text", -45, -12, 90, 24, 18)])
clip("FOOTER_ITEM_LABEL", look("roundRect", 110, 26, "#606060", "no nets", line=None, size=13))
clip("FOOTER_ITEM_CANNOT_LABEL", look("roundRect", 110, 26, "#802020", "can't use", line=None, size=13))
clip("FOOTER_CHARGE_FACE", look("roundRect", 120, 40, "#40a0e0", "refill", line="#205070", size=16), 2,
     {"ami": 1, "toami": 2}, {1: ["stop"], 2: ["stop"]},
     frame_looks={2: {"fill": "#e0a020", "caption": "video +3"}})
shown_button("FOOTER_CHARGE_BUTTON", "FOOTER_CHARGE_FACE")
ITEM_LOOKS = {1: {"fill": "#b0a080", "caption": "net 0"}, 2: {"fill": "#a09060", "caption": "throw 0"},
              3: {"fill": "#c0b080", "caption": "charging"}, 30: {"fill": "#f0e0b0", "caption": "net"},
              31: {"fill": "#f0d090", "caption": "throw"}, 32: {"fill": "#f8f0c0", "caption": "net ∞"}}
clip("FooterItem", look("roundRect", 150, 130, "#f0e0b0", "net", line="#806040", size=20, color="#604020"), 48,
     {"ami_empty": 1, "toami_empty": 2, "ami_charge": 3, "ami_charged": 30, "toami_charged": 31,
      "ami_infinity": 32}, {f: ["stop"] for f in (1, 2, 30, 31, 32, 48)}, frame_looks=ITEM_LOOKS,
     children=[child("FOOTER_ITEM_STOCK", "stockIcon", 60, -50),
               child("FOOTER_ITEM_TIMER", "chargeTimer", 0, 40),
               child("FOOTER_ITEM_LABEL", "notStockLabel", 0, 40),
               child("FOOTER_ITEM_CANNOT_LABEL", "canNotUseLabel", 0, 10),
               child("FOOTER_CHARGE_BUTTON", "chargeButton", 0, 90)])
clip("FOOTER_ARROW", look("roundRect", 50, 80, "#806040", "<", line=None, size=28), 6, {"init": 1, "push": 2},
     {1: ["stop"], 6: ["gotoAndStop:init"]}, frame_looks={2: {"fill": "#a08060"}, 6: {"fill": "#806040"}})
clip("FOOTER_ARROW_RIGHT", look("roundRect", 50, 80, "#806040", ">", line=None, size=28), 6, {"init": 1, "push": 2},
     {1: ["stop"], 6: ["gotoAndStop:init"]}, frame_looks={2: {"fill": "#a08060"}, 6: {"fill": "#806040"}})
clip("FOOTER_TAP_LAYER", look("rect", 80, 110, "#000000", line=None))
clip("FOOTER_ITEM_TAP_LAYER", look("rect", 160, 140, "#000000", line=None))
MODE_LOOKS = {1: {"fill": "#707070", "caption": "info: off"}, 2: {"fill": "#4060c0", "caption": "info: rank"},
              3: {"fill": "#e6630f", "caption": "info: sales"}, 4: {"fill": "#40a040", "caption": "info: level"}}
clip("FOOTER_SHOW_RANK_BUTTON", look("roundRect", 130, 50, "#707070", "info: off", line=None, size=15), 4,
     {"off": 1, "on_rank": 2, "on_sales": 3, "on_level": 4}, {f: ["stop"] for f in range(1, 5)},
     frame_looks=MODE_LOOKS)
clip("FOOTER_HELP_BUTTON", look("circle", 44, 44, "#6080a0", "?", line=None, size=20))
clip("FOOTER_LIST_BUTTON", look("circle", 44, 44, "#6080a0", "=", line=None, size=20))
clip("FOOTER_BAR", top_left(look("rect", 640, 190, "#5a3a20", line=None, alpha=0.85)))
clip("scenes.CaptureGame.Footer", NONE, 1, actions={1: ["stop"]},
     children=[child("FOOTER_BAR", "bar", 0, -190),
               child("FooterItem", "itemIcon", 320, -100),
               child("FOOTER_ARROW", "leftButton", 200, -100),
               child("FOOTER_ARROW_RIGHT", "rightButton", 440, -100),
               child("FOOTER_TAP_LAYER", "leftButtonTapLayer", 200, -100, alpha=0),
               child("FOOTER_TAP_LAYER", "rightButtonTapLayer", 440, -100, alpha=0),
               child("FOOTER_ITEM_TAP_LAYER", "itemTapLayer", 320, -100, alpha=0),
               child("FOOTER_SHOW_RANK_BUTTON", "showRankButton", 560, -120),
               child("FOOTER_HELP_BUTTON", "helpButton", 60, -140),
               child("FOOTER_LIST_BUTTON", "listButton", 60, -70)])

# The net-recharge mini-game: a panel with a scrolling landscape, the alpaca's wagon, the charge timer
# and gauge, the close and video buttons and a see-through tap area.
def one_shot(name, lk, frames, start_label="show", rest_label="init"):
    clip(name, lk, frames, {rest_label: 1, start_label: 2}, {1: ["stop"], frames: ["gotoAndStop:" + rest_label]},
         frame_looks=resting(lk.get("caption"), {2: {"alpha": 1}}))


clip("AMI_CHARGE_HILL", look("ellipse", 220, 90, "#5aa040", line=None))
clip("AMI_CHARGE_LANDSCAPE", top_left(look("rect", 1800, 260, "#a8dcf8", line=None)), 1, actions={1: ["stop"]},
     children=[child("AMI_CHARGE_HILL", "hill%d" % i, 150 + 300 * i, 230) for i in range(6)])
clip("AMI_CHARGE_WINDOW", top_left(look("rect", 520, 260, "#ffffff", line=None)))
clip("AMI_CHARGE_TIRE", look("circle", 34, 34, "#404040", line="#202020"), 1, actions={1: ["stop"]},
     children=[child("AMI_CHARGE_SPOKE", "spoke")])
clip("AMI_CHARGE_SPOKE", look("rect", 30, 4, "#c0c0c0", line=None))
clip("AMI_CHARGE_WOOL", look("ellipse", 70, 44, "#ffffff", line="#c0c0c0"))
clip("AMI_CHARGE_FLYING_WOOL", look("ellipse", 70, 44, "#ffffff", line="#c0c0c0"), 20, {"init": 1, "start": 2},
     {1: ["stop"], 20: ["stop"]})
one_shot("AMI_CHARGE_SWEAT", look("circle", 14, 14, "#80c0ff", "'", line=None, size=10), 12)
one_shot("AMI_CHARGE_WIND", look("rect", 120, 6, "#ffffff", line=None, alpha=0.8), 10)
one_shot("AMI_CHARGE_CRY", look("circle", 30, 30, "#ffffff", "meh", line="#a0a0a0", size=10, color="#606060"), 20)
clip("AMI_CHARGE_VERADI", look("roundRect", 100, 80, "#f4ead8", "alpaca", line="#806040", size=14, color="#604020"),
     20, {"walk": 1, "run": 11}, {10: ["gotoAndPlay:walk"], 20: ["gotoAndPlay:run"]},
     frame_looks={1: {"caption": "walk"}, 11: {"fill": "#ffe0c0", "caption": "run!"}},
     children=[child("AMI_CHARGE_WOOL", "wool", -10, -50),
               child("AMI_CHARGE_FLYING_WOOL", "flyingWool", -10, -50,
                     keys=[{"frame": 1, "y": -50}, {"frame": 20, "y": -160, "rotation": 90, "tween": True}]),
               child("AMI_CHARGE_SWEAT", "sweat", 40, -40),
               child("AMI_CHARGE_TIRE", "frontTire", 35, 45),
               child("AMI_CHARGE_TIRE", "rearTire", -35, 45)])
clip("AMI_CHARGE_CART", look("rect", 120, 60, "#a06030", "wagon", line="#603010", size=14))
clip("AMI_CHARGE_WAGON", NONE, 1, actions={1: ["stop"]},
     children=[child("AMI_CHARGE_WIND", "windEffect", -150, -20),
               child("AMI_CHARGE_CART", "cart", -120, 10),
               child("AMI_CHARGE_VERADI", "veradi", 40, 0),
               child("AMI_CHARGE_CRY", "cryEffect1", 70, -70),
               child("AMI_CHARGE_CRY", "cryEffect2", 10, -70)])
clip("AMI_CHARGE_GAUGE_BAR", top_left(look("rect", 400, 20, "#40b0f0", line=None)))
clip("AMI_CHARGE_GAUGE_MASK", top_left(look("rect", 400, 20, "#ffffff", line=None)))
clip("AMI_CHARGE_GAUGE_FRAME", top_left(look("rect", 404, 24, "#203040", line="#ffffff")))
clip("AMI_CHARGE_GAUGE", NONE, 1, actions={1: ["stop"]},
     children=[child("AMI_CHARGE_GAUGE_FRAME", "frame", -2, -2), child("AMI_CHARGE_GAUGE_BAR", "bar"),
               child("AMI_CHARGE_GAUGE_MASK", "maskLayer")])
clip("AMI_CHARGE_CLOSE", look("roundRect", 160, 56, "#808080", "close", line="#404040", size=20))
clip("AMI_CHARGE_REWARD", look("roundRect", 220, 56, "#e0a020", "video: 10 nets", line="#806010", size=18))
clip("AMI_CHARGE_TAP_LAYER", look("rect", 520, 260, "#000000", line=None))
clip("AMI_CHARGE_BODY", look("roundRect", 580, 600, "#fff4d8", line="#a07040"), 18,
     {"init": 1, "open": 2, "opened": 10, "close": 11, "closed": 18}, {1: ["stop"], 10: ["stop"], 18: ["stop"]},
     children=[child("AMI_CHARGE_LANDSCAPE", "background1", -260, -230),
               child("AMI_CHARGE_LANDSCAPE", "background2", -2059, -230),
               child("AMI_CHARGE_WINDOW", "landscapeWindow1", -260, -230),
               child("AMI_CHARGE_WINDOW", "landscapeWindow2", -260, -230),
               child("AMI_CHARGE_WAGON", "veradiWagon", 0, -30),
               text("remainingTimer", -120, 60, 240, 44, 34, "#603000"),
               child("AMI_CHARGE_GAUGE", "gauge", -200, 120),
               child("AMI_CHARGE_TAP_LAYER", "tapLayer", 0, -100, alpha=0),
               child("AMI_CHARGE_CLOSE", "closeButton", -140, 220),
               child("AMI_CHARGE_REWARD", "rewardButton", 120, 220)])
clip("AmiChargeGame", NONE, 19, {"init": 2, "show": 3, "showed": 10, "hide": 11, "hidden": 19},
     {1: ["gotoAndStop:2"], 2: ["stop"], 10: ["stop"], 19: ["stop"]},
     [child("AMI_CHARGE_BODY", "body", keys=[{"frame": 1, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6},
                                            {"frame": 3, "alpha": 0.2},
                                            {"frame": 10, "alpha": 1, "scaleX": 1, "scaleY": 1, "tween": True},
                                            {"frame": 19, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6,
                                             "tween": True}])])

# The level-up and new-kind popups.
def popup_button(name, caption, fill):
    clip(name, look("roundRect", 170, 56, fill, caption, line="#404040", size=20), 6, {"init": 1, "show": 2},
         {1: ["stop"], 6: ["stop"]}, frame_looks=resting(caption, {2: {"alpha": 0.4}, 6: {"alpha": 1}}))


clip("CAPTURE_POP_GUARD", top_left(look("rect", 640, 1120, "#000000", line=None, alpha=0.4)))
clip("LEVEL_UP_LEVEL", look("circle", 150, 150, "#ffd040", "Lv 1", line="#a06000", size=40, color="#603000"), 100,
     actions={i: ["stop"] for i in range(1, 101)},
     frame_looks={i: {"caption": "Lv %d" % i} for i in range(1, 101)})
popup_button("LEVEL_UP_CLOSE", "OK", "#60a040")
# The title stands above the level disc, not behind it.
clip("LEVEL_UP_MC", look("roundRect", 460, 380, "#fff4d8", line="#a07040"),
     15, {"init": 1, "show": 2, "showed": 15}, {1: ["stop"], 15: ["stop"]},
     children=[text("titleText", -200, -160, 400, 44, 30, "#e06030", value="LEVEL UP!"),
               child("LEVEL_UP_LEVEL", "level", 0, 40,
                     keys=[{"frame": 1, "scaleX": 0.2, "scaleY": 0.2}, {"frame": 2, "scaleX": 0.2, "scaleY": 0.2},
                           {"frame": 15, "scaleX": 1, "scaleY": 1, "tween": True}]),
               child("LEVEL_UP_CLOSE", "closeButton", 0, 150)])
clip("LevelUpPop", NONE, 24, {"init": 2, "show": 3, "hide": 21, "hidden": 24},
     {1: ["gotoAndStop:2"], 2: ["stop"], 20: ["stop"], 24: ["stop"]},
     [child("CAPTURE_POP_GUARD", "tapGuardLayer", -320, -490, alpha=0),
      child("LEVEL_UP_MC", "mc", keys=[{"frame": 1, "alpha": 0, "scaleX": 0.5, "scaleY": 0.5},
                                      {"frame": 3, "alpha": 0.2},
                                      {"frame": 12, "alpha": 1, "scaleX": 1.1, "scaleY": 1.1, "tween": True},
                                      {"frame": 20, "scaleX": 1, "scaleY": 1, "tween": True},
                                      {"frame": 24, "alpha": 0, "scaleX": 0.5, "scaleY": 0.5, "tween": True}])])

varieties = []
for row in rows:
    if row and row[5] not in varieties:
        varieties.append(row[5])
icon_look, icon_frame_looks = art_symbols.sheep_picture_looks(
    150, varieties, art_symbols.sheep_picture_numbers(os.path.join(ROOT, "assets", "textfile", "SheepInfo.csv")))
clip("NEW_SHEEP_ICON", icon_look, len(varieties), {v: i + 1 for i, v in enumerate(varieties)},
     {i + 1: ["stop"] for i in range(len(varieties))}, frame_looks=icon_frame_looks)
clip("NEW_SHEEP_RANK_PLATE", look("roundRect", 90, 36, "#4060c0", line=None), 1, actions={1: ["stop"]},
     children=[child("SHEEP_RANK_ICON_ARROW", "rankIcon")])
clip("NEW_SHEEP_PRICE", NONE, 1, actions={1: ["stop"]}, children=[text("priceText", 0, -14, 200, 30, 24, "#603000",
                                                                          "left")])
popup_button("NEW_SHEEP_SHARE", "share", "#4090e0")
popup_button("NEW_SHEEP_CLOSE", "close", "#808080")
clip("NEW_SHEEP_MC", look("roundRect", 520, 640, "#fff4d8", line="#a07040"), 20, {"init": 1, "show": 2},
     {1: ["stop"], 20: ["stop"]},
     children=[{"text": {"width": 400, "height": 44, "size": 32, "color": "#e06030", "align": "center",
                         "value": "NEW SHEEP!"}, "name": "title", "x": -200, "y": -300},
               child("NEW_SHEEP_RANK_PLATE", "rankPlate", -170, -220),
               child("NEW_SHEEP_ICON", "sheepIcon", 0, -120,
                     keys=[{"frame": 1, "scaleX": 0.3, "scaleY": 0.3}, {"frame": 2, "scaleX": 0.3, "scaleY": 0.3},
                           {"frame": 12, "scaleX": 1, "scaleY": 1, "tween": True}]),
               text("nameText", -220, -30, 440, 36, 26, "#603000"),
               {"text": {"width": 440, "height": 110, "size": 18, "color": "#604020", "align": "center",
                         "multiline": True, "value": ""}, "name": "descriptionText", "x": -220, "y": 15},
               child("NEW_SHEEP_PRICE", "price", 0, 150),
               child("NEW_SHEEP_SHARE", "shareButton", -120, 250),
               child("NEW_SHEEP_CLOSE", "closeButton", 120, 250)])
clip("scenes.CaptureGame.NewSheepPop", NONE, 17, {"init": 2, "show": 3},
     {1: ["gotoAndStop:2"], 2: ["stop"], 17: ["stop"]},
     [child("CAPTURE_POP_GUARD", "dummy", -320, -560),
      child("NEW_SHEEP_MC", "mc", keys=[{"frame": 1, "alpha": 0}, {"frame": 3, "alpha": 0.3},
                                       {"frame": 17, "alpha": 1, "tween": True}])])

# The result popup and the captured list.
popup_button("RESULT_DETAIL", "detail", "#4090e0")
popup_button("RESULT_GO_STAGE_SELECT", "areas", "#60a040")
popup_button("RESULT_GO_MAIN_GAME", "farm", "#e0a020")
clip("RESULT_LABEL", look("roundRect", 360, 40, "#f0e0c0", "no sheep this time", line=None, size=18,
                          color="#806040"))
clip("RESULT_COIN_LABEL", look("roundRect", 360, 40, "#f0e0c0", "no coins this time", line=None, size=18,
                               color="#806040"))
clip("RESULT_UNIT", look("none", 80, 30, "#000000", "sheep", line=None, size=18, color="#603000"))
clip("RESULT_COIN_ICON", look("circle", 36, 36, "#ffc000", "$", line="#a07000", size=18, color="#806000"))
clip("RESULT_FRAME", top_left(look("roundRect", 440, 300, "#fffaf0", line="#c0a080")), 2,
     actions={1: ["stop"], 2: ["stop"]}, frame_looks={2: {"height": 160}})
clip("RESULT_BEFORE_AFTER", look("none", 400, 40, "#000000", "→", line=None, size=24, color="#603000"), 1,
     actions={1: ["stop"]},
     children=[text("beforeText", -200, -16, 180, 32, 22, "#603000", "right"),
               text("afterText", 20, -16, 180, 32, 22, "#e06030", "left")])
clip("RESULT_INFO", NONE, 1, actions={1: ["stop"]},
     children=[child("RESULT_FRAME", "frame", -220, -200),
               child("RESULT_LABEL", "notCapturedMc", 0, -150),
               text("sheepCountText", -120, -180, 160, 50, 40, "#603000", "right"),
               child("RESULT_UNIT", "sheepCountUnit", 90, -155),
               child("RESULT_BEFORE_AFTER", "beforeAfterMc", 0, -80),
               child("RESULT_COIN_LABEL", "notCapturedCoinBonusMc", 0, 0),
               child("RESULT_COIN_ICON", "coinIcon", -90, 0),
               text("coinText", -60, -16, 200, 32, 24, "#806000", "left")])
clip("RESULT_RECTANGLE", look("rect", 600, 500, "#000000", line=None))
clip("RESULT_PANEL", look("roundRect", 520, 900, "#fff4d8", "RESULT", line="#a07040", size=30, color="#e06030"))
clip("scenes.CaptureGame.ResultPop", NONE, 51, {"init": 1, "show": 3},
     {1: ["stop"], 2: ["stop"], 26: ["childGotoAndPlay:detailButton:show"],
      30: ["childGotoAndPlay:goStageSelectButton:show", "childGotoAndPlay:goMainGameButton:show"], 51: ["stop"]},
     [child("CAPTURE_POP_GUARD", "dummy", -320, -560),
      child("RESULT_PANEL", "panel", 0, -20),
      child("RESULT_INFO", "infoMc", 0, -150, keys=[{"frame": 1, "alpha": 0}, {"frame": 3, "alpha": 0},
                                                   {"frame": 20, "alpha": 1, "tween": True}]),
      child("RESULT_DETAIL", "detailButton", 0, 150),
      child("RESULT_GO_STAGE_SELECT", "goStageSelectButton", -120, 380,
            keys=[{"frame": 1, "alpha": 0}, {"frame": 30, "alpha": 0}, {"frame": 51, "alpha": 1, "tween": True}]),
      child("RESULT_GO_MAIN_GAME", "goMainGameButton", 120, 380,
            keys=[{"frame": 1, "alpha": 0}, {"frame": 30, "alpha": 0}, {"frame": 51, "alpha": 1, "tween": True}]),
      child("RESULT_RECTANGLE", "rectangle600", 0, 680, alpha=0)])

clip("LIST_ROW", top_left(look("roundRect", 480, 140, "#fffaf0", line="#c0a080")), 1, actions={1: ["stop"]},
     children=[child("SHEEP_RANK_ICON_ARROW", "rankIcon", 40, 30),
               child("NEW_SHEEP_ICON", "sheepIcon", 90, 80, scaleX=0.6, scaleY=0.6),
               child("NEW_ICON", "newIcon", 40, 120),
               text("nameText", 170, 20, 300, 34, 22, "#603000", "left"),
               text("priceText", 170, 70, 200, 30, 20, "#603000", "left"),
               text("countText", 380, 70, 90, 40, 30, "#e06030", "right")])
symbols["scenes.CaptureGame.CapturedListPop.ListContent"] = symbols.pop("LIST_ROW")
clip("LIST_BACK", top_left(look("rect", 480, 740, "#f4e8d0", line=None)))
clip("LIST_MASK", top_left(look("rect", 480, 740, "#ffffff", line=None)))
clip("LIST_CONTENTS", NONE, 1, actions={1: ["stop"]},
     children=[child("LIST_BACK", "scrollBack")] +
              [child("scenes.CaptureGame.CapturedListPop.ListContent", "icon%d" % i, 0, 150 * (i - 1))
               for i in range(1, 7)])
clip("scenes.CaptureGame.CapturedListPop.ScrollContainer", NONE, 1, actions={1: ["stop"]},
     children=[child("LIST_CONTENTS", "contentsContainer"), child("LIST_MASK", "scrollMask")])
clip("LIST_CLOSE", look("roundRect", 170, 56, "#808080", "close", line="#404040", size=20))
clip("LIST_PANEL", look("roundRect", 540, 960, "#fff4d8", line="#a07040"))
clip("CapturedListPop", NONE, 1, actions={1: ["stop"]},
     children=[child("CAPTURE_POP_GUARD", "dummy", -320, -560),
               child("LIST_PANEL", "panel"),
               child("CAPTURE_STAGE_DUMMY", "scrollContainer", -240, -430),
               child("LIST_CLOSE", "closeButton", 0, 400)])

# The capture scene: the stage, the alpaca with its tap area, header and footer (placed, replaced by
# their classes), the refill and wool effects, the tool layer and the see-through drag and cancel areas.
clip("CAPTURE_SCENE_PLACE", NONE)
clip("CAPTURE_SCENE_FULL", top_left(look("rect", 640, 1120, "#000000", line=None)))
clip("CAPTURE_SCENE_CANCEL_AREA", look("rect", 640, 130, "#000000", line=None))
clip("CAPTURE_SCENE_VERADI_AREA", look("rect", 130, 150, "#000000", line=None))
clip("CAPTURE_SCENE_TOOL_LAYER", NONE, 1, actions={1: ["stop"]},
     children=[child("CAPTURE_SCENE_FULL", "shape", alpha=0)])
clip("CAPTURE_SCENE_HINT", look("roundRect", 300, 26, "#fff4d8", "drag a net onto a sheep", line=None, size=13,
                                color="#806040"))
clip("AMI_CHARGE_EFFECT", look("circle", 170, 170, "#80d0ff", "nets back!", line=None, size=18, color="#204060"),
     20, {"init": 1, "start": 2}, {1: ["stop"], 20: ["gotoAndStop:init"]},
     frame_looks=resting("nets back!", {2: {"alpha": 0.9}, 14: {"alpha": 0.6}, 20: {"alpha": 0}}))
shown_effect("CAPTURE_WOOL_EFFECT", "ellipse", 60, 40, "#ffffff", "+1", 16, False)
clip("COIN_ICON", look("circle", 40, 40, "#ffc000", "$", line="#a07000", size=20, color="#806000"), 1,
     {"sheepCoin": 1}, {1: ["stop"]})
clip("BONUS_COIN", NONE, 8, {"init": 1, "show": 2}, {1: ["stop"], 8: ["stop"]},
     [child("COIN_ICON", "coinIcon", keys=[{"frame": 2, "scaleX": 0.4, "scaleY": 0.4},
                                           {"frame": 8, "scaleX": 1, "scaleY": 1, "tween": True}])])
clip("CaptureGameScene", NONE, 1, actions={1: ["stop"]},
     children=[child("CAPTURE_SCENE_PLACE", "stageLayer"),
               child("CAPTURE_SCENE_PLACE", "veradi", 560, 880),
               child("CAPTURE_SCENE_VERADI_AREA", "veradiCaptureArea", 560, 870, alpha=0),
               child("CAPTURE_SCENE_PLACE", "header"),
               child("CAPTURE_SCENE_PLACE", "footer", 0, 1120),
               child("CAPTURE_SCENE_HINT", "canNotCaptureLabel", 320, 918),
               child("AMI_CHARGE_EFFECT", "amiChargeEffect", 320, 1020)] +
              [child("CAPTURE_WOOL_EFFECT", "woolEffect_%d" % i, 470 + 40 * i, 150 + 12 * (i % 2))
               for i in range(5)] +
              [child("CAPTURE_SCENE_TOOL_LAYER", "toolLayer"),
               child("CAPTURE_SCENE_CANCEL_AREA", "amiCancelLayer", 320, 1055, alpha=0),
               child("CAPTURE_SCENE_FULL", "dragLayer", alpha=0),
               child("CAPTURE_SCENE_PLACE", "popLayer")])

with open(os.path.join(ROOT, "assets/art/capture.json"), "w", encoding="utf-8") as f:
    json.dump({"symbols": symbols}, f, indent=1, sort_keys=True, ensure_ascii=False)
    f.write("\n")
