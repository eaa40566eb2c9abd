#!/usr/bin/env python3
"""Writes assets/art/goldsheepticket.json: the placeholder art of the gold-sheep ticket question of the
capture game. Run it after changing this file and check the output in."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_symbols import child, clip_entry, look, text, write_catalogue  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

symbols = {
    "TICKET_BACKGROUND": clip_entry(look("rect", 900, 1600, "#2c3a4a", line=None), actions={1: ["stop"]}),
    "TICKET_ICON": clip_entry(look("roundRect", 120, 80, "#f0c020", "Gold ticket", 18, "#806010")),
    "TICKET_OK_BUTTON": clip_entry(look(w=200, h=72, fill="#f0a030", caption="Use", size=28, color="#ffffff")),
    "TICKET_CANCEL_BUTTON": clip_entry(look(w=200, h=72, fill="#b8b0a4", caption="Cancel", size=28, color="#ffffff")),
}
symbols["GoldSheepTicketPop"] = clip_entry(look(w=540, h=480, fill="#fff8e8", line="#b07a3a"), children=[
    # The popup stands at the stage centre; its background layer is placed for the stage's origin.
    child("TICKET_BACKGROUND", "background", -320, -560),
    text("titleText", -250, -210, 500, 40, 26, value="Use a gold-sheep ticket?"),
    child("TICKET_ICON", "ticketIcon", 0, -110),
    text("sheepCountText", -170, -36, 100, 36, 28), text("sheepUnitText", -70, -36, 90, 36, 24, value="sheep"),
    text("coinText", 30, -36, 160, 36, 28),
    child("TICKET_OK_BUTTON", "okButton", -120, 150), child("TICKET_CANCEL_BUTTON", "cancelButton", 120, 150)])

if __name__ == "__main__":
    write_catalogue(os.path.join(ROOT, "assets/art/goldsheepticket.json"), symbols)
