#!/usr/bin/env python3
"""Writes the seven master files of assets/textfile/ from the tables and balance formulas below.

Tune the constants of the formulas and run it again; the CSV files it writes are committed. Values the
game design fixes (missions, grade-up stones, capture areas) are written as they are.
"""

import csv
import io
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textfile"

# --- Balance knobs -----------------------------------------------------------------------------------
SALES_BASE, SALES_GROWTH = 25, 1.22            # wool value per kind level
CAPTURE_EXP_BASE, CAPTURE_EXP_GROWTH = 4, 1.07  # experience of a caught sheep per kind level
LEVEL_EXP_BASE, LEVEL_EXP_GROWTH = 20, 1.08    # experience from capture level L to L + 1
MIX_EXP_BASE, MIX_EXP_GROWTH = 10, 1.06        # mix experience per kind number
MIX_REACH = 3                                  # three sheep of a kind mix into the kind this far above
LADDER_START, LADDER_GROWTH = 1000, 2.6        # price of the first unlock step and the factor per step
WORKSHOP_RATE_STEP, WORKSHOP_RANK_GROWTH = 0.5, 1.05
WORKSHOP_RANK_PRICE_GROWTH = 1.14  # rank L costs the opening price times this to the (L - 1)
LANDMARK_RATE_BASE, LANDMARK_RATE_PER_RANK = 0.02, 0.01
LANDMARK_RANK_PRICE_SHARE, LANDMARK_RANK_PRICE_GROWTH = 0.3, 1.15
STATUE_RATE = 0.5

# The order in which a player is meant to open things; each step costs LADDER_GROWTH times the one before.
# ("P", area, level) pasture level, ("W", workshop) workshop, ("C", capture area).
LADDER = [
    ("P", 1, 2), ("C", 2), ("W", 31), ("P", 1, 3), ("C", 3), ("W", 32), ("P", 1, 4), ("C", 4), ("W", 33),
    ("P", 2, 1), ("C", 5), ("P", 2, 2), ("W", 34), ("C", 6), ("P", 2, 3), ("P", 2, 4), ("C", 7), ("W", 35),
    ("P", 3, 1), ("C", 8), ("P", 3, 2), ("W", 36), ("C", 9), ("P", 3, 3), ("P", 3, 4), ("C", 10), ("W", 37),
    ("P", 4, 1), ("C", 11), ("P", 4, 2), ("P", 4, 3), ("C", 12), ("P", 4, 4), ("W", 38), ("P", 5, 1), ("C", 13),
    ("P", 5, 2), ("C", 14), ("P", 5, 3), ("C", 15), ("P", 5, 4), ("W", 39), ("C", 16), ("C", 17), ("C", 18),
    ("C", 19), ("C", 20), ("C", 21),
]

# --- Sheep kinds -------------------------------------------------------------------------------------
# (first kind, recommended capture level) of the 21 capture areas; the next area's level closes the span.
AREAS = [(1, 1), (7, 4), (14, 8), (20, 11), (26, 14), (33, 17), (39, 20), (45, 23), (51, 26), (57, 29),
         (63, 32), (70, 36), (76, 39), (82, 42), (88, 45), (94, 48), (101, 52), (107, 58), (113, 64),
         (119, 70), (125, 76)]
TOP_LEVEL_END = 82
RANKS = ["F", "F+", "F++", "E", "E+", "E++", "D", "D+", "D++", "C", "C+", "C++", "B", "B+", "B++", "A", "A+",
         "A++", "S", "S+", "S++"]
COLOR_JA = {"white": "白", "black": "黒", "brown": "茶", "yellow": "黄", "gray": "灰", "orange": "橙", "sky": "水色",
            "green": "緑", "purple": "紫", "pink": "桃", "red": "赤", "rainbow": "虹"}

# Kind 0 is the bonus coin sheep of the capture game. Kinds that share a variety share its pictures.
SHEEP = [
    ("Bonus Coin Sheep", "bonus", "yellow", "-"),
    ("Standard Sheep", "standard", "white", "A fluffy, friendly sheep who loves a nap in the sun."),
    ("Black Sheep", "black", "black", "The family rebel. Secretly the softest of them all."),
    ("Brown Sheep", "brown", "brown", "Smells faintly of cocoa and fresh hay."),
    ("Gray Sheep", "gray", "gray", "Quiet and thoughtful; can watch clouds for hours."),
    ("Cream Sheep", "cream", "yellow", "Round as a bun and just as sweet."),
    ("Meadow Sheep", "meadow", "green", "Grass-stained and proud of it."),
    ("Rock Sheep", "rock", "gray", "Sturdy hooves, stubborn heart."),
    ("Goatish Sheep", "goatish", "white", "Insists it is a sheep. Nobody argues."),
    ("Pebble Sheep", "pebble", "brown", "Hides shiny stones deep in its wool."),
    ("Cliff Sheep", "cliff", "gray", "Naps on ledges that make eagles nervous."),
    ("Snowcap Sheep", "snowcap", "white", "Its wool always feels a little chilly."),
    ("Echo Sheep", "echo", "sky", "Baa... baa... baa..."),
    ("Summit Sheep", "summit", "orange", "Climbed to the top and brought back a sunrise."),
    ("Moss Sheep", "moss", "green", "Soft, damp and very patient."),
    ("Acorn Sheep", "acorn", "brown", "Squirrels keep trying to bury it."),
    ("Owl Sheep", "owl", "brown", "Wise eyes, sleepy afternoons."),
    ("Mushroom Sheep", "mushroom", "red", "Pops up after every rain, spotted and cheerful."),
    ("Fern Sheep", "fern", "green", "Unfurls slowly every morning."),
    ("Berry Sheep", "berry", "purple", "Leaves little purple hoofprints everywhere."),
    ("Sandy Sheep", "sandy", "yellow", "Shakes out a small beach after every walk."),
    ("Shell Sheep", "shell", "pink", "Hold it to your ear and hear the sea."),
    ("Wave Sheep", "wave", "sky", "Its fleece curls like the surf."),
    ("Coral Sheep", "coral", "orange", "Tiny fish think it is home."),
    ("Starfish Sheep", "starfish", "red", "Always lands on its feet. All five of them."),
    ("Lighthouse Sheep", "lighthouse", "white", "Guides lost lambs home at night."),
    ("Sunset Sheep", "sunset", "orange", "Glows warm just before bedtime."),
    ("Firefly Sheep", "firefly", "yellow", "Blinks softly when it is happy."),
    ("Lavender Sheep", "lavender", "purple", "One sniff and you will want a nap."),
    ("Twilight Sheep", "twilight", "purple", "Neither day nor night, and perfectly fine with that."),
    ("Ember Sheep", "ember", "red", "Warm to hug on cold evenings."),
    ("Cricket Sheep", "cricket", "green", "Chirps a little tune at dusk."),
    ("Lantern Sheep", "lantern", "orange", "Lights the path back to the barn."),
    ("Amber Sheep", "amber", "orange", "Sticky-sweet and golden at the edges."),
    ("Canyon Sheep", "canyon", "brown", "Its baa comes back twice."),
    ("Hawk Sheep", "hawk", "brown", "Keeps a sharp lookout from the highest rock."),
    ("Copper Sheep", "copper", "orange", "Shines like a new penny at sundown."),
    ("Ridge Sheep", "ridge", "gray", "Walks the mountain's spine without a wobble."),
    ("Bonfire Sheep", "bonfire", "red", "Loves stories, songs and roasted apples."),
    ("Bat Sheep", "bat", "black", "Sleeps upside down. Do not ask how."),
    ("Fox Sheep", "fox", "orange", "Sly smile, soft heart."),
    ("Toadstool Sheep", "toadstool", "red", "Frogs rest on it when it sits still."),
    ("Hollow Sheep", "hollow", "brown", "Lives in a tree trunk and likes the echo."),
    ("Glowworm Sheep", "glowworm", "green", "A gentle green night-light."),
    ("Fawn Sheep", "fawn", "brown", "Spotted, shy and quick to blush."),
    ("Tide Sheep", "tide", "sky", "Comes and goes, but always comes back."),
    ("Gull Sheep", "gull", "white", "Will steal your sandwich, then apologise."),
    ("Crab Sheep", "crab", "red", "Walks sideways to be polite."),
    ("Driftwood Sheep", "driftwood", "brown", "Washed ashore and decided to stay."),
    ("Pearl Sheep", "pearl", "white", "Lustrous, rare and a little vain."),
    ("Harbor Sheep", "harbor", "gray", "Waves at every boat that passes."),
    ("Moon Sheep", "moon", "yellow", "Waxes fluffier every night."),
    ("Star Sheep", "star", "yellow", "Make a wish when it twinkles."),
    ("Dream Sheep", "dream", "purple", "Count it and you will fall asleep at once."),
    ("Nightcap Sheep", "nightcap", "sky", "Never goes anywhere without its pillow."),
    ("Comet Sheep", "comet", "sky", "Dashes past with a sparkly tail."),
    ("Midnight Sheep", "midnight", "black", "Hard to find in the dark, easy to love."),
    ("Crystal Sheep", "crystal", "sky", "Its wool rings like chimes in the wind."),
    ("Cave Sheep", "cave", "gray", "Knows every tunnel by heart."),
    ("Aurora Sheep", "aurora", "green", "Ripples with northern lights."),
    ("Yeti Sheep", "yeti", "white", "Big footprints, tiny voice."),
    ("Obsidian Sheep", "obsidian", "black", "Glossy, sharp-looking and very gentle."),
    ("Miner Sheep", "miner", "yellow", "Wears a lamp and whistles while it works."),
    ("Shadow Sheep", "shadow", "black", "Follows you around, quietly."),
    ("Wisp Sheep", "wisp", "sky", "Floats just above the grass."),
    ("Raccoon Sheep", "raccoon", "gray", "Washes its snacks before eating them."),
    ("Moth Sheep", "moth", "white", "Drawn to lanterns and warm laps."),
    ("Nightshade Sheep", "nightshade", "purple", "Mysterious, but only pretends to be."),
    ("Wolfish Sheep", "wolfish", "gray", "A wolf in sheep's clothing, and it likes the clothing."),
    ("Ghost Sheep", "ghost", "white", "Says boo, means hello."),
    ("Jellyfish Sheep", "jellyfish", "pink", "Wobbles along without a care."),
    ("Angler Sheep", "angler", "green", "Carries its own little lamp to parties."),
    ("Moontide Sheep", "moontide", "sky", "Rises and falls with the moon."),
    ("Plankton Sheep", "plankton", "green", "Small, but the sea would be lost without it."),
    ("Pirate Sheep", "pirate", "black", "Hunts for treasure, finds mostly clover."),
    ("Mermaid Sheep", "mermaid", "sky", "Sings to the boats on foggy nights."),
    ("Blossom Sheep", "blossom", "pink", "Sheds petals instead of wool."),
    ("Tulip Sheep", "tulip", "red", "Stands up straight to catch the sun."),
    ("Bunny Sheep", "bunny", "white", "Hops when it should trot."),
    ("Clover Sheep", "clover", "green", "Has four leaves tucked behind one ear."),
    ("Honeybee Sheep", "honeybee", "yellow", "Busy, buzzy and sweet."),
    ("Puddle Sheep", "puddle", "sky", "Cannot resist a good splash."),
    ("Snowball Sheep", "snowball", "white", "Rolls downhill and gets bigger."),
    ("Icicle Sheep", "icicle", "sky", "Drips a little when it laughs."),
    ("Penguin Sheep", "penguin", "black", "Waddles with great dignity."),
    ("Mitten Sheep", "mitten", "red", "Keeps everyone's hooves warm."),
    ("Frost Sheep", "frost", "sky", "Draws ferns on the window at night."),
    ("Sled Sheep", "sled", "brown", "Wheee!"),
    ("Maple Sheep", "maple", "red", "Turns a brilliant red each autumn."),
    ("Chestnut Sheep", "chestnut", "brown", "Toasty on the outside, soft on the inside."),
    ("Pumpkin Sheep", "pumpkin", "orange", "Round, orange and ready for a party."),
    ("Squirrel Sheep", "squirrel", "orange", "Always has a snack saved for later."),
    ("Harvest Sheep", "harvest", "yellow", "Helps bring in the wheat, mostly by napping on it."),
    ("Leafpile Sheep", "leafpile", "brown", "Jump in. It does not mind."),
    ("Watermelon Sheep", "watermelon", "green", "Green outside, pink inside, sweet all through."),
    ("Surfer Sheep", "surfer", "sky", "Catches every wave, loses every hat."),
    ("Parasol Sheep", "parasol", "pink", "Brings its own shade to the beach."),
    ("Ice Pop Sheep", "icepop", "purple", "Melts the hearts of everyone it meets."),
    ("Sunflower Sheep", "sunflower", "yellow", "Turns to follow the sun all day."),
    ("Golden Sheep", "golden", "yellow", "Its fleece is worth a king's ransom."),
    ("Royal Sheep", "royal", "purple", "Wears a tiny crown and rules with kindness."),
    ("Woodpecker Sheep", "woodpecker", "red", "Knock knock. Who is there? Sheep."),
    ("Chipmunk Sheep", "chipmunk", "brown", "Stuffs its cheeks with clover."),
    ("Lumberjack Sheep", "lumberjack", "red", "Plaid wool, strong arms, gentle soul."),
    ("Pinecone Sheep", "pinecone", "brown", "Prickly-looking, but lovely to cuddle."),
    ("Birdsong Sheep", "birdsong", "sky", "Wakes the forest every morning."),
    ("Treehouse Sheep", "treehouse", "green", "Built its own house. Invites everyone up."),
    ("Apple Sheep", "apple", "red", "One a day keeps the wolf away."),
    ("Peach Sheep", "peach", "pink", "Fuzzy in all the right ways."),
    ("Cherry Sheep", "cherry", "red", "Always comes in pairs at heart."),
    ("Plum Sheep", "plum", "purple", "Ripe, round and rather proud."),
    ("Lemon Sheep", "lemon", "yellow", "A little sour, a lot of sunshine."),
    ("Grape Sheep", "grape", "purple", "Grows in bunches on sunny slopes."),
    ("Pie Sheep", "pie", "brown", "Smells like the kitchen on a holiday."),
    ("Sweet Potato Sheep", "sweetpotato", "purple", "Roasted, toasty and full of comfort."),
    ("Cinnamon Sheep", "cinnamon", "brown", "Spicy on the nose, sweet in the heart."),
    ("Caramel Sheep", "caramel", "orange", "Sticks to you, in a good way."),
    ("Left Twin Sheep", "twin", "orange", "Always stands on the left. Ask the other one why."),
    ("Right Twin Sheep", "twin", "pink", "Always stands on the right. Ask the other one why."),
    ("Whale Sheep", "whale", "sky", "Sings songs that last for days."),
    ("Dolphin Sheep", "dolphin", "sky", "Leaps over waves just for fun."),
    ("Sea Breeze Sheep", "seabreeze", "white", "Fresh, salty and a little breezy."),
    ("Sapphire Sheep", "sapphire", "sky", "Deep blue and quietly precious."),
    ("Lagoon Sheep", "lagoon", "green", "Calm, clear and warm as a bath."),
    ("Horizon Sheep", "horizon", "sky", "Always a little further away."),
    ("Wing Sheep", "wing", "white", "Was born with wings and uses them for naps in the sky."),
    ("Kite Sheep", "kite", "red", "Soars on a string, tethered to a friend."),
    ("Cumulus Sheep", "cloud", "white", "Fluffy, white and drifting lazily by."),
    ("Thundercloud Sheep", "cloud", "gray", "Rumbles when grumpy, rains when sad."),
    ("Rainbow Sheep", "rainbow", "rainbow", "Appears after the rain and colours everything."),
    ("Celestial Sheep", "celestial", "rainbow", "The sheep of legends, woven from starlight."),
]
assert len(SHEEP) == 131


def area_of(no):
    return max(i for i, (first, _) in enumerate(AREAS) if first <= no)


def kind_levels():
    levels = [0]
    for i, (first, level) in enumerate(AREAS):
        last = AREAS[i + 1][0] - 1 if i + 1 < len(AREAS) else 130
        end = AREAS[i + 1][1] if i + 1 < len(AREAS) else TOP_LEVEL_END
        count = last - first + 1
        levels += [level + (k * (end - level)) // count for k in range(count)]
    return levels


def image_numbers():
    # Within each capture area the pictures are handed round by one, so a kind's picture number is a
    # neighbour's kind number; a kind that shares an earlier kind's variety shares its picture.
    images = [0] * 131
    for i, (first, _) in enumerate(AREAS):
        last = AREAS[i + 1][0] - 1 if i + 1 < len(AREAS) else 130
        block = list(range(first, last + 1))
        for k, no in enumerate(block):
            images[no] = block[(k + 1) % len(block)]
    first_of_variety = {}
    for no, (_, variety, _, _) in enumerate(SHEEP):
        if variety in first_of_variety:
            images[no] = images[first_of_variety[variety]]
        else:
            first_of_variety[variety] = no
    return images


def sig3(value):
    if value == 0:
        return 0
    digits = 3 - int(math.floor(math.log10(abs(value)))) - 1
    return round(value, digits)


def number(value):
    value = sig3(value)
    if abs(value) >= 1e15:
        return f"{value:.3g}"
    if float(value).is_integer():
        return str(int(value))
    return f"{value:g}"


def write(name, rows):
    buffer = io.StringIO()
    writer = csv.writer(buffer, lineterminator="\n")
    writer.writerows(rows)
    (OUT / name).write_text(buffer.getvalue(), encoding="utf-8")


def sheep_files():
    levels = kind_levels()
    images = image_numbers()
    info = [list(range(9)), ["ランク", "No", "レベル", "画像No", "名前", "種類", "説明", "ベース色", "ベース色コード"]]
    for no, (name, variety, color, description) in enumerate(SHEEP):
        rank = "F" if no == 0 else RANKS[area_of(no)]
        info.append([rank, no, levels[no], images[no], name, variety, description, COLOR_JA[color], color])
    write("SheepInfo.csv", info)

    data = [list(range(5)), ["No", "売上", "捕獲経験値", "ミックス経験値", "ミックス必要経験値"]]
    for no in range(131):
        if no == 0:
            data.append([0, 0, 1, 0, 0])
            continue
        sales = SALES_BASE * SALES_GROWTH ** (levels[no] - 1)
        capture = CAPTURE_EXP_BASE * CAPTURE_EXP_GROWTH ** (levels[no] - 1)
        mix = MIX_EXP_BASE * MIX_EXP_GROWTH ** (no - 1)
        need = 0 if no == 1 else MIX_REACH * mix / MIX_EXP_GROWTH ** MIX_REACH
        data.append([no, number(sales), round(capture), number(mix), number(need)])
    write("SheepSalesExp.csv", data)


def capture_file():
    rows = [list(range(2)), ["捕獲レベル", "次のレベルまでの経験値"]]
    for level in range(1, 101):
        rows.append([level, round(LEVEL_EXP_BASE * LEVEL_EXP_GROWTH ** (level - 1))])
    write("CaptureExp.csv", rows)


WORKSHOPS = list(range(31, 40))
LANDMARKS = list(range(51, 70))
LANDMARK_PLACE = {51: (1, 2), 52: (1, 3), 53: (1, 4), 54: (2, 1), 55: (2, 2), 56: (2, 3), 57: (2, 4), 58: (3, 1),
                  59: (3, 2), 60: (3, 3), 61: (3, 4), 62: (4, 1), 63: (4, 2), 64: (4, 3), 65: (4, 4), 66: (5, 1),
                  67: (5, 2), 68: (5, 3), 69: (5, 4)}


def ladder_prices():
    prices = {("P", 1, 1): 0, ("C", 1): 0}
    for step, key in enumerate(LADDER):
        prices[key] = LADDER_START * LADDER_GROWTH ** step
    return prices


def trimmed(row):
    while row and row[-1] == "":
        row.pop()
    return row


def rate_file():
    columns = WORKSHOPS + LANDMARKS + [70]
    rows = [["ランク"] + [f"施設{no}" for no in columns], ["-"] + columns]
    for level in range(1, 101):
        row = [level]
        for no in WORKSHOPS:
            row.append(number((1 + WORKSHOP_RATE_STEP * (no - 31)) * WORKSHOP_RANK_GROWTH ** (level - 1)))
        for j, no in enumerate(LANDMARKS):
            row.append(number(LANDMARK_RATE_BASE * (1 + 0.05 * j) + LANDMARK_RATE_PER_RANK * (level - 1))
                       if level <= 50 else "")
        row.append(STATUE_RATE if level == 1 else "")
        rows.append(trimmed(row))
    write("FactoryRate.csv", rows)


def price_file():
    prices = ladder_prices()
    columns = WORKSHOPS + LANDMARKS + [99] + [1, 2, 3, 4, 5]
    rows = [["レベル"] + [f"施設{no}" for no in columns], ["-"] + columns]
    for level in range(1, 101):
        row = [level]
        for no in WORKSHOPS:
            row.append(number(prices[("W", no)] * WORKSHOP_RANK_PRICE_GROWTH ** (level - 1)))
        for no in LANDMARKS:
            if level > 50:
                row.append("")
                continue
            base = prices[("P",) + LANDMARK_PLACE[no]] * LANDMARK_RANK_PRICE_SHARE
            row.append(0 if level == 1 else number(base * LANDMARK_RANK_PRICE_GROWTH ** (level - 2)))
        row.append(number(prices[("C", level)]) if level <= 21 else "")
        for area in range(1, 6):
            row.append(number(prices[("P", area, level)]) if level <= 4 else "")
        rows.append(trimmed(row))
    write("UnlockPrice.csv", rows)


GRADE_UP = {
    2: [10, 13, 22, 39, 66, 85, 137, 184, 233, 158, 169, 181, 194, 209, 224, 240, 256, 272, 289, 306, 324, 342, 360,
        378, 398, 418, 438, 458, 0],
    3: [15, 18, 31, 57, 99, 151, 222, 257, 283],
    4: [26, 46, 74, 125, 202, 269, 299, 327, 344],
    5: [114, 167, 244, 312, 361, 379, 400, 419, 440],
}


def grade_file():
    columns = WORKSHOPS + LANDMARKS + [70]
    rows = [["グレード"] + [f"施設{no}" for no in columns], ["-"] + columns, [1] + [0] * len(columns)]
    for grade in range(2, 6):
        rows.append([grade] + GRADE_UP[grade])
    write("GradeUp.csv", rows)


CONTENT_JA = {"complete": "デイリー達成", "sheep_capture": "ひつじ捕獲", "sheep_collection": "ひつじ収集",
              "fever": "フィーバー", "mix": "ミックス", "gacha": "ガチャ", "factory": "工房生産"}
REWARD_JA = {"money": "お金", "gacha_ticket": "ガチャチケット", "toami": "投げ網", "rainbow_stone": "虹の石"}
DAILY = [("complete", 2, "gacha_ticket", 2), ("sheep_capture", 10, "money", 3), ("fever", 2, "toami", 2),
         ("mix", 2, "rainbow_stone", 3), ("gacha", 6, "money", 3)]
ACHIEVEMENTS = [
    ("sheep_capture", [10, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000], "money", [2, 2, 3, 3, 3, 3, 5, 5, 5, 5]),
    ("sheep_collection", [10, 20, 30, 40, 50, 60, 70, 80, 90, 100], "gacha_ticket", [3] * 10),
    ("fever", [5, 10, 20, 30, 40, 50, 60, 70, 80, 100], "rainbow_stone", [5, 10, 15, 20, 25, 30, 35, 40, 45, 50]),
    ("mix", [5, 10, 20, 30, 50, 100, 200, 300, 500, 1000], "toami", [3] * 10),
    ("gacha", [5, 10, 20, 30, 50, 100, 200, 300, 500, 1000], "money", [2, 3, 3, 5, 5, 10, 10, 20, 20, 30]),
    ("factory", [100, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000, 10000000], "rainbow_stone",
     [5, 10, 15, 20, 25, 30, 35, 40, 45, 50]),
    ("sheep_collection", [110, 120, 130], "gacha_ticket", [3] * 3),
    ("fever", [125, 150, 175, 200, 225, 250, 275, 300], "rainbow_stone", [50] * 8),
]


def achievement_file():
    rows = [list(range(9)), ["No", "種別", "内容", "目標", "報酬種別", "報酬値", "kind", "content", "reward"]]
    for no, (content, target, reward, value) in enumerate(DAILY, start=1):
        rows.append([no, "デイリー", CONTENT_JA[content], target, REWARD_JA[reward], value, "daily", content, reward])
    no = 1
    for content, targets, reward, values in ACHIEVEMENTS:
        for target, value in zip(targets, values):
            rows.append([no, "実績", CONTENT_JA[content], target, REWARD_JA[reward], value, "achievement", content,
                         reward])
            no += 1
    assert no == 72
    write("Achievement.csv", rows)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    sheep_files()
    capture_file()
    rate_file()
    price_file()
    grade_file()
    achievement_file()
