#!/usr/bin/env python3
"""Writes assets/art/factorypop.json: the placeholder art of the upgrade popups (workshop and landmark
lists with their rows), the grade-up result popup and the stone exchange popups. The icon frames come
from the facility and landmark tables in code. Run it after changing this file and check the output in."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_symbols import child, clip_entry, look, text, write_catalogue  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MASTER = os.path.join(ROOT, "src/game/data/Master")

# The row's backing frame: its height is the row height of the list layout.
ROW_W, ROW_H = 560, 196
# The popups stand at the stage centre; their background layer is placed for the stage's origin.
BG_X, BG_Y = -320, -560


def workshops():
    text = open(os.path.join(MASTER, "FacilityMaster.cpp"), encoding="utf-8").read()
    rows = re.findall(r'\{(\d+), "([^"]*)", "([a-z_]+)", "([a-z_]+)"', text)
    return [(int(n), name, code, product) for n, name, code, product in rows if 31 <= int(n) <= 39]


def landmarks():
    text = open(os.path.join(MASTER, "DecorationMaster.cpp"), encoding="utf-8").read()
    return [(int(n), name, code) for n, name, code in re.findall(r'\{(\d+), "([^"]*)", "([a-z_]+)"', text)]


symbols = {}


def clip(name, lk, frames=1, labels=None, actions=None, children=None, frame_looks=None):
    symbols[name] = clip_entry(lk, frames, labels, actions, children, frame_looks)


def labelled(name, labels, lk, caption_of=lambda label: label):
    """One stopped frame per label, each captioned."""
    clip(name, lk, len(labels), {l: i + 1 for i, l in enumerate(labels)}, {i + 1: ["stop"] for i in range(len(labels))},
         frame_looks={i + 1: {"caption": caption_of(l)} for i, l in enumerate(labels)})


def show_hide(name, lk, children=None):
    """A part that rests hidden, fades in from "show" to "showed" and out from "hide" to "hidden"."""
    clip(name, lk, 18, {"hidden": 1, "show": 2, "showed": 10, "hide": 11},
         {1: ["stop"], 10: ["stop"], 18: ["gotoAndStop:hidden"]}, children,
         {1: {"alpha": 0}, 2: {"alpha": 0.3}, 6: {"alpha": 0.7}, 10: {"alpha": 1}, 14: {"alpha": 0.5}})


def button_states(name, w, h, children):
    """A row button: "enable", "disable", "pushed" and "max". Its texts stand one above the other and
    give way to the "MAX" caption at the cap."""
    shown = [c["name"] for c in children]
    actions = {f: ["showChild:" + n for n in shown] + ["stop"] for f in range(1, 4)}
    actions[4] = ["hideChild:" + n for n in shown] + ["stop"]
    clip(name, look(w=w, h=h, fill="#f0a030", caption="", size=18, color="#ffffff"), 4,
         {"enable": 1, "disable": 2, "pushed": 3, "max": 4}, actions, children,
         {2: {"fill": "#b8b0a4"}, 3: {"fill": "#c07810"}, 4: {"fill": "#e05050", "caption": "MAX"}})


def popup_background(name):
    clip(name, look("rect", 900, 1600, "#2c3a4a", line=None), actions={1: ["stop"]})


def build_rows():
    shops, marks = workshops(), landmarks()
    icons = [p for _, _, _, p in shops] + [c + s for n, _, c in marks if n != 70 for s in ("_1", "_2")]
    labelled("FPOP_ICON_MC", icons, look(w=96, h=96, fill="#fff8e8", caption="", size=14))
    clip("FPOP_ICON", look("none", 96, 96), 8, {"stay": 1, "start": 2}, {1: ["stop"], 8: ["stop"]},
         [child("FPOP_ICON_MC", "mc", 0, 0, keys=[{"frame": 2, "scaleX": 1.2, "scaleY": 1.2},
                                                 {"frame": 8, "scaleX": 1, "scaleY": 1, "tween": True}])])
    clip("FPOP_ARROW", look("rect", 40, 30, "#60b040", "→", 22, "#ffffff"), 2, {"rankup": 1, "none": 2},
         {1: ["stop"], 2: ["stop"]})
    clip("FPOP_MARK", look("circle", 22, 22, "#e03030", "!", 14, "#ffffff", "#ffffff"))
    clip("FPOP_EFFECT", look("circle", 120, 120, "#fff080", line=None), 12, {"init": 1, "show": 2},
         {1: ["stop"], 12: ["gotoAndStop:init"]}, frame_looks={1: {"alpha": 0}, 2: {"alpha": 0.8}, 8: {"alpha": 0.3}})
    clip("FPOP_MAX_BOARD", look(w=170, h=84, fill="#ffe080", caption="MAX RANK", size=24, color="#a05010"))
    clip("FPOP_COVER", look(w=ROW_W, h=ROW_H, fill="#504840", caption="Not owned yet", size=26, color="#ffffff",
                            line=None), frame_looks={1: {"alpha": 0.9}})
    clip("FPOP_BACK_FRAME", look(w=ROW_W, h=ROW_H, fill="#fff8e8", line="#b07a3a", anchor="topLeft"), 2,
         {"factory": 1, "decoration": 2}, {1: ["stop"], 2: ["stop"]}, frame_looks={2: {"fill": "#eef8e0"}})
    clip("FPOP_COIN", look("circle", 22, 22, "#f0c020", "$", 14, "#806010"))
    clip("FPOP_UP", look("rect", 18, 22, "#e05050", "↑", 16, "#ffffff", None))
    clip("FPOP_SALES", look("none", 0, 0), children=[text("priceText", 0, -14, 120, 28, 20, "#402810", "left")])
    clip("FPOP_NEXT_SALES", look("none", 0, 0), children=[
        text("priceText", -60, -14, 120, 28, 20, "#402810"), child("FPOP_COIN", "coinIcon", -70, 0),
        child("FPOP_UP", "upIcon", 70, 0)])
    clip("FPOP_RANK", look("none", 0, 0), children=[child("MACHINERY_RANK_NUM", "num", 0, 0)])
    for name, sales in (("FPOP_CURRENT_INFO", "FPOP_SALES"), ("FPOP_NEXT_INFO", "FPOP_NEXT_SALES")):
        clip(name, look(w=160, h=84, fill="#f4ead4", line="#c0a070"), children=[
            child("FPOP_RANK", "rank", 0, -22), child(sales, "sales", 0, 16),
            text("percentageText", -60, 2, 120, 28, 22, "#c04010")])
    clip("FPOP_RATE_NUMBER", look("none", 30, 20, "#000000", "×1", 14), 3, None, {f: ["stop"] for f in range(1, 4)},
         frame_looks={f: {"caption": "×%d" % f} for f in range(1, 4)})
    button_states("FPOP_RANK_UP_BUTTON", 150, 56, [
        text("caption", -70, -27, 140, 25, 16, "#ffffff", value="Rank up"),
        text("priceText", -70, -1, 140, 27, 18, "#ffffff")])
    button_states("FPOP_GRADE_UP_BUTTON", 150, 56, [
        text("countText", -70, -27, 140, 25, 16, "#ffffff"), text("priceText", -40, -1, 80, 27, 18, "#ffffff"),
        child("FPOP_RATE_NUMBER", "rateNumber", 56, 13)])
    clip("scenes.MainGame.FactoryPop.ListContent", look("none", ROW_W, ROW_H, anchor="topLeft"), children=[
        child("FPOP_BACK_FRAME", "backFrame", 0, 0),
        child("FPOP_ICON", "icon", 62, 70), child("FPOP_EFFECT", "rankIconEffect", 62, 150),
        child("MACHINERY_RANK_ICON", "rankIcon", 62, 150),
        text("nameText", 120, 8, 300, 32, 24, "#402810", "left"),
        child("FPOP_CURRENT_INFO", "currentRankInfo", 208.45, 86),
        child("FPOP_ARROW", "arrowIcon", 315, 86),
        child("FPOP_NEXT_INFO", "nextRankInfo", 421.5, 86),
        child("FPOP_MAX_BOARD", "rankMaxBoard", 208.45, 86),
        child("FPOP_RANK_UP_BUTTON", "rankUpButton", 250, 163),
        child("FPOP_GRADE_UP_BUTTON", "gradeUpButton", 440, 163),
        child("FPOP_MARK", "rankUpAttentionMark", 318, 134), child("FPOP_MARK", "gradeUpAttentionMark", 508, 134),
        child("FPOP_COVER", "unlockCover", ROW_W / 2, ROW_H / 2)])
    clip("FPOP_CONTAINER", look("none", 0, 0))
    clip("FPOP_MASK", look("rect", 580, 640, "#ffffff", line=None, anchor="topLeft"))
    for name in ("FactoryListScrollContainer", "FactoryListScrollContainer2"):
        clip(name, look("none", 0, 0), children=[child("FPOP_CONTAINER", "container", 0, 0),
                                                 child("FPOP_MASK", "scrollMask", 0, 0)])
    return shops, marks


def build_popups():
    popup_background("FPOP_BACKGROUND")
    clip("FPOP_MONEY_MC", look(w=420, h=56, fill="#402810", line="#201008"), children=[
        text("moneyText", -200, -18, 200, 34, 24, "#ffffff"), text("rainbowStoneText", 10, -18, 190, 34, 24, "#a0e8ff")])
    clip("FPOP_MONEY_BOARD", look("none", 0, 0), 18, {"hidden": 1, "show": 2, "showed": 10, "hide": 11},
         {1: ["stop"], 10: ["stop"], 18: ["gotoAndStop:hidden"]}, [child("FPOP_MONEY_MC", "mc", 0, 0)])
    show_hide("FPOP_EXCHANGE_BUTTON", look(w=150, h=64, fill="#60b0e0", caption="Exchange", size=22, color="#ffffff"))
    show_hide("FPOP_DECORATION_LIST_BUTTON", look(w=150, h=64, fill="#70a050", caption="Landmarks", size=22,
                                                  color="#ffffff"))
    clip("FPOP_CLOSE_BUTTON", look(w=200, h=72, fill="#f0a030", caption="Close", size=28, color="#ffffff"))
    clip("FPOP_TITLE", look(w=360, h=56, fill="#c9955a", caption="Upgrade", size=30, color="#ffffff"))
    clip("FPOP_TAB", look(w=600, h=64, fill="#c9955a", caption="Workshops | landmarks", size=22, color="#ffffff"), 2,
         {"factory": 1, "decoration": 2}, {1: ["stop"], 2: ["stop"]},
         frame_looks={1: {"caption": "[Workshops]   Landmarks"}, 2: {"caption": "Workshops   [Landmarks]"}})
    clip("FPOP_TAB_AREA", look("rect", 290, 64, "#ffffff", line=None))
    frame = look(w=620, h=1000, fill="#fff0d0", line="#b07a3a")
    clip("FactoryPop", frame, children=[
        child("FPOP_BACKGROUND", "background", BG_X, BG_Y), child("FPOP_TITLE", "title", 0, -460),
        child("FPOP_MONEY_BOARD", "moneyBoard", 0, -390),
        child("FPOP_CONTAINER", "scrollContainer", -290, -350),
        child("FPOP_EXCHANGE_BUTTON", "exchangeButton", -200, 440),
        child("FPOP_CLOSE_BUTTON", "closeButton", 60, 440)])
    clip("FactoryAndDecorationPop", frame, children=[
        child("FPOP_BACKGROUND", "background", BG_X, BG_Y), child("FPOP_TITLE", "title", 0, -460),
        child("FPOP_MONEY_BOARD", "moneyBoard", 0, -395),
        child("FPOP_TAB", "tab", 0, -330),
        child("FPOP_TAB_AREA", "tapFactoryTab", -150, -330), child("FPOP_TAB_AREA", "tapDecorationTab", 150, -330),
        child("FPOP_CONTAINER", "factoryScrollContainer", -290, -290),
        child("FPOP_CONTAINER", "decorationScrollContainer", -290, -290),
        child("FPOP_EXCHANGE_BUTTON", "exchangeButton", -200, 440),
        child("FPOP_DECORATION_LIST_BUTTON", "decorationListButton", 200, 440),
        child("FPOP_CLOSE_BUTTON", "closeButton", 0, 440)])


def build_grade_up(shops, marks):
    show_hide("FGRADE_TITLE", look(w=420, h=64, fill="#e0a030", caption="Grade up!", size=32, color="#ffffff"))
    clip("FGRADE_STAR", look("circle", 80, 80, "#ffd040", "★1", 22, "#a06010"), 5, None,
         {f: ["stop"] for f in range(1, 6)}, frame_looks={f: {"caption": "★%d" % f} for f in range(1, 6)})
    show_hide("FGRADE_GRADE_STAR", look("none", 80, 80), [child("FGRADE_STAR", "star", 0, 0)])
    images = [c + "_1" for _, _, c, _ in shops] + [c + s for n, _, c in marks for s in ("_1", "_2")]
    labelled("FGRADE_MAIN_IMAGE", images, look(w=220, h=160, fill="#fff8e8", caption="", size=16))
    clip("FGRADE_SALES", look("none", 0, 0), children=[text("salesText", 0, -16, 160, 32, 24, "#402810", "left")])
    show_hide("FGRADE_POP", look("circle", 120, 120, "#ff8060", "UP!", 30, "#ffffff"))
    common = [
        child("FGRADE_TITLE", "title", 0, -300), child("FGRADE_GRADE_STAR", "gradeStar", 0, -220),
        child("FGRADE_MAIN_IMAGE", "mainImage", 0, -70),
        child("MACHINERY_RANK_ICON", "beforeRankIcon", 228 - 320, 80),
        child("MACHINERY_RANK_ICON", "afterRankIcon", 460 - 320, 80),
        child("FGRADE_POP", "pop", 200, 20)]
    clip("FGRADE_MC_FACTORY", look("none", 0, 0), children=common + [
        child("FGRADE_SALES", "beforeSales", 228 - 320, 150), child("FGRADE_SALES", "afterSales", 460 - 320, 150)])
    clip("FGRADE_MC_DECORATION", look("none", 0, 0), children=common + [
        text("beforePercentageText", 228 - 320 - 80, 134, 160, 32, 24, "#c04010"),
        text("afterPercentageText", 460 - 320 - 80, 134, 160, 32, 24, "#c04010")])
    clip("FGRADE_POP_MC", look(w=580, h=760, fill="#fff4dc", line="#b07a3a"), 2, {"factory": 1, "decoration": 2},
         {1: ["stop"], 2: ["stop"]},
         [child("FGRADE_MC_FACTORY", "mc", 0, 0, frames=[1, 1]), child("FGRADE_MC_DECORATION", "mc", 0, 0, frames=[2, 2])],
         {2: {"fill": "#eef8e0"}})
    show_hide("FGRADE_CLOSE_BUTTON", look(w=200, h=72, fill="#f0a030", caption="OK", size=30, color="#ffffff"))
    clip("FGRADE_BACKGROUND", look("rect", 900, 1600, "#2c3a4a", line=None), actions={1: ["stop"]})
    clip("FactoryGradeUpPop", look("none", 0, 0), 29, {"init": 2, "show": 3},
         {1: ["gotoAndStop:init"], 2: ["stop"], 29: ["stop"]}, [
             child("FGRADE_BACKGROUND", "background", BG_X, BG_Y),
             child("FGRADE_POP_MC", "popMc", 0, 0, keys=[{"frame": 1, "scaleX": 0.6, "scaleY": 0.6, "alpha": 0},
                                                        {"frame": 3, "scaleX": 0.6, "scaleY": 0.6, "alpha": 0},
                                                        {"frame": 29, "scaleX": 1, "scaleY": 1, "alpha": 1,
                                                         "tween": True}]),
             child("FGRADE_CLOSE_BUTTON", "closeButton", 0, 320)])


def build_exchange():
    popup_background("EXCHANGE_BACKGROUND")
    clip("EXCHANGE_OFFER_BUTTON", look(w=170, h=64, fill="#60b0e0", caption="Exchange", size=22, color="#ffffff"), 2,
         {"enable": 1, "disable": 2}, {1: ["stop"], 2: ["stop"]}, frame_looks={2: {"fill": "#b8b0a4"}})
    clip("EXCHANGE_CLOSE_BUTTON", look(w=200, h=72, fill="#f0a030", caption="Close", size=28, color="#ffffff"))
    clip("EXCHANGE_STONE_ICON", look("circle", 40, 40, "#a0e8ff", "◆", 20, "#406080"))
    clip("EXCHANGE_MONEY_ICON", look("circle", 40, 40, "#f0c020", "$", 20, "#806010"))
    clip("EXCHANGE_NET_ICON", look("circle", 40, 40, "#90d070", "net", 14, "#305020"))
    clip("ExchangePop", look(w=580, h=620, fill="#fff0d0", line="#b07a3a", caption=None), children=[
        child("EXCHANGE_BACKGROUND", "background", BG_X, BG_Y),
        text("titleText", -200, -290, 400, 40, 28, "#402810", value="Exchange rainbow stones"),
        child("EXCHANGE_STONE_ICON", "moneyStoneIcon", -230, -160), text("moneyStoneText", -205, -176, 130, 32, 22),
        child("EXCHANGE_MONEY_ICON", "moneyIcon", -40, -160), text("targetMoneyText", -15, -176, 140, 32, 22),
        child("EXCHANGE_OFFER_BUTTON", "moneyExchangeButton", 190, -160),
        child("EXCHANGE_STONE_ICON", "toamiStoneIcon", -230, 0), text("toamiStoneText", -205, -16, 130, 32, 22),
        child("EXCHANGE_NET_ICON", "toamiIcon", -40, 0), text("targetToamiText", -15, -16, 140, 32, 22),
        child("EXCHANGE_OFFER_BUTTON", "toamiExchangeButton", 190, 0),
        child("EXCHANGE_CLOSE_BUTTON", "closeButton", 0, 240)])
    labelled("EXCHANGE_TARGET_ICON", ["money", "toami"], look("circle", 56, 56, "#f0c020", "", 16, "#806010"),
             lambda l: {"money": "$", "toami": "net"}[l])
    clip("EXCHANGE_CONFIRM_BUTTON", look(w=200, h=72, fill="#60b0e0", caption="Exchange", size=26, color="#ffffff"))
    clip("EXCHANGE_CANCEL_BUTTON", look(w=200, h=72, fill="#b8b0a4", caption="Cancel", size=26, color="#ffffff"))
    clip("scenes.MainGame.ExchangePop.ConfirmPop", look(w=540, h=460, fill="#fff8e8", line="#b07a3a"), children=[
        child("EXCHANGE_BACKGROUND", "background", BG_X, BG_Y),
        text("messageText", -250, -190, 500, 40, 24, "#402810"),
        child("EXCHANGE_STONE_ICON", "stoneIcon", -150, -70), text("rainbowStoneText", -125, -86, 140, 32, 24),
        child("EXCHANGE_TARGET_ICON", "targetIcon", 60, -70), text("targetText", 95, -86, 140, 32, 24),
        child("EXCHANGE_CONFIRM_BUTTON", "exchangeButton", -120, 140),
        child("EXCHANGE_CANCEL_BUTTON", "cancelButton", 120, 140)])


if __name__ == "__main__":
    shop_rows, mark_rows = build_rows()
    build_popups()
    build_grade_up(shop_rows, mark_rows)
    build_exchange()
    write_catalogue(os.path.join(ROOT, "assets/art/factorypop.json"), symbols)
