#!/usr/bin/env python3
"""The game's words, each thing named once per language: the texts of the
built-in pack (en_us.json, zh_cn.json, and zh_tw.json, written from zh_cn)
call a thing by its glossary word and by no other.

Each entry: the thing, then per language its word and the other words a
text must not use for it. An English entry with `scope` refuses its other
words only in a text whose simplified Chinese names the thing (体力 for the
player's vitality, 能量 for a pet's charge: "energy" is the pet's, never the
player's). English words match whole words in any case, a plural "s" too.

Run as a script it checks the pack's tables and exits 1 listing each text
that uses another word for a glossary entry, and each card count row that
does not name its rarity by the rarity's word."""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

GLOSSARY = [
    # thing, {language: (word, [other words])}, scope (a Chinese word) or None
    ("the premium currency", {"zh": ("宝石", ["钻石"]), "en": ("gem", ["diamond"])}, None),
    ("the skewer the pieces go on", {"zh": ("竹签", ["签子", "串签"]), "en": ("skewer", ["stick"])}, None),
    ("a piece of the board", {"zh": ("棋子", ["食材"])}, None),
    ("a pet's card", {"zh": ("卡片", ["卡牌"])}, None),
    ("the time a player is protected from attacks", {"zh": ("保护时间", ["守护时间", "保护时长"])}, None),
    ("the kind of deck a pet belongs to", {"zh": ("卡组类型", ["职业"])}, None),
    ("a turn's move", {"en": ("move", ["step"])}, None),
    ("the player's vitality", {"zh": ("体力", []), "en": ("vitality", ["energy"])}, "体力"),
    ("a pet's charge", {"zh": ("能量", []), "en": ("energy", ["vitality"])}, "能量"),
    ("the hotpot's salad oil", {"zh": ("沙拉油", []), "en": ("salad oil", [])}, "沙拉油"),
]

# The card counts' rows R, SR and SSR (the reward pools' PetCardMinR, SR and
# SSR) are the rarities Rare, Epic and Legend: each row names its rarity by
# the rarity's own word, so a count never reads as another rarity's.
RARITY_ROWS = [
    ("ClientText.Label_RCards", "Vavovi.Model.RareValue.Rare"),
    ("ClientText.Label_SRCards", "Vavovi.Model.RareValue.Epic"),
    ("ClientText.Label_SSRCards", "Vavovi.Model.RareValue.Legend"),
]


def english_word(word):
    return re.compile(r"\b%ss?\b" % re.escape(word), re.IGNORECASE)


def pack_texts(path):
    """Every text of a language pack: (table, record, field) to its text.
    check_traditional.py reads the packs through it too."""
    with open(path, encoding="utf-8") as f:
        tables = json.load(f)["DataCollection"]
    out = {}
    for table in tables:
        for record in table["Data"]:
            for component in record["Component"]:
                for field in ("Text", "Description", "Brief"):
                    if component.get(field):
                        out[(table["Key"], record["Key"], field)] = component[field]
    return out


def texts(name):
    return {(record, field): text for (_, record, field), text in pack_texts(os.path.join(HERE, name)).items()}


def offences(english, simplified):
    """(key, field, language, text, word used, glossary word) of each text
    naming a glossary thing by another word."""
    found = []
    for (key, field), text in sorted(simplified.items()):
        for _, words, _ in GLOSSARY:
            if "zh" not in words:
                continue
            word, others = words["zh"]
            for other in others:
                if other in text:
                    found.append((key, field, "zh_cn", text, other, word))
    for (key, field), text in sorted(english.items()):
        chinese = simplified.get((key, field), "")
        for _, words, scope in GLOSSARY:
            if "en" not in words or (scope and scope not in chinese):
                continue
            word, others = words["en"]
            used = [other for other in others if english_word(other).search(text)]
            found += [(key, field, "en_us", text, other, word) for other in used]
            # Where the Chinese names the thing, the English names it too,
            # by its own word.
            if scope and not used and not english_word(word).search(text):
                found.append((key, field, "en_us", text, "(none)", word))
    return found


def rarity_offences(english, simplified):
    """(key, field, language, text, word used, rarity's word) of each card
    count row that does not name its rarity."""
    found = []
    for row, rarity in RARITY_ROWS:
        for language, table, holds in (("en_us", english, lambda w, t: english_word(w).search(t)),
                                       ("zh_cn", simplified, lambda w, t: w in t)):
            text, word = table.get((row, "Text"), ""), table.get((rarity, "Text"), "")
            if not word or not holds(word, text):
                found.append((row, "Text", language, text, "(none)", word or rarity))
    return found


def main():
    english, simplified = texts("en_us.json"), texts("zh_cn.json")
    found = offences(english, simplified) + rarity_offences(english, simplified)
    for key, field, language, text, used, word in found:
        print("%s %s %s: %r says %s for %s" % (language, key, field, text, used, word))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
