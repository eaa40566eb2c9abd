#!/usr/bin/env python3
"""Writes assets/art/machinery.json: the placeholder art of the workshops, the wool factory, the
shearing shed and the tractor field. Run it after changing this file and check the output in."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_symbols import clip_entry, write_catalogue  # noqa: E402

PRODUCTS = ["Socks", "Gloves", "Muffler", "Sweater", "Hat", "Cardigan", "Tie", "Bag", "Coat"]
TWO_STEP = {"Hat", "Cardigan", "Tie", "Bag", "Coat"}
SHOW_LABEL = {"Socks": "show", "Gloves": "show", "Muffler": "show", "Sweater": "show"}

symbols = {}


def look(shape, w, h, fill, caption=None, line="#333333"):
    out = {"shape": shape, "width": w, "height": h, "fill": fill, "line": line}
    if caption:
        out.update({"caption": caption, "captionColor": "#ffffff", "captionSize": 12})
    return out


def clip(name, lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    symbols[name] = clip_entry(lk, frames, labels, actions, children, frame_looks)


def child(symbol, name, x=0, y=0):
    return {"symbol": symbol, "name": name, "x": x, "y": y}


def loop(start, end, label):
    return {end: ["gotoAndPlay:" + label]}


def merge(*dicts):
    out = {}
    for d in dicts:
        for k, v in d.items():
            out.setdefault(k, []).extend(v)
    return out


# Workshop parts.
clip("MACHINERY_WOOL", look("ellipse", 40, 28, "#f4f0e0", "wool"), 20, {"stay": 1, "entry": 11},
     merge(loop(1, 10, "stay"), {20: ["gotoAndPlay:stay"]}), frame_looks={11: {"fill": "#fffbe8"}})
clip("MACHINERY_POP_WOOL", look("circle", 20, 20, "#f8f4ea"), 10, {"init": 1, "show": 2},
     {1: ["stop"], 10: ["stop"]}, frame_looks={1: {"alpha": 0}, 2: {"alpha": 1}})
clip("MACHINERY_PRODUCT", look("roundRect", 30, 30, "#d04a6a", "item"), 15,
     {"show": 1, "stay": 5, "walk": 10}, merge(loop(1, 4, "show"), loop(5, 9, "stay"), loop(10, 15, "walk")))
clip("MACHINERY_PRODUCTS", look("none", 0, 0, "#000000"), 20, {"init": 1, "move": 2},
     {1: ["stop"], 20: ["stop"]}, [child("MACHINERY_PRODUCT", "mc")])
clip("MACHINERY_MACHINE", look("rect", 90, 70, "#7a8896", "machine"), 12, {"stay": 1, "make": 2},
     merge({1: ["stop"]}, loop(2, 12, "make")), frame_looks={2: {"fill": "#a0b4c8"}})
clip("MACHINERY_MACHINE_PART", look("rect", 24, 50, "#66737f"), 12, {"stay": 1, "make": 7},
     merge(loop(1, 6, "stay"), loop(7, 12, "make")), frame_looks={7: {"fill": "#8fa2b4"}})
clip("MACHINERY_YARN", look("rect", 60, 4, "#e8d8a0", line="#e8d8a0"), 10)

# The socks workshop's yarn-spinning clip and its frame scripts.
clip("MACHINERY_FLEECE", look("ellipse", 34, 22, "#fafafa", "fleece"), 15, {"walk": 1, "walk2": 6, "stay": 11},
     merge(loop(1, 5, "walk"), loop(6, 10, "walk2"), loop(11, 15, "stay")))
clip("MACHINERY_SPARK", look("circle", 16, 16, "#ffe060"), 8, {"init": 1, "show": 2},
     {1: ["stop"], 8: ["stop"]}, frame_looks={1: {"alpha": 0}, 2: {"alpha": 1}})
clip("MACHINERY_YARN_SPINNER", look("none", 0, 0, "#000000"), 87, {"walk": 23, "walk2": 45, "stay": 60},
     {1: ["hideChild:keito"],
      22: ["showChild:keito", "childGotoAndPlayUnless:youmou:walk2"],
      44: ["gotoAndPlay:walk"],
      45: ["childGotoAndPlayUnless:youmou:walk2"],
      59: ["gotoAndPlay:walk2"],
      60: ["childGotoAndPlay:youmou:stay"],
      68: ["gotoAndPlay:stay"],
      69: ["childGotoAndPlay:youmou:walk"],
      80: ["childGotoAndPlay:effect:show"],
      87: ["stop"]},
     [child("MACHINERY_YARN", "keito", 0, -10), child("MACHINERY_FLEECE", "youmou", -20, 0),
      child("MACHINERY_SPARK", "effect", 20, -20)])

# The rank badge: five grade frames and 100 level frames.
clip("MACHINERY_RANK_FRAME", look("circle", 44, 44, "#c08040"), 5, None, {f: ["stop"] for f in range(1, 6)},
     frame_looks={f: {"fill": c} for f, c in zip(range(1, 6), ["#c08040", "#b0b8c0", "#e0b030", "#60c0e0", "#e060c0"])})
clip("MACHINERY_RANK_NUM", look("none", 40, 20, "#000000", "1"), 100, None, {f: ["stop"] for f in range(1, 101)},
     frame_looks={f: {"caption": str(f)} for f in range(2, 101)})
clip("MACHINERY_RANK_ICON", look("none", 0, 0, "#000000"), 1, None, None,
     [child("MACHINERY_RANK_FRAME", "frame"), child("MACHINERY_RANK_NUM", "num")])

for product in PRODUCTS:
    carrier = "socks" if product == "Socks" else "products"
    for step in ([1, 2] if product in TWO_STEP else [1]):
        suffix = "2" if step == 2 else ""
        back = []
        if step == 1:
            back += [child("MACHINERY_WOOL", "wool", -70, 10), child("MACHINERY_POP_WOOL", "popWool", -40, -10)]
        if not (product == "Hat" and step == 2):
            back.append(child("MACHINERY_MACHINE", "front", 0, 0))
        if product in ("Socks", "Gloves") and step == 1:
            back += [child("MACHINERY_MACHINE_PART", "left", -55, 0), child("MACHINERY_MACHINE_PART", "right", 55, 0)]
        if product == "Socks":
            back.append(child("MACHINERY_MACHINE_PART", "center", 0, -45))
            back.append(child("MACHINERY_YARN_SPINNER", "spinner", 0, -80))
        if product == "Hat" and step == 1:
            back.append(child("MACHINERY_YARN", "woolString", -40, -30))
        back.append(child("MACHINERY_PRODUCTS", carrier, 70, 10))
        clip(product + "Factory" + suffix + "Back", look("rect", 200, 120, "#b89a70", product + suffix), 1, None,
             None, back)
        front = []
        if step == 1:
            front.append(child("MACHINERY_RANK_ICON", "rankIcon", 80, -60))
        if product == "Hat" and step == 2:
            front.append(child("MACHINERY_MACHINE", "front", 0, -20))
        clip(product + "Factory" + suffix + "Front", look("none", 0, 0, "#000000"), 1, None, None, front)

# Wool factory: the gear passes "jump_finished" on every turn of its "jump" run.
clip("MACHINERY_WOOL_MASS", look("ellipse", 50, 30, "#f2eee0", "mass"), 15, {"stay": 1, "entry": 6, "processing": 11},
     merge(loop(1, 5, "stay"), {10: ["gotoAndPlay:processing"]}, loop(11, 15, "processing")))
clip("MACHINERY_GEAR", look("circle", 50, 50, "#8a7a60", "gear"), 16, {"stay": 1, "jump": 5, "jump_finished": 13},
     merge(loop(1, 4, "stay"), loop(5, 16, "jump")), frame_looks={5: {"fill": "#b09a70"}, 13: {"fill": "#8a7a60"}})
clip("MACHINERY_MARKER", look("none", 0, 0, "#000000"))
clip("WoolFactoryBack", look("rect", 220, 140, "#a08468", "wool factory"), 1, None, None,
     [child("MACHINERY_WOOL_MASS", "woolMass", -60, 0), child("MACHINERY_YARN", "woolString", 0, -20),
      child("MACHINERY_GEAR", "gear", 40, -30), child("MACHINERY_MARKER", "ball", 135, 40)])
clip("WoolFactoryFront", look("none", 0, 0, "#000000"))


# Shearing shed: two scripted bubbles ("hidden" on frame 2, "show" from 3) and a plain one.
def bubble(name, parts, shows, end):
    names = ["a%d" % i for i in range(1, parts + 1)]
    actions = {1: ["gotoAndStop:2"], 2: ["hideChild:" + n for n in names] + ["stop"], end: ["gotoAndStop:hidden"]}
    for i, frame in enumerate(shows):
        actions.setdefault(frame, [])
        if i > 0:
            actions[frame].append("hideChild:" + names[i - 1])
        actions[frame].append("showChild:" + names[i])
    children = [child("MACHINERY_BLEAT_PART", n, -24 + 12 * i, 0) for i, n in enumerate(names)]
    clip(name, look("none", 0, 0, "#000000"), end, {"hidden": 2, "show": 3}, actions, children)


clip("MACHINERY_BLEAT_PART", look("ellipse", 12, 10, "#ffffff", line="#555555"))
bubble("MACHINERY_BLEAT_FIVE", 5, [3, 4, 5, 6, 7], 20)
bubble("MACHINERY_BLEAT_THREE", 3, [3, 6, 9], 25)
clip("MACHINERY_BLEAT_PLAIN", look("ellipse", 50, 30, "#ffffff", "meh"), 15, {"hidden": 1, "show": 2},
     {1: ["stop"], 15: ["gotoAndStop:hidden"]}, frame_looks={1: {"alpha": 0}, 2: {"alpha": 1}})
clip("ShearingShedsFront", look("rect", 160, 90, "#9c6a48", "shed"), 1, None, None,
     [child("MACHINERY_BLEAT_FIVE", "bleat1", -40, -70), child("MACHINERY_BLEAT_THREE", "bleat2", 0, -80),
      child("MACHINERY_BLEAT_PLAIN", "bleat3", 40, -70)])


# Tractor field.
def tractor(name, fill):
    parts = ["r1", "r2", "u1", "d1", "l1", "l2"]
    hide_all = ["hideChild:" + p for p in parts]
    actions = {1: hide_all + ["stop"],
               2: ["showChild:r1"], 5: ["hideChild:r1", "showChild:r2"], 7: ["gotoAndPlay:right"],
               8: hide_all + ["showChild:u1", "stop"], 9: hide_all + ["showChild:d1", "stop"],
               10: hide_all + ["showChild:l1"], 13: ["hideChild:l1", "showChild:l2"], 15: ["gotoAndPlay:left"]}
    actions[2] = hide_all + actions[2]
    children = [child("MACHINERY_TRACTOR_PART_" + p, p) for p in parts]
    clip(name, look("none", 0, 0, "#000000"), 15, {"right": 2, "up": 8, "down": 9, "left": 10}, actions, children)


for part, caption in [("r1", ">"), ("r2", ">>"), ("u1", "^"), ("d1", "v"), ("l1", "<"), ("l2", "<<")]:
    clip("MACHINERY_TRACTOR_PART_" + part, look("roundRect", 60, 40, "#c03028", caption))
tractor("MACHINERY_TRACTOR_1", "#c03028")
tractor("MACHINERY_TRACTOR_2", "#2860c0")
clip("MACHINERY_SCARECROW", look("rect", 20, 60, "#d0a040", "kakashi"))
for i in range(1, 6):
    clip("MACHINERY_TUFT_GROWTH_%d" % i, look("ellipse", 8 + 4 * i, 6 + 3 * i, "#5aa040"))
grow_shows = [16, 29, 44, 59, 74]
tuft_actions = {1: ["showChild:g5", "stop"], 2: ["hideChild:g%d" % i for i in range(1, 6)] + ["stop"],
                3: ["hideChild:g%d" % i for i in range(1, 6)], 89: ["stop"]}
for i, frame in enumerate(grow_shows, start=1):
    tuft_actions[frame] = (["hideChild:g%d" % (i - 1)] if i > 1 else []) + ["showChild:g%d" % i]
clip("MACHINERY_TUFT", look("none", 0, 0, "#000000"), 89, {"cut": 2, "grow": 3}, tuft_actions,
     [child("MACHINERY_TUFT_GROWTH_%d" % i, "g%d" % i) for i in range(1, 6)])
clip("MACHINERY_ROLL_PART", look("circle", 30, 30, "#c8b060"))
roll_actions = {1: ["hideChild:g%d" % i for i in range(1, 9)] + ["stop"],
                25: ["hideChild:g%d" % i for i in range(1, 9)] + ["stop"]}
for i in range(1, 9):
    frame = 2 + 3 * (i - 1)
    roll_actions[frame] = (["hideChild:g%d" % (i - 1)] if i > 1 else []) + ["showChild:g%d" % i]
clip("MACHINERY_GRASS_ROLL", look("none", 0, 0, "#000000"), 25, {"start": 2}, roll_actions,
     [child("MACHINERY_ROLL_PART", "g%d" % i) for i in range(1, 9)])
# Tuft 7k + j stands on row k (y = 305 - 85 k) at column j, so each line falls under the tractor in turn.
tufts = [child("MACHINERY_TUFT", "g%d" % (7 * k + j), -270 + 90 * j, 305 - 85 * k) for k in range(10) for j in range(7)]
clip("TractorAndField", look("rect", 900, 900, "#8cb860", "tractor field"), 1, None, None,
     [child("MACHINERY_SCARECROW", "kakashi", 0, -100)] + tufts +
     [child("MACHINERY_GRASS_ROLL", "grassRoll"), child("MACHINERY_TRACTOR_1", "tractor1"),
      child("MACHINERY_TRACTOR_2", "tractor2")])

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "machinery.json")
write_catalogue(out, symbols)
