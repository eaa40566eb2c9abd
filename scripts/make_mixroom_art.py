#!/usr/bin/env python3
"""Writes assets/art/mixroom.json: the placeholder art of the mix room, its rank meter, sheep ball,
result popup, the new-sheep popup and the mix share picture. Variety and rank labels
come from assets/textfile/SheepInfo.csv. Run it after changing this file and check the output in."""
import csv
import json
import math
import os

import art_symbols

ROOT = os.path.join(os.path.dirname(__file__), "..")
COLORS = {"yellow": "#f5e070", "white": "#fafafa", "black": "#3a3a3a", "brown": "#9a6a40", "gray": "#a0a0a0",
          "pink": "#f4a0b8", "blue": "#80b0e8", "green": "#90c878", "purple": "#b090d8", "red": "#e07060",
          "orange": "#f0a050", "gold": "#e8c040", "rainbow": "#e890e0"}

with open(os.path.join(ROOT, "assets", "textfile", "SheepInfo.csv"), encoding="utf-8") as f:
    rows = [r for r in csv.reader(f)][2:]
PICTURE_NUMBERS = art_symbols.sheep_picture_numbers(os.path.join(ROOT, "assets", "textfile", "SheepInfo.csv"))
KINDS = [{"rank": r[0], "no": int(r[1]), "variety": r[5], "color": r[8]} for r in rows]
VARIETIES = []
for k in KINDS:
    if k["variety"] not in [v["variety"] for v in VARIETIES]:
        VARIETIES.append(k)
RANKS = []
for k in KINDS:
    if k["no"] > 0 and k["rank"] not in RANKS:
        RANKS.append(k["rank"])

symbols = {}


def look(shape, w, h, fill, caption=None, size=14, anchor=None, line="#5a4a3a", color="#ffffff"):
    return art_symbols.look(shape, w, h, fill, caption, size, color, line, anchor)


def clip(name, lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    entry = {"kind": "clip", "look": lk, "frames": frames}
    if labels:
        entry["labels"] = labels
    entry["actions"] = {str(k): v for k, v in sorted((actions or {1: ["stop"]}).items())}
    if children:
        entry["children"] = children
    if frame_looks:
        entry["frameLooks"] = {str(k): v for k, v in sorted(frame_looks.items())}
    symbols[name] = entry


def child(symbol, name, x=0, y=0, frames=None, keys=None, alpha=None):
    out = {"symbol": symbol, "name": name, "x": x, "y": y}
    if frames:
        out["frames"] = frames
    if keys:
        out["keys"] = keys
    if alpha is not None:
        out["alpha"] = alpha
    return out


def text(name, x, y, w, h, size, color="#ffffff", value="", align="center", multiline=False):
    return {"text": {"width": w, "height": h, "size": size, "color": color, "align": align,
                     "multiline": multiline, "value": value}, "name": name, "x": x, "y": y}


def none():
    return look("none", 1, 1, "#000000", line=None)


def labelled(name, w, h, shape, entries, dark_text=True):
    """One frame per label, the label as caption in the kind's colour."""
    labels = {e["label"]: i + 1 for i, e in enumerate(entries)}
    first = entries[0]
    looks = {i + 1: {"caption": e["label"], "fill": e["fill"]} for i, e in enumerate(entries)}
    clip(name, look(shape, w, h, first["fill"], first["label"], 12, color="#403020" if dark_text else "#ffffff"),
         len(entries), labels, {1: ["stop"]}, frame_looks=looks)


def sheep_picture(name, w):
    labels = [v["variety"] for v in VARIETIES] + ["secret"]
    base, looks = art_symbols.sheep_picture_looks(w, labels, PICTURE_NUMBERS)
    clip(name, base, len(labels), {label: i + 1 for i, label in enumerate(labels)}, {1: ["stop"]},
         frame_looks=looks)


sheep_picture("MixRoom_SheepPicture", 56)
sheep_picture("MixRoom_SheepPictureLarge", 150)
labelled("MixRoom_RankIcon", 44, 26, "roundRect", [{"label": r, "fill": "#e8a030"} for r in RANKS], False)

# Show and hide by an inner picture's transparency; rests hidden.
SHOW_HIDE_KEYS = [{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0}, {"frame": 6, "alpha": 1, "tween": True},
                  {"frame": 7, "alpha": 1}, {"frame": 11, "alpha": 0, "tween": True}]


def show_hide(name, body, inner="body"):
    clip(name, none(), 11, {"show": 2, "hide": 7}, {1: ["stop"], 6: ["stop"], 11: ["stop"]},
         [dict(child(body, inner, alpha=0), keys=SHOW_HIDE_KEYS)])


def button(name, w, h, fill, caption, size=20):
    clip(name, look("roundRect", w, h, fill, caption, size))


# The scene.
clip("MixRoom_Background", look("rect", 640, 1120, "#f2e6d0", anchor="topLeft", line=None))
clip("MixRoom_Floor", look("ellipse", 620, 400, "#d8c8a8", line="#8a7050"))
clip("MixRoom_Light", look("circle", 28, 28, "#806040"), 2, {"off": 1, "on": 2}, {1: ["stop"], 2: ["stop"]},
     frame_looks={2: {"fill": "#ffe060"}})
SPICE_COLORS = {1: "#e05050", 2: "#50a050", 3: "#e0b030", 4: "#8060c0"}
clip("MixRoom_SpoutMc", look("circle", 16, 16, SPICE_COLORS[1], line=None), 4, None, {1: ["stop"]},
     frame_looks={k: {"fill": c} for k, c in SPICE_COLORS.items()})
clip("MixRoom_Spout", look("roundRect", 40, 30, "#907060", "spice", 10), 12, {"init": 1, "start": 2, "finished": 12},
     {1: ["stop"], 12: ["stop"]}, [dict(child("MixRoom_SpoutMc", "mc", 0, 20), keys=[
         {"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 1}, {"frame": 12, "alpha": 1}])],
     frame_looks={2: {"fill": "#b08870"}})
# A spice of four types; its mc pops from "start" to "finished".
clip("MixRoom_SpicePop", look("circle", 40, 40, "#fff8d0", line=None), 9, {"start": 2, "finished": 9},
     {1: ["stop"], 9: ["stop"]}, frame_looks={1: {"alpha": 0}, 2: {"alpha": 1}, 6: {"alpha": 0.5}, 9: {"alpha": 0}})
clip("MixRoom_SpiceObject", look("circle", 18, 18, SPICE_COLORS[1], line="#503010"), 4, None, {1: ["stop"]},
     [child("MixRoom_SpicePop", "mc")], frame_looks={k: {"fill": c} for k, c in SPICE_COLORS.items()})
# A wool tuft of two looks.
clip("MixRoom_WoolObject", look("ellipse", 30, 22, "#ffffff", line="#a09080"), 2, None, {1: ["stop"]},
     frame_looks={2: {"fill": "#fff4e0"}})
clip("MixRoom_machineBack", none(), children=[
    child("MixRoom_Floor", "floor", 320, 722),
    child("MixRoom_Light", "lightLeft", 110, 560), child("MixRoom_Light", "lightRight", 530, 560),
    child("MixRoom_Spout", "spiceOutLeft", 185, 555), child("MixRoom_Spout", "spiceOutRight", 450, 555)])
# The floor: the ball's area is an ellipse around the machine's centre (290, 172), so the edge test
# needs the shape itself.
clip("MixRoom_MovableArea", look("ellipse", 600, 380, "#000000", line=None))
clip("MixRoom_BallPlace", none())
clip("MixRoom_sheepLayer", none(), children=[
    child("MixRoom_MovableArea", "sheepBallMovableArea", 290, 172), child("MixRoom_BallPlace", "sheepBall", 290, 172)])
clip("MixRoom_Lever", look("roundRect", 24, 70, "#c04040", "lever", 10), 2, {"off": 1, "on": 2},
     {1: ["stop"], 2: ["stop"]}, frame_looks={2: {"fill": "#ff7050"}})
clip("MixRoom_Alpaca", look("ellipse", 90, 110, "#fff4e0", "alpaca", 14, color="#604030"), 10,
     {"stay": 1, "left": 2}, {1: ["stop"], 10: ["gotoAndStop:stay"]}, frame_looks={2: {"fill": "#ffe8c0"}})
clip("MixRoom_machineFront", none(), children=[
    child("MixRoom_Lever", "lever", 590, 780), child("MixRoom_Alpaca", "veradi", 80, 860)])
clip("MixRoom_WoolTop", look("ellipse", 50, 30, "#ffffff", "wool", 10, color="#806040"), 4, {"stay": 1, "run": 2},
     {1: ["stop"], 4: ["gotoAndPlay:run"]})
clip("MixRoom_meterWool", none(), 4, {"stay": 1, "run": 2}, {1: ["stop"], 4: ["gotoAndPlay:run"]},
     [child("MixRoom_WoolTop", "wool")])
# Wind streaks over the floor; the scene raises the overlay's transparency with the ball's speed.
clip("MixRoom_WindStreak", dict(look("ellipse", 420, 26, "#ffffff", line=None), alpha=0.45))
clip("MixRoom_windEffect", none(), children=[
    child("MixRoom_WindStreak", "streak1", 260, 40), child("MixRoom_WindStreak", "streak2", 380, 130),
    child("MixRoom_WindStreak", "streak3", 240, 220), child("MixRoom_WindStreak", "streak4", 400, 300)])
clip("MixRoom_Curtain", look("rect", 640, 1120, "#b03040", "Mix Room", 40, anchor="topLeft", line=None))
clip("MixRoom_curtain", none(), 12, {"open": 2}, {1: ["stop"], 12: ["stop"]},
     [dict(child("MixRoom_Curtain", "body"), keys=[{"frame": 2, "alpha": 1}, {"frame": 12, "alpha": 0, "tween": True}])])

# The cage: lowered, opened, raised. Its picture shows one frame per number of caged sheep.
clip("MixRoom_CageBars", look("roundRect", 300, 150, "#c0a070", "cage", 16, color="#503010"))
sheep_in_cage = [dict(child("MixRoom_SheepPicture", "sheep%d" % k, -120 + 60 * ((k - 1) % 5), -30 + 50 * ((k - 1) // 5)),
                      frames=[k, 10]) for k in range(1, 11)]
clip("MixRoom_CageSheep", none(), 10, None, {1: ["stop"]}, sheep_in_cage)
clip("MixRoom_CageDoor", look("rect", 300, 24, "#806030", line=None))
clip("MixRoom_CageMc", none(), 10, {"open": 2}, {1: ["stop"], 10: ["stop"]}, [
    child("MixRoom_CageSheep", "sheepMc"), child("MixRoom_CageBars", "bars"),
    dict(child("MixRoom_CageDoor", "door", 0, 75), keys=[{"frame": 2, "y": 75}, {"frame": 10, "y": 120, "tween": True}])])
clip("MixRoom_cage", none(), 25, {"down": 2, "up": 13}, {1: ["stop"], 12: ["stop"], 25: ["stop"]}, [
    dict(child("MixRoom_CageMc", "mc", 0, -200), keys=[
        {"frame": 2, "y": -200}, {"frame": 12, "y": 420, "tween": True},
        {"frame": 13, "y": 420}, {"frame": 25, "y": -200, "tween": True}])])

button("MixRoom_ReturnBody", 150, 60, "#5a9ad0", "Return", 20)
show_hide("MixRoom_returnSheepButton", "MixRoom_ReturnBody")
clip("MixRoom_BubbleInner", look("roundRect", 170, 50, "#ffffff", "Boost x1000!", 16, color="#c04020"), 20,
     {"loop": 1}, {20: ["gotoAndPlay:loop"]}, frame_looks={11: {"fill": "#fff4c0"}})
clip("MixRoom_Bubble", none(), 11, {"hidden": 2, "show": 3}, {1: ["gotoAndStop:hidden"], 2: ["stop"],
                                                              11: ["stop", "childGotoAndPlay:mc:loop"]},
     [dict(child("MixRoom_BubbleInner", "mc", 0, -60), keys=[{"frame": 1, "alpha": 0}, {"frame": 3, "alpha": 0},
                                                            {"frame": 11, "alpha": 1, "tween": True}])])
clip("MixRoom_BoostBody", look("roundRect", 150, 60, "#e07030", "Video", 20), children=[
    child("MixRoom_Bubble", "pop")])
show_hide("MixRoom_mixRollRewardButton", "MixRoom_BoostBody", "mc")
clip("MixRoom_mixButton", look("roundRect", 220, 90, "#e04050", "MIX!", 36), 3, {"off": 1, "on": 2, "disable": 3},
     {1: ["stop"], 2: ["stop"], 3: ["stop"]}, frame_looks={2: {"fill": "#a02030"}, 3: {"fill": "#a0a0a0"}})
clip("MixRoom_back", look("roundRect", 120, 60, "#7a6a5a", "Back", 22))
clip("MixRoom_footerAdFrame", look("rect", 640, 100, "#e0d8c8", anchor="topLeft", line=None))
clip("MixRoom_HeaderPlace", none())

# The next-sheep frame: rests on frame 2 with the picture hidden; "show" reveals it on frame 11.
clip("MixRoom_ResultIconMc", look("roundRect", 130, 130, "#fff8e8", line="#c09050"), 19, {"hidden": 2, "show": 3},
     {1: ["gotoAndStop:hidden"], 2: ["stop", "hideChild:sheepIcon", "hideChild:rankIcon"], 3: ["showChild:rankIcon"],
      11: ["showChild:sheepIcon"], 19: ["stop"]},
     [child("MixRoom_SheepPicture", "sheepIcon", 0, 5), child("MixRoom_RankIcon", "rankIcon", -40, -50)])
clip("MixRoom_resultSheepIcon", none(), children=[child("MixRoom_ResultIconMc", "mc")])
clip("MixRoom_RankMeterPlace", none())

# The confirm panel and its two faces.
button("MixRoom_Yes", 150, 64, "#40a060", "Mix", 24)
button("MixRoom_No", 150, 64, "#909090", "Cancel", 24)
clip("MixRoom_ConfirmMc", look("roundRect", 500, 300, "#ffffff", line="#a08060"), 2, {"confirm": 1, "warning": 2},
     {1: ["stop"], 2: ["stop"]}, [
         child("MixRoom_Yes", "yesButton", -100, 90), child("MixRoom_No", "noButton", 100, 90),
         dict(text("confirmText", -220, -100, 440, 110, 24, "#403020", "Mix every sheep in the machine into one?",
                   multiline=True), frames=[1, 1]),
         dict(text("warningText", -220, -100, 440, 110, 22, "#d03020",
                   "No sheep better than your best will come out. Mix anyway?", multiline=True), frames=[2, 2])])
# The confirm panel dims the whole room behind it while shown, as the popups do.
clip("MixRoom_ConfirmDim", look("rect", 6000, 6000, "#000000", line=None))
clip("MixRoom_mixConfirmPop", none(), 11, {"show": 2, "hide": 7}, {1: ["stop"], 6: ["stop"], 11: ["stop"]}, [
    dict(child("MixRoom_ConfirmDim", "dim", alpha=0),
         keys=[dict(k, alpha=k["alpha"] * 0.55) for k in SHOW_HIDE_KEYS]),
    dict(child("MixRoom_ConfirmMc", "mc", alpha=0), keys=SHOW_HIDE_KEYS)])
clip("MixRoom_canNotMixLabel", look("roundRect", 420, 44, "#fff0e0", "Set 2 or more sheep aside on the farm", 18,
                                    color="#c04020"))
clip("MixRoom_swipeLayer", look("rect", 640, 1120, "#ffffff", anchor="topLeft", line=None))
clip("MixRoom_popLayer", none())
clip("MixRoom_Glow", look("circle", 400, 400, "#fff8c0", line=None))
clip("MixRoom_Smoke", look("ellipse", 360, 220, "#e8e8f0", "poof", 30, color="#8080a0", line=None))
for name, body in [("MixRoom_mixLightEffect", "MixRoom_Glow"), ("MixRoom_mixEffectSmoke1", "MixRoom_Smoke"),
                   ("MixRoom_mixEffectSmoke2", "MixRoom_Smoke")]:
    clip(name, none(), 20, {"init": 1, "show": 2}, {1: ["stop"], 20: ["stop"]},
         [dict(child(body, "body"), keys=[{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0},
                                         {"frame": 8, "alpha": 0.9, "tween": True}])])
clip("MixRoom_Ray", look("circle", 240, 240, "#fff4a0", line=None), 10, {"show": 1}, {10: ["gotoAndPlay:show"]})
clip("MixRoom_ResultSheepMc", none(), children=[child("MixRoom_Ray", "light"),
                                                 child("MixRoom_SheepPictureLarge", "sheep")])
clip("MixRoom_mixEffectResultSheep", none(), 12, {"init": 1, "show": 2}, {1: ["stop"], 12: ["stop"]},
     [dict(child("MixRoom_ResultSheepMc", "mc"), keys=[{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0},
                                                       {"frame": 12, "alpha": 1, "tween": True}])])
clip("MixRoom_Caption", look("none", 120, 24, "#000000", "", 14, color="#604030", line=None))
clip("MixRoom_RollsLabel", look("none", 120, 24, "#000000", "ROLLS", 14, color="#604030", line=None))
clip("MixRoom_NextLabel", look("none", 120, 24, "#000000", "TO NEXT", 14, color="#604030", line=None))
clip("MixRoom_SheepLabel", look("none", 120, 24, "#000000", "SHEEP", 14, color="#604030", line=None))

clip("MixRoomScene", none(), children=[
    child("MixRoom_Background", "background"),
    child("MixRoom_machineBack", "machineBack"),
    child("MixRoom_sheepLayer", "sheepLayer", 30, 548),
    child("MixRoom_machineFront", "machineFront"),
    child("MixRoom_swipeLayer", "swipeLayer"),
    child("MixRoom_meterWool", "meterWool", 320, 560),
    dict(child("MixRoom_windEffect", "windEffect", 0, 580)),
    # The room's buttons sit clear of the header, which lies below the confirm panel and the popups.
    child("MixRoom_RankMeterPlace", "rankMeter", 100, 285),
    child("MixRoom_RollsLabel", "rollsLabel", 100, 345), text("rollCountText", 40, 360, 120, 40, 28, "#604030"),
    child("MixRoom_NextLabel", "nextLabel", 260, 345), text("remainingRollCountText", 200, 360, 120, 40, 28, "#604030"),
    child("MixRoom_SheepLabel", "sheepLabel", 420, 345), text("sheepCounter", 360, 360, 120, 40, 28, "#604030"),
    child("MixRoom_resultSheepIcon", "resultSheepIcon", 550, 435),
    child("MixRoom_returnSheepButton", "returnSheepButton", 100, 220),
    child("MixRoom_mixRollRewardButton", "mixRollRewardButton", 440, 220),
    child("MixRoom_cage", "cage", 320, 0),
    child("MixRoom_mixButton", "mixButton", 320, 960),
    child("MixRoom_canNotMixLabel", "canNotMixLabel", 320, 890),
    child("MixRoom_back", "backButton", 80, 1050),
    child("MixRoom_footerAdFrame", "footerAdFrame", 0, 1120),
    child("MixRoom_mixLightEffect", "mixLightEffect", 320, 700),
    child("MixRoom_mixEffectSmoke1", "mixEffectSmoke1", 320, 720),
    child("MixRoom_mixEffectSmoke2", "mixEffectSmoke2", 320, 700),
    child("MixRoom_mixEffectResultSheep", "mixEffectResultSheep", 320, 700),
    child("MixRoom_HeaderPlace", "header"),
    child("MixRoom_mixConfirmPop", "mixConfirmPop", 320, 560),
    child("MixRoom_popLayer", "popLayer"),
    child("MixRoom_curtain", "curtain"),
])

# The sheep ball: frame n pictures n sheep on the turning inner picture.
ball_sheep = []
for k in range(1, 8):
    angle = 2 * math.pi * (k - 1) / 7
    x, y = (0, 0) if k == 1 else (round(36 * math.cos(angle), 1), round(36 * math.sin(angle), 1))
    ball_sheep.append(dict(child("MixRoom_SheepPicture", "sheep%d" % k, x, y), frames=[k, 7]))
clip("MixRoom_SheepBallMc", none(), 7, None, {1: ["stop"]}, ball_sheep)
clip("MixRoom_SheepBall", look("circle", 140, 140, "#fffbf0", line="#c0a070"), 7, None, {1: ["stop"]},
     [child("MixRoom_SheepBallMc", "mc")])

# The rank meter: a strip of 35-point slots behind a pointer; frame 2 adds 30 kinds, a wide slot 100
# and the lock over 130.
def slot(no, width):
    name = "MixRoom_MeterSlot_%d_%d" % (no, width)
    fill = "#f0d890" if no % 2 else "#e8c870"
    clip(name, look("rect", width, 40, fill, next(k["rank"] for k in KINDS if k["no"] == no), 11,
                    anchor="topLeft", line="#a08040", color="#503010"))
    return name


strip1 = [child(slot(no, 35), "slot%d" % no, 35 * (no - 1), -20) for no in range(1, 101)]
clip("MixRoom_MeterStrip1", none(), children=strip1)
strip2 = []
for no in range(1, 131):
    x = 35 * (no - 1) + (70 if no > 100 else 0)
    strip2.append(child(slot(no, 105 if no == 100 else 35), "slot%d" % no, x, -20))
clip("MixRoom_GodLock", look("roundRect", 34, 40, "#606070", "lock", 10))
strip2.append(child("MixRoom_GodLock", "godLock", 35 * 129 + 70 + 17, 0))
clip("MixRoom_MeterStrip2", none(), children=strip2)
clip("MixRoom_Meter", none(), 2, None, {1: ["stop"], 2: ["stop"]}, [
    dict(child("MixRoom_MeterStrip1", "strip"), frames=[1, 1]), dict(child("MixRoom_MeterStrip2", "mc"), frames=[2, 2])])
clip("MixRoom_Pointer", look("roundRect", 12, 60, "#d03030", line="#801010"), 10, None, {10: ["gotoAndPlay:1"]},
     frame_looks={6: {"fill": "#ff6060"}})
clip("MixRoom_MoveEffect", look("roundRect", 60, 24, "#ffffff", "up!", 12, color="#d03030"), 6, {"init": 1, "loop": 2},
     {1: ["stop"], 6: ["gotoAndPlay:loop"]}, frame_looks={4: {"fill": "#fff0a0"}})
clip("MixRoom_SheepRankMeter", none(), children=[
    child("MixRoom_Meter", "meter"), child("MixRoom_Pointer", "pointer"),
    child("MixRoom_MoveEffect", "materMoveAnimation", 150, -40)])

# The result popup: 58 frames of entrance from "start".
clip("MixRoom_ResultPanel", look("roundRect", 560, 820, "#fffaf0", line="#c09050"))
clip("MixRoom_RankPlate", look("roundRect", 70, 40, "#7a4a20", line=None), children=[child("MixRoom_RankIcon", "rankIcon")])
clip("MixRoom_ShareBody", look("roundRect", 180, 60, "#3a90d0", "Share", 22))
show_hide("MixRoom_ShareButton", "MixRoom_ShareBody")
button("MixRoom_CloseButton", 180, 60, "#7a6a5a", "Close", 22)
clip("MixRoom_Spice", look("circle", 24, 24, "#f08040", line=None), 12, {"start": 2}, {1: ["stop"], 12: ["stop"]},
     frame_looks={1: {"alpha": 0}, 2: {"alpha": 1}})
clip("MixRoom_BinderPlace", none())
clip("MixRoom_MixResultPop", none(), 58, {"start": 2}, {1: ["stop"]}, [
    dict(child("MixRoom_ResultPanel", "panel"), keys=[{"frame": 2, "alpha": 0}, {"frame": 10, "alpha": 1, "tween": True}]),
    child("MixRoom_SheepPictureLarge", "sheepIcon", 0, -280),
    child("MixRoom_RankPlate", "rankPlate", -180, -340),
    text("sheepNameText", -240, -200, 480, 40, 28, "#503010"),
    text("salesText", -240, -150, 480, 36, 24, "#503010"),
    child("MixRoom_BinderPlace", "binder", -230, -100),
    child("MixRoom_ShareButton", "shareButton", -110, 350),
    child("MixRoom_CloseButton", "closeButton", 110, 350),
    child("MixRoom_Spice", "spice1", -200, -300), child("MixRoom_Spice", "spice2", 200, -310),
    child("MixRoom_Spice", "spice3", 180, -220)])
clip("MixRoom_ListMask", look("rect", 460, 330, "#ffffff", anchor="topLeft", line=None))
clip("MixRoom_ListLayer", none())
clip("MixRoom_ScrollContainer", none(), children=[child("MixRoom_ListLayer", "contentsContainer"),
                                                  child("MixRoom_ListMask", "scrollMask")])
clip("MixRoom_MixResultPop_MixResultBinder", none(), children=[
    child("MixRoom_ScrollContainer", "scrollContainer", 0, 30), child("MixRoom_ListMask", "scrollMask", 0, 30),
    child("MixRoom_TotalLabel", "totalLabel", 330, 10), text("totalCountText", 380, -4, 80, 30, 22, "#503010")])
clip("MixRoom_TotalLabel", look("none", 100, 24, "#000000", "Total", 16, color="#503010", line=None))
clip("MixRoom_Stripe", look("rect", 446, 78, "#f4ead8", anchor="topLeft", line=None))
clip("MixRoom_Times", look("none", 20, 20, "#000000", "x", 16, color="#503010", line=None))
clip("MixRoom_MixResultPop_ListContent", none(), children=[
    child("MixRoom_Stripe", "background"), child("MixRoom_RankIcon", "rankIcon", 30, 39),
    child("MixRoom_SheepPicture", "sheepIcon", 90, 39), text("nameText", 125, 25, 220, 30, 18, "#503010", align="left"),
    child("MixRoom_Times", "fixedTexts", 360, 39), text("countText", 370, 25, 70, 30, 20, "#503010")])

# The new-sheep popup.
clip("MixRoom_NewPanel", look("roundRect", 540, 700, "#fffaf0", "NEW SHEEP!", 30, color="#d06020"))
clip("CaptureGame_NewSheepPop", none(), children=[
    child("MixRoom_NewPanel", "panel"),
    child("MixRoom_SheepPictureLarge", "sheepIcon", 0, -120),
    child("MixRoom_RankPlate", "rankPlate", -180, -240),
    text("nameText", -240, -20, 480, 40, 28, "#503010"),
    text("descriptionText", -240, 30, 480, 90, 18, "#604030", multiline=True),
    text("salesText", -240, 130, 480, 36, 24, "#503010"),
    child("MixRoom_CloseButton", "closeButton", 0, 280)])

out = os.path.join(ROOT, "assets", "art", "mixroom.json")
with open(out, "w", encoding="utf-8") as f:
    json.dump({"symbols": symbols}, f, indent=1, ensure_ascii=False)
    f.write("\n")
