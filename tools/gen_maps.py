#!/usr/bin/env python3
"""Writes the level maps of the first episode of each hero's story into content/maps/.

Usage: python3 tools/gen_maps.py [--out content/maps]

The output is checked in; the game's loader validates it at start-up (content/README.md, "maps").
The same script always writes the same files (its random source is seeded per map).

Each map is a climb of rows from the start platform at the bottom to the teleport (levels 1 to 5)
or the boss (level 6) at the top. Rows hold one to three platforms; every platform is linked to
the platforms of the next row in the columns next to its own, and some rows have links across,
so paths branch and meet again. Single-platform rows are chokepoints; most carry an enemy, so a
level cannot be crossed without fighting. Enemies grow stronger with the level; food, a chest,
a shop and a trader stand on side platforms, an anvil near the teleport of levels 3 and 5, and a
mimic among the enemies of levels 3 and 4 (see the room tables below).
"""

import argparse
import json
import math
import os
import random

HEROES = ["Knight", "Sharper", "Enchantress"]
VARIANTS = "ABC"

# Enemies by level, weakest first; the count of enemies per level (3 to 6, rising).
ENEMIES = {
    1: ["Rat", "Rat", "Goblin"],
    2: ["Rat", "Goblin", "Giant Spider", "Bandit"],
    3: ["Goblin", "Bandit", "Giant Spider", "Skeleton"],
    4: ["Bandit", "Skeleton", "Swamp Witch", "Giant Spider", "Skeleton"],
    5: ["Skeleton", "Swamp Witch", "Ice Golem", "Bandit", "Thunder Wraith", "Skeleton"],
    6: ["Skeleton", "Swamp Witch", "Orc Warlord"],
}
BOSS = {"Knight": "Red Dragon", "Sharper": "Red Dragon", "Enchantress": "Lich King"}

# What the rooms hold, with intent: chests give a card that suits the hero and grows with the
# level; shops sell a cheap card, a stronger one and a third paid by a video (two prices for three
# offers: the third costs the second's price), dearer on later levels; anvils stand near the
# teleport of the levels before the hard ones (3, before the stronger level 4, and 5, before the
# boss) and beside the start of the boss's level, so the hero forges a card just before it is
# needed; traders offer a card worth more than
# the hero's start cards; mimics on levels 3 and 4 deliver a good card and fight with a mystery box.
CHEST_CARDS = {  # by level, one per variant A, B, C
    "Knight": {1: ["Healing Potion", "Dagger", "Whetstone"], 2: ["Dagger", "Thorn Mail", "Poison Vial"],
               3: ["Whetstone", "Smoke Bomb", "Thorn Mail"], 4: ["Greater Potion", "Iron Shield", "Last Stand"],
               5: ["War Hammer", "Greater Potion", "Hourglass"], 6: ["Greater Potion"]},
    "Sharper": {1: ["Lucky Coin", "Chisel", "Dagger"], 2: ["Mirror", "Poison Vial", "Whetstone"],
                3: ["Shackles", "Loaded Dice", "Blinding Powder"], 4: ["Twin Daggers", "Grindstone", "Smoke Bomb"],
                5: ["Hourglass", "Venom Flask", "Last Stand"], 6: ["Greater Potion"]},
    "Enchantress": {1: ["Healing Potion", "Spark", "Smoke Bomb"], 2: ["Spark", "Blinding Powder", "Healing Potion"],
                    3: ["Vampiric Touch", "Thorn Harvest", "Shackles"], 4: ["Greater Potion", "Inferno", "Spark"],
                    5: ["Inferno", "Vampiric Touch", "Hourglass"], 6: ["Greater Potion"]},
}
SHOP_CARDS = {  # by level: offers and prices
    "Knight": {2: (["Healing Potion", "Poison Vial", "Thorn Mail"], [6, 8]),
               4: (["Greater Potion", "Iron Shield", "War Hammer"], [10, 14, 18]),
               5: (["Greater Potion", "Last Stand"], [10, 16])},
    "Sharper": {2: (["Healing Potion", "Loaded Dice", "Shackles"], [6, 10]),
                4: (["Greater Potion", "Grindstone", "Venom Flask"], [10, 12, 16]),
                5: (["Greater Potion", "Hourglass"], [10, 18])},
    "Enchantress": {2: (["Healing Potion", "Vampiric Touch", "Thorn Harvest"], [6, 12]),
                    4: (["Greater Potion", "Smoke Bomb", "Inferno"], [10, 9, 18]),
                    5: (["Greater Potion", "Vampiric Touch"], [10, 12])},
}
TRADE_CARDS = {  # by level
    "Knight": {2: "Fire Sword", 4: "Iron Shield"},
    "Sharper": {2: "Twin Daggers", 4: "Venom Flask"},
    "Enchantress": {2: "Great Fireball", 4: "Inferno"},
}
MIMIC_CARDS = {"Knight": "Fire Sword", "Sharper": "Lucky Coin", "Enchantress": "Vampiric Touch"}
MYSTERY_POOL = ["Slash", "Claw", "Greedy Grab", "Heavy Blow", "Rusty Shield"]

ROW_GAP = 300.0   # map units between rows
COLUMN_GAP = 330.0
JITTER = 40.0


def row_widths(rng, level):
    """Widths of the rows between the start row and the goal row."""
    # Rows between start and goal: more with the level; total platforms 10 to 25.
    middle = {1: 5, 2: 6, 3: 7, 4: 7, 5: 8, 6: 6}[level]
    while True:
        widths = []
        for r in range(middle):
            # A chokepoint every third row, the rest two or three wide.
            if r % 3 == 2:
                widths.append(1)
            else:
                widths.append(rng.choice([2, 3, 3]))
        total = 2 + sum(widths)
        if 10 <= total <= 25:
            return [1] + widths + [1]


def columns_for(width, rng):
    if width == 1:
        return [rng.choice([-1, 0, 0, 1])]
    if width == 2:
        return rng.choice([[-1, 0], [0, 1], [-1, 1]])
    return [-1, 0, 1]


def build_rows(rng, level):
    rows = []
    for r, width in enumerate(row_widths(rng, level)):
        cols = columns_for(width, rng) if 0 < r else [0]
        if r == 0:
            cols = [0]
        rows.append(cols)
    # The goal row sits in the middle column.
    rows[-1] = [0]
    return rows


def make_map(hero, level, variant, episode=1):
    seed = f"{hero}-{episode}-{level}-{variant}"
    rng = random.Random(seed)
    rows = build_rows(rng, level)
    platforms = []  # dicts: row, col, x, y, neighbours (set)
    index_of = {}
    for r, cols in enumerate(rows):
        for c in cols:
            x = c * COLUMN_GAP + (rng.uniform(-JITTER, JITTER) if r not in (0, len(rows) - 1) else 0.0)
            y = r * ROW_GAP + (rng.uniform(-JITTER, JITTER) * 0.5 if r not in (0, len(rows) - 1) else 0.0)
            index_of[(r, c)] = len(platforms)
            platforms.append({"row": r, "col": c, "x": round(x, 1), "y": round(y, 1), "n": []})

    def link(a, b):
        if b not in platforms[a]["n"]:
            platforms[a]["n"].append(b)
        if a not in platforms[b]["n"]:
            platforms[b]["n"].append(a)

    for r in range(len(rows) - 1):
        here, above = rows[r], rows[r + 1]
        for c in here:
            targets = [d for d in above if abs(d - c) <= 1]
            if not targets:
                targets = [min(above, key=lambda d: abs(d - c))]
            for d in targets:
                link(index_of[(r, c)], index_of[(r + 1, d)])
        for d in above:  # every platform above has a way down
            if not any(index_of[(r + 1, d)] in platforms[index_of[(r, c)]]["n"] for c in here):
                c = min(here, key=lambda c: abs(d - c))
                link(index_of[(r, c)], index_of[(r + 1, d)])
        # Links across a row now and then: side paths that meet.
        if len(above) >= 2 and rng.random() < 0.45:
            a, b = rng.sample(above, 2)
            if abs(a - b) == 1:
                link(index_of[(r + 1, a)], index_of[(r + 1, b)])

    start = 0
    goal = len(platforms) - 1

    # Rooms. Enemies first: chokepoints (single rows except start and goal), then other platforms.
    enemies = list(ENEMIES[level])
    rng.shuffle(enemies)
    enemies.sort(key=lambda e: ENEMIES[level].index(e))  # weakest low on the map
    rooms = {}
    choke = [index_of[(r, rows[r][0])] for r in range(1, len(rows) - 1) if len(rows[r]) == 1]
    others = [i for i in range(len(platforms)) if i not in (start, goal) and i not in choke]
    rng.shuffle(others)
    enemy_places = choke[:]
    # Never put an enemy right next to the start: the first steps are free.
    others_ok = [i for i in others if start not in platforms[i]["n"]]
    others_rest = [i for i in others if i not in others_ok]
    while len(enemy_places) < len(enemies) and others_ok:
        enemy_places.append(others_ok.pop())
    enemy_places = sorted(enemy_places[: len(enemies)], key=lambda i: (platforms[i]["row"], platforms[i]["col"]))
    # A mimic takes the place of a middle enemy on levels 3 and 4 (variants A and B).
    if level in (3, 4) and variant != "C" and len(enemies) >= 3:
        enemies[len(enemies) // 2] = "Mimic"
    for i, name in zip(enemy_places, enemies):
        rooms[i] = {"kind": "enemy", "enemy": name}
        if name == "Mimic":
            rooms[i]["card"] = MIMIC_CARDS[hero]
            rooms[i]["pool"] = MYSTERY_POOL
    free = [i for i in others_ok + others_rest if i not in rooms]
    free.sort(key=lambda i: (platforms[i]["row"], platforms[i]["col"]))

    if level == 6:
        rooms[goal] = {"kind": "enemy", "enemy": BOSS[hero]}
    else:
        rooms[goal] = {"kind": "teleport"}

    extras = []
    foods = 2 if level >= 3 else 1
    for k in range(foods):
        extras.append({"kind": "food", "hp": 6 + 2 * level})
    extras.append({"kind": "chest", "card": CHEST_CARDS[hero][level][VARIANTS.index(variant) % len(CHEST_CARDS[hero][level])]})
    if level in SHOP_CARDS[hero]:
        cards, costs = SHOP_CARDS[hero][level]
        extras.append({"kind": "shop", "cards": cards, "costs": costs})
    if level in TRADE_CARDS[hero] and variant != "C":
        extras.append({"kind": "trade", "card": TRADE_CARDS[hero][level]})
    rng.shuffle(extras)
    spread = free[:]
    if level in (3, 5) and spread:
        # The anvil: the free platform nearest the teleport.
        near_goal = max(spread, key=lambda i: (platforms[i]["row"], -abs(platforms[i]["col"])))
        spread.remove(near_goal)
        rooms[near_goal] = {"kind": "anvil"}
    if level == 6:
        # The boss's level opens with an anvil beside the start: one last forge before the boss.
        beside = [i for i in spread if i in platforms[start]["n"]]
        if beside:
            spread.remove(beside[0])
            rooms[beside[0]] = {"kind": "anvil"}
    for room in extras:
        if not spread:
            break
        pick = spread.pop(rng.randrange(len(spread)))
        rooms[pick] = room

    counts = {}
    out_platforms = []
    for i, p in enumerate(platforms):
        room = rooms.get(i)
        kind = room["kind"] if room else "platform"
        counts[kind] = counts.get(kind, 0) + 1
        if kind == "enemy":
            name = f"E_{room['enemy'].replace(' ', '')}_{i}"
        elif kind == "platform":
            name = f"Platform_{i}"
        else:
            name = f"{kind.capitalize()}_{i}"
        entry = {"name": name, "x": p["x"], "y": p["y"], "neighbours": p["n"]}
        if room:
            entry["room"] = room
        out_platforms.append(entry)

    xs = [p["x"] for p in platforms]
    ys = [p["y"] for p in platforms]
    option = VARIANTS.index(variant) + 1 if level < 6 else 1
    return {
        "name": f"Option_{option}_{level}",
        "background": f"map_background_{episode}",
        "bounds": {
            "xMin": round(min(xs) - 100, 1),
            "xMax": round(max(xs) + 100, 1),
            "yMin": round(min(ys), 1),
            "yMax": round(max(ys), 1),
        },
        "start": start,
        "platforms": out_platforms,
    }


def map_id(hero, episode, level, variant):
    return f"{hero}_E{episode}_L{level}_{'Boss' if level == 6 else variant}"


def write(path, data):
    text = json.dumps(data, indent=1, ensure_ascii=False)
    # Neighbour lists on one line keep the files readable.
    import re
    text = re.sub(r'"neighbours": \[\s*([^\]]*?)\s*\]',
                  lambda m: '"neighbours": [' + ", ".join(s.strip() for s in m.group(1).split(",")) + "]", text)
    text = re.sub(r'"(cards|costs|pool)": \[\s*([^\]]*?)\s*\]',
                  lambda m: f'"{m.group(1)}": [' + ", ".join(s.strip() for s in m.group(2).split(",")) + "]", text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "maps"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    written = 0
    for hero in HEROES:
        for level in range(1, 7):
            for variant in (VARIANTS if level < 6 else "A"):
                data = make_map(hero, level, variant)
                write(os.path.join(args.out, map_id(hero, 1, level, variant) + ".json"), data)
                written += 1
    print(f"wrote {written} maps to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
