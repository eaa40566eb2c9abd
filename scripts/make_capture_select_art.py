#!/usr/bin/env python3
"""Writes assets/art/capture_select.json: the placeholder art of the capture-area selection (the screen's
layout, the area pages and icons, the unlock popup and the capacity popup). The featured sheep reuse the
capture art's NEW_SHEEP_ICON, the net icon its TOAMI_NET. Run it after changing this file and check the
output in."""
import colorsys
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_symbols import clip_entry, write_catalogue  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..")
# The number clip of the level plate shows frame level + 1; capture levels run up to 100.
MAX_LEVEL = 100
AREAS = 21
symbols = {}


def shape(kind, w, h, fill, caption=None, line="#5a3a20", size=16, color="#ffffff", **extra):
    out = {"shape": kind, "width": w, "height": h, "fill": fill}
    if line:
        out["line"] = line
    if caption:
        out.update({"caption": caption, "captionColor": color, "captionSize": size})
    out.update(extra)
    return out


EMPTY = {"shape": "none", "width": 0, "height": 0, "fill": "#000000"}


def clip(name, lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    symbols[name] = clip_entry(lk, frames, labels, actions, children, frame_looks)


def still(name, lk, labels, frame_looks=None, children=None):
    """A clip of one resting frame per label, in the order given."""
    clip(name, lk, len(labels), {label: i + 1 for i, label in enumerate(labels)},
         {i + 1: ["stop"] for i in range(len(labels))}, children, frame_looks)


def place(symbol, name, x=0, y=0, **extra):
    out = {"symbol": symbol, "name": name, "x": x, "y": y}
    out.update(extra)
    return out


def text(name, x, y, w, h, size, color="#ffffff", align="center"):
    return {"text": {"width": w, "height": h, "size": size, "color": color, "align": align, "value": ""},
            "name": name, "x": x, "y": y}


# The land picture: one frame per land kind, the area's own background, the level plate, the complete
# mark, the two featured sheep and the list button's drawing.
LANDS = [("meadow", "#78c050"), ("mountain", "#a08868"), ("woods", "#4e8a3a"), ("seaside", "#f0dca0"),
         ("sky island", "#b8dcf8")]


def area_colour(no):
    r, g, b = colorsys.hls_to_rgb((no * 0.137) % 1.0, 0.72, 0.55)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


clip("AREA_BACKGROUND", shape("roundRect", 250, 150, area_colour(1), "area 1", line=None, size=14, color="#304020"),
     AREAS, actions={n: ["stop"] for n in range(1, AREAS + 1)},
     frame_looks={n: {"fill": area_colour(n), "caption": "area %d" % n} for n in range(1, AREAS + 1)})
clip("AREA_LEVEL_NUMBER", shape("none", 60, 24, "#000000", "Lv 0", line=None, size=15, color="#ffffff"),
     MAX_LEVEL + 1, actions={n: ["stop"] for n in range(1, MAX_LEVEL + 2)},
     frame_looks={n: {"caption": "Lv %d" % (n - 1)} for n in range(1, MAX_LEVEL + 2)})
clip("AREA_LEVEL_PLATE", shape("roundRect", 72, 28, "#c04020", line="#ffffff"), 1, actions={1: ["stop"]},
     children=[place("AREA_LEVEL_NUMBER", "level")])
clip("AREA_COMPLETE_ICON", shape("circle", 56, 56, "#ffd040", "ALL", line="#a06000", size=14, color="#603000"))
clip("AREA_LIST_BUTTON", shape("roundRect", 64, 30, "#60a040", "list", line="#305020", size=14))
still("AREA_LAND_ICON", shape("roundRect", 270, 230, LANDS[0][1], line="#5a3a20"), [land for land, _ in LANDS],
      frame_looks={i + 1: {"fill": fill} for i, (_, fill) in enumerate(LANDS)},
      children=[place("AREA_BACKGROUND", "background", 0, -25),
                place("AREA_LEVEL_PLATE", "levelPlate", -90, -88),
                place("AREA_COMPLETE_ICON", "completeIcon", 100, -80),
                place("NEW_SHEEP_ICON", "sheepIcon1", -50, 60, scaleX=0.4, scaleY=0.4),
                place("NEW_SHEEP_ICON", "sheepIcon2", 30, 60, scaleX=0.4, scaleY=0.4),
                place("AREA_LIST_BUTTON", "showListButton", 95, 88)])

# The icon: the land picture with the name plate (unlocked) or the lock, price and attention mark (locked).
clip("AREA_NAME_PLATE", shape("roundRect", 270, 40, "#fff4d8", line="#a07040"), 1, actions={1: ["stop"]},
     children=[text("noText", -133, -13, 40, 26, 18, "#e06030"),
               text("nameText", -95, -13, 225, 26, 16, "#603000", "left")])
clip("AREA_PRICE_PLATE", shape("roundRect", 200, 40, "#3a2410", line="#e6a040"), 1, actions={1: ["stop"]},
     children=[text("priceText", -95, -14, 190, 28, 20, "#ffffff")])
clip("AREA_LOCK_ICON", shape("roundRect", 60, 70, "#707070", "lock", line="#303030", size=14))
clip("AREA_ATTENTION_ICON", shape("circle", 36, 36, "#ff3030", "!", line="#ffffff", size=22))
clip("AREA_TAP_AREA", shape("rect", 70, 40, "#000000", line=None))
clip("AreaIcon", shape("roundRect", 290, 305, "#fffaf0", line="#c0a080"), 1, actions={1: ["stop"]},
     children=[place("AREA_LAND_ICON", "landIcon", 0, -20),
               place("AREA_NAME_PLATE", "namePlate", 0, 125),
               place("AREA_PRICE_PLATE", "pricePlate", 0, 125),
               place("AREA_LOCK_ICON", "lockIcon", 0, -30),
               place("AREA_ATTENTION_ICON", "attentionIcon", 120, 110),
               place("AREA_TAP_AREA", "showListTapArea", 95, 68)])

# The page: four icons, or area 21 alone on the sixth page; one background frame per page.
PAGE_COLOURS = ["#e8f4d8", "#efe4d0", "#d8ecd0", "#f8f0d8", "#e0ecf8", "#eef4ff"]
clip("AREA_PAGE_BACKGROUND", shape("roundRect", 620, 650, PAGE_COLOURS[0], line=None), 6,
     actions={n: ["stop"] for n in range(1, 7)},
     frame_looks={n: {"fill": c} for n, c in enumerate(PAGE_COLOURS, start=1)})
ICON_PLACES = [(-150, -160), (150, -160), (-150, 160), (150, 160)]
icons = [place("AreaIcon", "icon%d" % k, x, y) for k, (x, y) in enumerate(ICON_PLACES, start=1)]
icons[0]["keys"] = [{"frame": 1, "x": ICON_PLACES[0][0], "y": ICON_PLACES[0][1], "scaleX": 1, "scaleY": 1},
                    {"frame": 2, "x": 0, "y": 0, "scaleX": 1.3, "scaleY": 1.3}]
clip("AreaPage", EMPTY, 2, {"four": 1, "single": 2}, {1: ["stop"], 2: ["stop"]},
     [place("AREA_PAGE_BACKGROUND", "background")] + icons)

# The screen.
clip("SELECT_BACKDROP", shape("rect", 900, 1600, "#f4e8c8", line=None, anchor="topLeft"))
clip("SELECT_SLOT", EMPTY)
clip("SELECT_PAGE_CONTAINER", EMPTY, 18, {"moved_right": 10, "move_right": 2, "move_left": 11},
     {1: ["stop"], 10: ["stop"], 18: ["gotoAndStop:1"]},
     [place("SELECT_SLOT", "leftPage", 320, 580,
            keys=[{"frame": 1, "x": 320}, {"frame": 2, "x": 320}, {"frame": 10, "x": -320, "tween": True},
                  {"frame": 11, "x": -320}, {"frame": 18, "x": 320, "tween": True}]),
      place("SELECT_SLOT", "rightPage", 960, 580,
            keys=[{"frame": 1, "x": 960}, {"frame": 2, "x": 960}, {"frame": 10, "x": 320, "tween": True},
                  {"frame": 11, "x": 320}, {"frame": 18, "x": 960, "tween": True}])])
for side, caption in [("LEFT", "<"), ("RIGHT", ">")]:
    clip("SELECT_%s_ARROW" % side, shape("circle", 64, 64, "#e08030", caption, line="#804010", size=30), 6,
         {"push": 2}, {1: ["stop"], 6: ["gotoAndStop:1"]},
         frame_looks={2: {"fill": "#c06020"}, 6: {"fill": "#e08030"}})
clip("SELECT_ARROW_TAP_AREA", shape("rect", 100, 90, "#000000", line=None))
clip("SELECT_PAGINATION", shape("roundRect", 120, 44, "#fff4d8", line="#a07040"), 1, actions={1: ["stop"]},
     children=[text("pageText", -55, -15, 110, 30, 22, "#603000"),
               place("SELECT_LEFT_ARROW", "leftButton", -200, 0),
               place("SELECT_RIGHT_ARROW", "rightButton", 200, 0),
               place("SELECT_ARROW_TAP_AREA", "leftButtonTapArea", -200, 0),
               place("SELECT_ARROW_TAP_AREA", "rightButtonTapArea", 200, 0)])
still("SELECT_AMI_ICON", shape("circle", 34, 34, "#f0e0b0", "net", line="#806040", size=11, color="#604020"),
      ["enable", "disable"], frame_looks={2: {"fill": "#b0a898", "line": "#807870", "captionColor": "#807870"}})
still("SELECT_AMI_FRAME", shape("roundRect", 240, 46, "#5a3a20", line="#e6a040", anchor="topLeft"),
      ["1line", "2line"], frame_looks={2: {"height": 86}})
clip("SELECT_CHARGE_BUTTON", shape("roundRect", 110, 40, "#40a0e0", "charge", line="#205080", size=18))
clip("SELECT_CHARGE_TIME_FRAME", shape("roundRect", 110, 32, "#303030", line=None))
clip("SELECT_AMI_STOCK", EMPTY, 1, actions={1: ["stop"]},
     children=[place("SELECT_AMI_FRAME", "iconFrame", -20, -23)] +
              [place("SELECT_AMI_ICON", "icon%d" % n, 2 + 44 * ((n - 1) % 5), 40 * ((n - 1) // 5))
               for n in range(1, 11)] +
              [place("SELECT_CHARGE_BUTTON", "chargeButton", 290, 0),
               place("SELECT_CHARGE_TIME_FRAME", "chargeTimeFrame", 290, 40),
               text("chargeTimeText", 240, 28, 100, 26, 18, "#ffffff")])
clip("SELECT_TOAMI_STOCK", shape("roundRect", 150, 46, "#5a3a20", line="#e6a040"), 1, actions={1: ["stop"]},
     children=[place("TOAMI_NET", "icon", -45, 0, scaleX=0.55, scaleY=0.55),
               text("stockText", -15, -15, 80, 30, 22, "#ffffff", "left")])
clip("SELECT_PICTURE_BOOK_BUTTON", shape("roundRect", 150, 64, "#8060c0", "picture book", line="#403060", size=18))
clip("SELECT_BACK_BUTTON", shape("roundRect", 150, 64, "#4080c0", "farm", line="#204060", size=22))
clip("SELECT_BACK_TAP_AREA", shape("rect", 160, 74, "#000000", line=None))
clip("SELECT_FOOTER_AD_FRAME", shape("rect", 640, 100, "#d8c8a8", line="#a08060", anchor="topLeft"))
clip("CaptureAreaSelectScene", EMPTY, 1, actions={1: ["stop"]},
     children=[place("SELECT_BACKDROP", "backdrop", -130, -240),
               place("SELECT_PAGE_CONTAINER", "pageContainer"),
               place("SELECT_SLOT", "header"),
               place("SELECT_AMI_STOCK", "amiStockMc", 40, 190),
               place("SELECT_TOAMI_STOCK", "toamiStockMc", 545, 190),
               place("SELECT_PAGINATION", "pagination", 320, 930),
               place("SELECT_PICTURE_BOOK_BUTTON", "pictureBookButton", 540, 985),
               place("SELECT_BACK_BUTTON", "backButton", 100, 985),
               place("SELECT_BACK_TAP_AREA", "backButtonTapArea", 100, 985),
               place("SELECT_FOOTER_AD_FRAME", "footerAdFrame", 0, 1020),
               place("SELECT_SLOT", "popLayer")])

# The unlock popup: frame 1 for areas 1 to 20, frame 2 (a wider picture, sky colours) for area 21.
still("UNLOCK_OK_BUTTON", shape("roundRect", 190, 60, "#60a040", "unlock", line="#305020", size=24),
      ["enable", "disable"], frame_looks={2: {"fill": "#a0a0a0", "line": "#707070", "captionColor": "#e0e0e0"}})
clip("UNLOCK_CLOSE_BUTTON", shape("roundRect", 190, 60, "#808080", "close", line="#404040", size=24))
clip("UNLOCK_GUARD", shape("rect", 640, 1120, "#000000", line=None, alpha=0.4, anchor="topLeft"))
clip("UNLOCK_PANEL", shape("roundRect", 520, 640, "#fff4d8", "Unlock this area?", line="#a07040", size=26,
                           color="#e06030"), 2, actions={1: ["stop"], 2: ["stop"]},
     frame_looks={2: {"fill": "#e8f2ff", "line": "#6080c0", "caption": "Open the sky island?"}})
clip("CaptureAreaUnlockPop", EMPTY, 2, {"areas": 1, "sky_island": 2}, {1: ["stop"], 2: ["stop"]},
     [place("UNLOCK_GUARD", "guard", -320, -560),
      place("UNLOCK_PANEL", "panel"),
      place("AREA_LAND_ICON", "landIcon", 0, -110, keys=[{"frame": 1, "y": -110, "scaleX": 1, "scaleY": 1},
                                                         {"frame": 2, "y": -100, "scaleX": 1.4, "scaleY": 1.1}]),
      text("areaNoText", -240, -290, 80, 34, 26, "#e06030"),
      text("areaNameText", -160, -290, 400, 34, 24, "#603000", "left"),
      text("priceText", -200, 60, 400, 40, 30, "#603000"),
      place("UNLOCK_OK_BUTTON", "okButton", 120, 220),
      place("UNLOCK_CLOSE_BUTTON", "closeButton", -120, 220)])

# The popup of too many sheep (nothing shows it yet).
clip("CAPACITY_OVER_PANEL", shape("roundRect", 480, 360, "#fff4d8", "The farm is full", line="#a07040", size=26,
                                  color="#e06030"))
clip("CapacityOverPop", EMPTY, 1, actions={1: ["stop"]},
     children=[place("UNLOCK_GUARD", "guard", -320, -560),
               place("CAPACITY_OVER_PANEL", "panel"),
               place("UNLOCK_CLOSE_BUTTON", "closeButton", 0, 120)])

write_catalogue(os.path.join(ROOT, "assets/art/capture_select.json"), symbols)
