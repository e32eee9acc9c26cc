#!/usr/bin/env python3
"""Writes the golfer look tables of the install folder: the feature table (what each look
slider edits) and the item catalogue (what a golfer can wear and carry). Deterministic: the same
output on every run. Usage: make_look_tables.py <install>/data/CreatePlayer"""
import os
import sys

out = sys.argv[1] if len(sys.argv) > 1 else "install/data/CreatePlayer"
os.makedirs(out, exist_ok=True)

# Features: number|states (0 continuous)|slow (1: applied at the release)|default (0-100)|words
named = {
    1000: (0, 0, 50, "Narrow shoulders;Average shoulders;Broad shoulders"),
    1001: (0, 0, 50, "Slim chest;Average chest;Barrel chest"),
    1002: (0, 0, 50, "Thin arms;Average arms;Strong arms"),
    1003: (0, 0, 50, "Slim waist;Average waist;Round waist"),
    1004: (0, 1, 50, "Short;Average height;Tall"),
    1005: (0, 0, 50, "Thin legs;Average legs;Strong legs"),
    1006: (0, 0, 50, "Light frame;Average frame;Heavy frame"),
    1015: (0, 0, 40, "Jet black hair;Dark brown hair;Light brown hair;Fair hair;Grey hair"),
    1016: (0, 0, 30, "Pale skin;Light skin;Olive skin;Tan skin;Dark skin"),
    1022: (0, 0, 20, "Smooth skin;Some lines;Weathered"),
    1028: (10, 1, 0, "Short crop;Side parting;Slicked back;Curly;Buzz cut;Long;Ponytail;Bob;Spiky;Bald"),
    1029: (6, 0, 0, "Clean shaven;Stubble;Moustache;Goatee;Short beard;Full beard"),
    1030: (0, 1, 50, "Small head;Average head;Large head"),
    1031: (0, 0, 50, "Round head;Oval head;Long head"),
    1032: (0, 0, 50, "Low hairline;Average hairline;High hairline"),
    50: (0, 0, 50, "Short clubs;Standard clubs;Long clubs"),
}
lines = ["# Look features: number|category states (0: continuous)|slow|default 0-100|words low to high"]
for f in list(range(1000, 1128)) + [50]:
    states, slow, default, words = named.get(f, (0, 0, 50, "Less;Average;More"))
    lines.append(f"F|{f}|{states}|{slow}|{default}|{words}")
with open(os.path.join(out, "features.txt"), "w", encoding="utf-8", newline="\n") as fh:
    fh.write("\n".join(lines) + "\n")

# The catalogue: S|category|sub-category|name, then its items
# I|category|sub-category|asset|slot|price|sponsor|colour RRGGBB|shape|kind1|value1|kind2|value2|motion|name
palette = [("Navy", "1E2A5A"), ("Scarlet", "C81E28"), ("Forest", "1E6432"), ("Sky", "64A0E6"),
           ("Sand", "D2BE8C"), ("Charcoal", "3C3C3C"), ("Ivory", "F4F0E0"), ("Plum", "6E285A"),
           ("Saffron", "F0B41E"), ("Teal", "1E8282")]
cats = []  # (category, [(sub name, slot, [(name, colour, price, sponsor, shape, upgrades, motion)])])

def items(prefix, slot, count, base, step, shape, first=0, upgrades=None, sponsor=11, motion=""):
    out = []
    for k in range(count):
        colour_name, colour = palette[(first + k) % len(palette)]
        up = upgrades(k) if upgrades else (-1, 0, -1, 0)
        price = 0 if k == 0 else base + step * k
        out.append((f"{colour_name} {prefix}", colour, price, sponsor if k % 3 == 1 else 11, shape, up,
                    motion if k == 2 else ""))
    return out

cats.append((0, [("Standard", 11, items("cap", 11, 1, 0, 0, 1)),
                 ("Caps", 11, items("cap", 11, 6, 40, 15, 1, motion="dlcrphl")),
                 ("Visors", 11, items("visor", 11, 5, 35, 10, 2, first=3)),
                 ("Bucket hats", 11, items("bucket hat", 11, 4, 50, 20, 3, first=6))]))
cats.append((1, [("Standard", 1, items("team shirt", 1, 4, 0, 0, 1)),
                 ("Polo shirts", 1, items("polo shirt", 1, 8, 60, 20, 1)),
                 ("Sweaters", 1, items("sweater", 1, 6, 90, 25, 2, first=4)),
                 ("Vests", 1, items("vest", 1, 5, 70, 15, 3, first=2))]))
cats.append((2, [("Standard", 2, items("trousers", 2, 1, 0, 0, 1)),
                 ("Trousers", 2, items("trousers", 2, 7, 55, 15, 1, first=5)),
                 ("Shorts", 2, items("shorts", 2, 5, 45, 10, 2, first=1))]))
cats.append((7, [("Standard", 3, items("shoes", 3, 1, 0, 0, 1)),
                 ("Spiked shoes", 3, items("spiked shoes", 3, 6, 80, 20, 1, first=6)),
                 ("Soft spikes", 3, items("soft spikes", 3, 5, 70, 15, 2, first=5))]))
cats.append((23, [("Belts", 4, items("belt", 4, 5, 25, 5, 1, first=5)),
                  ("Socks", 4, items("socks", 4, 4, 15, 5, 2, first=6))]))
cats.append((8, [("Standard", 12, items("glasses", 12, 1, 0, 0, 1)),
                 ("Sunglasses", 12, items("sunglasses", 12, 5, 60, 20, 1, first=5)),
                 ("Sports glasses", 12, items("sports glasses", 12, 4, 75, 25, 2, first=3))]))
cats.append((19, [("Standard", 5, items("watch", 5, 1, 0, 0, 1)),
                  ("Watches", 5, items("watch", 5, 5, 120, 40, 1, first=6)),
                  ("Ear rings", 16, items("ear ring", 16, 4, 90, 30, 2, first=8)),
                  ("Towels", 7, items("towel", 7, 4, 20, 5, 3, first=2)),
                  ("Headbands", 13, items("headband", 13, 4, 25, 5, 4, first=1))]))
cats.append((20, [("Standard", 6, items("bracelet", 6, 1, 0, 0, 1)),
                  ("Bracelets", 6, items("bracelet", 6, 4, 80, 20, 1, first=8)),
                  ("Unused", 8, items("band", 8, 2, 10, 5, 2)),
                  ("Rings", 8, items("ring", 8, 4, 150, 50, 3, first=8)),
                  ("Necklaces", 14, items("necklace", 14, 4, 110, 30, 4, first=6))]))

def clubs(kind1, kind2):
    return lambda k: (kind1, k % 3, kind2, (k + 1) % 2)

eq = [("Standard", 20, items("club set", 20, 1, 0, 0, 1))]
eq.append(("Drivers", 21, items("driver", 21, 5, 250, 75, 1, upgrades=clubs(0, 1))))
eq.append(("Woods", 22, items("woods", 22, 4, 200, 60, 2, first=5, upgrades=clubs(0, 2))))
eq.append(("Irons", 23, items("irons", 23, 5, 350, 90, 3, first=3, upgrades=clubs(2, 3))))
eq.append(("Wedges", 24, items("wedges", 24, 4, 150, 40, 4, first=7, upgrades=clubs(3, 4))))
eq.append(("Putters", 25, items("putter", 25, 4, 120, 40, 5, first=1, upgrades=clubs(5, -1))))
eq.append(("Balls", 26, items("balls", 26, 4, 30, 10, 6, first=6, upgrades=clubs(0, 1))))
eq.append(("Bags", 27, items("bag", 27, 5, 90, 30, 7, first=2, upgrades=lambda k: (0, k % 2, 10, (k + 1) % 3))))
eq.append(("Shoes", 28, items("golf shoes", 28, 3, 100, 30, 8, first=4)))
# A right-handed golfer wears his glove on the left hand (slot 9), a left-hander on the right (slot 10);
# each sees only the gloves of his hand, so the names need not say which (and stay clear of the price).
gloves = items("glove", 9, 3, 30, 10, 9, first=6) + items("glove", 10, 3, 30, 10, 9, first=6)
eq.append(("Gloves", 9, gloves))
cats.append((12, eq))

regions = ["Upper arm", "Forearm", "Shoulder", "Neck", "Neck back", "Hand", "Wrist", "Calf", "Ankle", "Back",
           "Lower back"]
designs = ["Anchor", "Star", "Rose", "Eagle", "Flag", "Heart", "Dragon", "Swallow", "Clover", "Compass"]
tattoo = []
for r in regions:
    tattoo.append((r, 30 + len(tattoo), [(f"{d}", "202020", 0, 11, 1, (-1, 0, -1, 0), "") for d in
                           ["Mark 1", "Mark 2", "Mark 3", "Mark 4", "Mark 5", "Mark 6"] + designs]))
cats.append((17, tattoo))

asset = 0
tattoo_asset = 999
seen = set()
lines = ["# Golfer items: S|category|sub-category|name; "
         "I|category|sub-category|asset|slot|price|sponsor|colour|shape|kind1|value1|kind2|value2|motion|name"]
for cat, subs in cats:
    for s, (name, slot, entries) in enumerate(subs):
        lines.append(f"S|{cat}|{s}|{name}")
        for e, (iname, colour, price, sponsor, shape, up, motion) in enumerate(entries):
            # A few items are for one sex only, some amid the items listed for the other.
            special = {(1, 1, 1): 2649, (1, 2, 2): 3839, (19, 1, 1): 3847, (1, 3, 4): 3776}
            # (Ids above 255 cannot be bought: they are free, as are the tattoos.)
            if (cat, s, e) in special:
                a = special[(cat, s, e)]
                price = 0
            elif cat == 17:
                tattoo_asset += 1
                a = tattoo_asset
            else:
                asset += 1
                a = asset
            assert a not in seen and (a <= 255 or price == 0)
            seen.add(a)
            eslot = slot
            if cat == 12 and s == 9:
                eslot = 9 if e < 3 else 10
            lines.append(f"I|{cat}|{s}|{a}|{eslot}|{price}|{sponsor}|{colour}|{shape}|{up[0]}|{up[1]}|{up[2]}|{up[3]}|"
                         f"{motion}|{iname}")
with open(os.path.join(out, "catalogue.txt"), "w", encoding="utf-8", newline="\n") as fh:
    fh.write("\n".join(lines) + "\n")
