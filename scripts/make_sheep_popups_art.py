#!/usr/bin/env python3
"""Writes assets/art/sheeppops.json: the placeholder art of the sheep list, the sheep detail, the sheep
move list and the picture book. Rank icons are labelled by rank text and sheep icons by variety code,
both read from assets/textfile/SheepInfo.csv; each sheep icon frame is drawn by the sheep painter.
Popups are centred on their origin. Run it after changing this file and check the output in."""
import csv
import os

import art_symbols
from art_symbols import clip_entry, write_catalogue

ROOT = os.path.join(os.path.dirname(__file__), "..")

with open(os.path.join(ROOT, "assets", "textfile", "SheepInfo.csv"), encoding="utf-8") as f:
    ROWS = [r for r in csv.reader(f)][2:]
# The first kind of each variety lends the variety's picture.
VARIETIES = []
for row in ROWS:
    if row[5] not in [v for v, _ in VARIETIES]:
        VARIETIES.append((row[5], int(row[3])))
RANKS = []
for row in ROWS:
    if int(row[1]) > 0 and row[0] not in RANKS:
        RANKS.append(row[0])

symbols = {}
DARK = "#503010"


def look(shape, w, h, fill, caption=None, size=16, line="#8a6a4a", color="#ffffff", anchor=None, alpha=None):
    return art_symbols.look(shape, w, h, fill, caption, size, color, line, anchor, alpha)


def none():
    return look("none", 1, 1, "#000000", line=None)


def clip(name, lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    assert name not in symbols, name
    symbols[name] = clip_entry(lk, frames, labels, actions or {1: ["stop"]}, children, frame_looks)


def child(symbol, name, x=0, y=0, frames=None):
    out = {"symbol": symbol, "name": name, "x": x, "y": y}
    if frames:
        out["frames"] = frames
    return out


def text(name, x, y, w, h, size, color=DARK, value="", align="center", multiline=False):
    return {"text": {"width": w, "height": h, "size": size, "color": color, "align": align,
                     "multiline": multiline, "value": value}, "name": name, "x": x, "y": y}


def stopped_frames(labels):
    return {frame: ["stop"] for frame in labels.values()}


def labelled(name, base, entries):
    """One resting frame per (label, look change)."""
    labels = {label: i + 1 for i, (label, _) in enumerate(entries)}
    clip(name, dict(base, **entries[0][1]), len(entries), labels, stopped_frames(labels),
         frame_looks={i + 1: change for i, (_, change) in enumerate(entries)})


def sheep_icon(name, w, h):
    base = {"width": w, "height": h, "painter": "sheep", "anchor": "topLeft"}
    labelled(name, base, [(v, {"painterArgs": "%d,RIGHT_STAY" % img}) for v, img in VARIETIES])


ICON_SIZES = {"SheepPops_SheepIcon": (96, 84), "SheepPops_SheepIconLarge": (200, 174)}


def icon(symbol, name, x, y):
    """A sheep icon centred on (x, y): a painted frame stands by its top-left corner."""
    w, h = ICON_SIZES[symbol]
    return child(symbol, name, x - w / 2, y - h / 2)


def button(name, w, h, fill, caption, size=22):
    clip(name, look("roundRect", w, h, fill, caption, size))


def states(name, w, h, caption, pairs, size=22):
    """A button whose frames, by label, change only its fill (and caption)."""
    entries = [(label, {"fill": fill, "caption": cap or caption}) for label, fill, cap in pairs]
    labelled(name, look("roundRect", w, h, pairs[0][1], caption, size), entries)


def pushed(name, caption):
    """A page arrow: rests at frame 1, "push" darkens it for five frames."""
    clip(name, look("circle", 64, 64, "#5a9ad0", caption, 30), 6, {"push": 2}, {1: ["stop"], 6: ["gotoAndStop:1"]},
         frame_looks={2: {"fill": "#2a6aa0"}})


# Shared parts.
labelled("SheepPops_RankIcon", look("roundRect", 52, 28, "#e8a030", RANKS[0], 15, color="#ffffff"),
         [(r, {"caption": r}) for r in RANKS])
for icon_name, (icon_w, icon_h) in ICON_SIZES.items():
    sheep_icon(icon_name, icon_w, icon_h)
clip("SheepPops_Container", none())
clip("SheepPops_Place", none())
clip("SheepPops_WhiteBack", look("rect", 900, 1600, "#ffffff", line=None))
clip("SheepPops_BlurBack", look("rect", 900, 1600, "#2c3a4a", line=None))
button("SheepPops_CloseButton", 200, 64, "#7a6a5a", "Close")

# The sheep list of a capture area: two rows a line in a masked, scrolled container.
labelled("SheepPops_ListRowBack", look("roundRect", 250, 244, "#fff8e8", line="#c09050"),
         [("captured", {"fill": "#fff8e8"}), ("not_captured", {"fill": "#d8d0c4"})])
clip("SheepPops_OnStageMark", look("roundRect", 58, 28, "#e25d2f", "HERE", 14, line=None))
clip("scenes.Common.SheepListPop.ListContent", none(), children=[
    child("SheepPops_ListRowBack", "background"),
    child("SheepPops_RankIcon", "rankIcon", -88, -98),
    child("SheepPops_OnStageMark", "existsIcon", 86, -98),
    icon("SheepPops_SheepIcon", "sheepIcon", 0, -30),
    text("nameText", -120, 24, 240, 30, 20),
    text("descriptionLabel", -110, 68, 110, 30, 18, "#806040", "Caught", "right"),
    text("countText", 6, 64, 104, 34, 24, DARK, "", "left")])
clip("SheepPops_ListMask", look("rect", 520, 800, "#ffffff", line=None, anchor="topLeft"))
clip("scenes.Common.SheepListPop.ScrollContainer", none(), children=[
    child("SheepPops_ListMask", "scrollMask"), child("SheepPops_Container", "container")])
clip("SheepPops_ListPanel", look("roundRect", 600, 980, "#fffaf0", line="#c09050"))
clip("scenes.Common.SheepListPop.SheepListPop", none(), children=[
    child("SheepPops_ListPanel", "panel"),
    text("titleText", -280, -470, 560, 40, 30, DARK, "Sheep of this area"),
    child("SheepPops_Place", "scrollContainer", -260, -420),
    child("SheepPops_CloseButton", "closeButton", 0, 432)])

# The picture book: nine cells a page, page arrows over wider tap areas.
clip("SheepPops_CellMc", none(), children=[
    icon("SheepPops_SheepIcon", "sheepIcon", 0, -10),
    text("noText", -80, -104, 70, 28, 20, "#806040", "", "left"),
    text("nameText", -86, 52, 172, 56, 18, DARK, "", "center", True)])
clip("scenes.PictureBook.Cell", look("roundRect", 180, 230, "#fff8e8", line="#c09050"), 2,
     {"captured": 1, "uncaptured": 2}, {1: ["stop"], 2: ["stop"]},
     children=[child("SheepPops_CellMc", "mc", frames=[1, 1])],
     frame_looks={2: {"fill": "#c8c0b4", "caption": "?", "captionColor": "#807060", "captionSize": 64}})
pushed("SheepPops_PageLeft", "<")
pushed("SheepPops_PageRight", ">")
clip("SheepPops_TapArea", look("rect", 140, 120, "#000000", line=None))
clip("SheepPops_BookPanel", look("roundRect", 620, 1000, "#fffaf0", line="#c09050"))
BOOK = [child("SheepPops_WhiteBack", "whiteBackground", -320, -560), child("SheepPops_BookPanel", "panel"),
        text("titleText", -280, -480, 560, 40, 30, DARK, "Picture book")]
for i in range(9):
    BOOK.append(child("SheepPops_Place", "cell%d" % i, (i % 3 - 1) * 192, -300 + (i // 3) * 242))
BOOK += [child("SheepPops_PageLeft", "pageLeftButton", -240, 370),
         child("SheepPops_PageRight", "pageRightButton", 240, 370),
         child("SheepPops_TapArea", "pageLeftTapArea", -240, 370),
         child("SheepPops_TapArea", "pageRightTapArea", 240, 370),
         text("pageText", -80, 352, 160, 36, 28, DARK, "1/12"),
         child("SheepPops_CloseButton", "closeButton", 0, 448)]
clip("scenes.PictureBook.PictureBookPop", none(), children=BOOK)

# The sheep detail: the panel over a white or a blurred background, arrows to page.
clip("SheepPops_DetailPanel", look("roundRect", 520, 660, "#fffaf0", line="#c09050"))
clip("scenes.Common.SheepDetailPop.SheepDetail", none(), children=[
    child("SheepPops_DetailPanel", "panel"),
    child("SheepPops_RankIcon", "rankIcon", -200, -290),
    text("noText", -240, -270, 120, 30, 22, "#806040", "", "left"),
    icon("SheepPops_SheepIconLarge", "sheepIcon", 0, -150),
    text("nameText", -240, -50, 480, 40, 30),
    text("salesCaption", -240, 0, 220, 34, 20, "#806040", "Sales a day", "right"),
    text("salesText", 0, -4, 240, 40, 26, DARK, "", "left"),
    text("countCaption", -240, 44, 220, 34, 20, "#806040", "Caught", "right"),
    text("countText", 0, 40, 240, 40, 26, DARK, "", "left"),
    text("descriptionText", -230, 96, 460, 110, 20, "#604030", "", "center", True),
    child("SheepPops_CloseButton", "closeButton", 0, 272)])
pushed("SheepPops_DetailLeft", "<")
pushed("SheepPops_DetailRight", ">")
clip("scenes.Common.SheepDetailPop.SheepDetailPop", none(), children=[
    child("SheepPops_BlurBack", "blurBackground", -320, -560), child("SheepPops_WhiteBack", "whiteBackground", -320, -560),
    child("SheepPops_Place", "detail"),
    child("SheepPops_DetailLeft", "leftButton", -282, 0), child("SheepPops_DetailRight", "rightButton", 282, 0)])

# The sheep move list: rows of two columns with arrows, a count board and an over-capacity label.
labelled("SheepPops_MoveRowBack", look("rect", 534, 100, "#f4ead8", line="#d8c8a8", anchor="topLeft"),
         [("cage", {"fill": "#f4ead8"}), ("mix", {"fill": "#e4f0e0"})])
for name, caption in [("SheepPops_MoveRight", ">"), ("SheepPops_MoveLeft", "<")]:
    labelled(name, look("roundRect", 52, 52, "#5a9ad0", caption, 26),
             [("enable", {"fill": "#5a9ad0"}), ("disable", {"fill": "#c0c0c0"})])
clip("scenes.Common.SheepMoveListPop.ListContent", none(), children=[
    child("SheepPops_MoveRowBack", "background"),
    icon("SheepPops_SheepIcon", "sheepIcon", 58, 54),
    child("SheepPops_RankIcon", "rankIcon", 30, 18),
    text("nameText", 110, 14, 180, 30, 18, DARK, "", "left"),
    text("salesText", 110, 52, 180, 30, 18, "#806040", "", "left"),
    text("countTextL", 290, 34, 60, 34, 26),
    child("SheepPops_MoveRight", "rightButton", 384, 50),
    child("SheepPops_MoveLeft", "leftButton", 446, 50),
    text("countTextR", 474, 34, 60, 34, 26)])
clip("SheepPops_MoveMask", look("rect", 540, 640, "#ffffff", line=None, anchor="topLeft"))
clip("scenes.Common.SheepMoveListPop.ScrollContainer", none(), children=[
    child("SheepPops_MoveMask", "scrollMask"), child("SheepPops_Container", "container")])
clip("SheepPops_MoveFrame", look("roundRect", 600, 1000, "#fffaf0", line="#c09050"), 2, {"list": 1, "return": 2},
     {1: ["stop"], 2: ["stop"]}, children=[
         dict(text("leftHeader", -250, -388, 240, 30, 22, "#806040", "On the farm"), frames=[1, 1]),
         dict(text("rightHeader", 10, -388, 240, 30, 22, "#806040", "To the cage"), frames=[1, 1]),
         dict(text("leftHeader", -250, -388, 240, 30, 22, "#806040", "In the machine"), frames=[2, 2]),
         dict(text("rightHeader", 10, -388, 240, 30, 22, "#806040", "Back to the farm"), frames=[2, 2])],
     frame_looks={2: {"fill": "#f4fbf0"}})
clip("SheepPops_BookButton", look("roundRect", 150, 56, "#8a6ad0", "Book", 22), 6, {"hidden": 1, "show": 2},
     {1: ["stop"], 6: ["stop"]},
     frame_looks={1: {"alpha": 0}, 2: {"alpha": 0.2}, 3: {"alpha": 0.4}, 4: {"alpha": 0.6}, 5: {"alpha": 0.8},
                  6: {"alpha": 1}})
clip("SheepPops_BoardMc", look("roundRect", 260, 60, "#f0e4cc", line="#c0a070"), children=[
    text("countText", -124, -18, 100, 36, 28, "#333333", "", "right"),
    text("separateText", -20, -18, 40, 36, 28, "#333333", "/"),
    text("capacityText", 22, -18, 100, 36, 28, "#333333", "", "left")])
BOARD_KEYS = [{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0}, {"frame": 6, "alpha": 1, "tween": True},
              {"frame": 7, "alpha": 1}, {"frame": 11, "alpha": 0, "tween": True}]
clip("SheepPops_Board", none(), 11, {"init": 1, "show": 2, "hide": 7}, {1: ["stop"], 6: ["stop"], 11: ["stop"]},
     children=[dict(child("SheepPops_BoardMc", "mc"), keys=BOARD_KEYS)])
clip("SheepPops_OverLabel", look("roundRect", 420, 50, "#fff0e8", line="#e25d2f"), children=[
    text("caption", -200, -16, 300, 32, 20, "#503010", "Sheep to move out:", "right"),
    text("countText", 104, -18, 90, 36, 28, "#e25d2f", "", "left")])
states("SheepPops_Execute", 200, 68, "Move", [("move_enable", "#40a060", "Move"), ("move_disable", "#a0a0a0", "Move"),
                                              ("return_enable", "#40a060", "Return"),
                                              ("return_disable", "#a0a0a0", "Return")])
button("SheepPops_Cancel", 200, 68, "#909090", "Cancel")
clip("scenes.Common.SheepMoveListPop.SheepMoveListPop", none(), children=[
    child("SheepPops_WhiteBack", "whiteBackground", -320, -560), child("SheepPops_BlurBack", "blurBackground", -320, -560),
    child("SheepPops_MoveFrame", "outerFrame"),
    child("SheepPops_Board", "sheepCountBoard", -80, -440),
    child("SheepPops_BookButton", "pictureBookButton", 200, -440),
    child("SheepPops_Place", "scrollContainer", -270, -350),
    child("SheepPops_OverLabel", "capacityOverLabel", 0, 330),
    child("SheepPops_Cancel", "cancelButton", -123.5, 420),
    child("SheepPops_Execute", "executeButton", 123.5, 420)])

write_catalogue(os.path.join(ROOT, "assets", "art", "sheeppops.json"), symbols)
