#!/usr/bin/env python3
"""The game's words, each thing named once per language: the texts of the
built-in pack (en_us.json, zh_cn.json, and zh_tw.json, written from zh_cn)
call a thing by its glossary word and by no other.

Each entry: the thing, then per language its word and the other words a
text must not use for it. An English entry with `scope` refuses its other
words only in a text whose simplified Chinese names the thing (体力 for the
player's vitality, 能量 for a pet's charge: "energy" is the pet's, never the
player's). English words match whole words in any case, a plural "s" too.

A word of ASCII letters matches as a whole word in any case, in every
table: the Chinese of the experience entry refuses "EXP" too. The
traditional table (zh_tw.json) and the client's built-in texts
(client/texts/internal_localization.cpp: simplified, traditional and
English) are held to the same words, the traditional ones converted by
traditional.py.

The things in MEASURED are named by a long word in some language: every
caption of the scenes and pack manifests that shows one of them, in any
language, is measured in each language against its box (data/packs/ui's
caption_fit estimate).

Run as a script it checks the tables and exits 1 listing each text that
uses another word for a glossary entry, each card count row that does not
name its rarity by the rarity's word, and each measured caption that
does not fit its box."""
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "ui"))
sys.dont_write_bytecode = True
import caption_fit  # noqa: E402
import traditional  # noqa: E402

GLOSSARY = [
    # thing, {language: (word, [other words])}, scope (a Chinese word) or None
    ("the premium currency", {"zh": ("宝石", ["钻石"]), "en": ("gem", ["diamond"])}, None),
    ("the skewer the pieces go on", {"zh": ("竹签", ["签子", "串签"]), "en": ("skewer", ["stick"])}, None),
    ("a piece of the board", {"zh": ("棋子", ["食材"])}, None),
    ("a pet's card", {"zh": ("卡片", ["卡牌"])}, None),
    ("the time a player is protected from attacks", {"zh": ("保护时间", ["守护时间", "保护时长"])}, None),
    # Protected from attacks between battles (保护) is never the battle's
    # shield (护盾), in English as in Chinese.
    ("a player's protection from attacks", {"en": ("protect*", ["shield", "guard time"])}, "保护"),
    ("the battle's shield", {"en": ("shield", ["protect*", "guard"])}, "护盾"),
    ("the cat that guards the player", {"en": ("guard cat", ["protection cat", "protect cat"])}, "守护猫"),
    ("the black iron activity", {"zh": ("黑铁突袭", ["黑铁活动"]), "en": ("iron raid", ["black iron raid", "iron event"])},
     "黑铁突袭"),
    ("an adventure, alone or with the guild", {"en": ("adventure", ["trip"])}, "冒险"),
    ("a card's power-up", {"en": ("power*", ["strengthen*"])}, "强化"),
    ("the score bonus", {"en": ("score bonus", ["score boost"])}, "得分加成"),
    ("the kind of deck a pet belongs to", {"zh": ("卡组类型", ["职业"])}, None),
    ("a turn's move", {"en": ("move", ["step"])}, None),
    ("the player's vitality", {"zh": ("体力", []), "en": ("vitality", ["energy"])}, "体力"),
    ("a pet's charge", {"zh": ("能量", []), "en": ("energy", ["vitality"])}, "能量"),
    ("the hotpot's salad oil", {"zh": ("沙拉油", []), "en": ("salad oil", [])}, "沙拉油"),
    ("a player's experience", {"zh": ("经验", ["经验值", "EXP", "XP"]), "en": ("experience", ["exp", "xp"])}, None),
]

# The things whose every caption is measured against its box.
MEASURED = ("a player's experience", "a player's protection from attacks")

# The card counts' rows R, SR and SSR (the reward pools' PetCardMinR, SR and
# SSR) are the rarities Rare, Epic and Legend: each row names its rarity by
# the rarity's own word, so a count never reads as another rarity's.
RARITY_ROWS = [
    ("ClientText.Label_RCards", "Vavovi.Model.RareValue.Rare"),
    ("ClientText.Label_SRCards", "Vavovi.Model.RareValue.Epic"),
    ("ClientText.Label_SSRCards", "Vavovi.Model.RareValue.Legend"),
]


def english_word(word):
    """A whole English word, a plural "s" too; a word ending in "*" is a stem
    of any ending ("protect*": protected, protection)."""
    if word.endswith("*"):
        return re.compile(r"\b%s\w*\b" % re.escape(word[:-1]), re.IGNORECASE)
    return re.compile(r"\b%ss?\b" % re.escape(word), re.IGNORECASE)


def uses(word, text):
    """Whether `text` holds `word`: a word of ASCII letters as a whole word
    in any case, a Chinese word anywhere."""
    return bool(english_word(word).search(text)) if word.isascii() else word in text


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


def chinese_offences(table, language, convert=lambda text: text):
    """(key, field, language, text, word used, glossary word) of each text of
    a Chinese `table` naming a glossary thing by another word; `convert`
    writes the glossary's simplified words in the table's script."""
    found = []
    for (key, field), text in sorted(table.items()):
        for _, words, _ in GLOSSARY:
            if "zh" not in words:
                continue
            word, others = words["zh"]
            found += [(key, field, language, text, convert(other), convert(word))
                      for other in others if uses(convert(other), text)]
    return found


def english_offences(english, simplified):
    """The same for the English `table`, whose scoped entries look at the
    text's simplified Chinese (`simplified`, by the same key)."""
    found = []
    for (key, field), text in sorted(english.items()):
        chinese = simplified.get((key, field), "")
        for _, words, scope in GLOSSARY:
            if "en" not in words or (scope and scope not in chinese):
                continue
            word, others = words["en"]
            used = [other for other in others if uses(other, text)]
            found += [(key, field, "en_us", text, other, word) for other in used]
            # Where the Chinese names the thing, the English names it too,
            # by its own word.
            if scope and not used and not uses(word, text):
                found.append((key, field, "en_us", text, "(none)", word))
    return found


def offences(english, simplified, taiwan=None):
    """Every table's offences: the English, the simplified and, given, the
    traditional texts."""
    found = english_offences(english, simplified) + chinese_offences(simplified, "zh_cn")
    if taiwan is not None:
        found += chinese_offences(taiwan, "zh_tw", traditional.to_traditional)
    return found


BUILT_IN = os.path.join(ROOT, "client", "texts", "internal_localization.cpp")
# A built-in text's row: "simplified", "traditional", "English".
BUILT_IN_ROW = re.compile(r'\{"((?:[^"\\]|\\.)*)", "((?:[^"\\]|\\.)*)", "((?:[^"\\]|\\.)*)"\}')


def built_in_texts(path=BUILT_IN):
    """The client's built-in texts as three tables (English, simplified,
    traditional), each by the row's number."""
    with open(path, encoding="utf-8") as f:
        rows = BUILT_IN_ROW.findall(f.read())
    tables = ({}, {}, {})
    for n, (simplified, taiwan, english) in enumerate(rows):
        for table, text in zip(tables, (english, simplified, taiwan)):
            table[("built-in %d" % n, "Text")] = text
    return tables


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


SERVERS = os.path.join(ROOT, "data", "servers")
SAMPLE_LANGUAGES = ("en_us", "zh_cn", "zh_tw")


def sample_texts(folder=SERVERS):
    """The texts the servers' samples give a player in a language (a mail's
    or a notice's "Contents", one entry per language) as three tables
    (English, simplified, traditional), each by the list's place and the
    field, so the languages of one text share a key."""
    tables = ({}, {}, {})

    def walk(value, where):
        if isinstance(value, dict):
            for key, item in value.items():
                walk(item, where + "/" + key)
        elif isinstance(value, list):
            for entry in value:
                if isinstance(entry, dict) and entry.get("Language") in SAMPLE_LANGUAGES:
                    table = tables[SAMPLE_LANGUAGES.index(entry["Language"])]
                    for field in ("Title", "Content"):
                        if isinstance(entry.get(field), str):
                            table[(where, field)] = entry[field]
            for i, item in enumerate(value):
                walk(item, "%s[%d]" % (where, i))

    for name in sorted(glob.glob(os.path.join(folder, "**", "*.json"), recursive=True)):
        with open(name, encoding="utf-8") as f:
            walk(json.load(f), os.path.relpath(name, folder))
    return tables


def measured_words():
    """language -> the words of the MEASURED things in that language's
    script."""
    words = {"en_us": [], "zh_cn": [], "zh_tw": []}
    for thing, entry, _ in GLOSSARY:
        if thing in MEASURED:
            if "en" in entry:
                words["en_us"].append(entry["en"][0])
            if "zh" in entry:
                words["zh_cn"].append(entry["zh"][0])
                words["zh_tw"].append(traditional.to_traditional(entry["zh"][0]))
    return words


def unfit_captions(documents, texts, words=None):
    """(where, language, text, font size, width, height) of each caption
    bound to a client text that names a MEASURED thing in some language
    and that does not fit its box in some language. `documents`: name ->
    scene or manifest; `texts`: language -> {key: text}."""
    words = measured_words() if words is None else words
    found = []
    for name, document in sorted(documents.items()):
        for path, text, components, width, height in caption_fit.placed_captions(document):
            bind = next((c.get("BindKey") for c in components if c.get("type") == "TextBindComponent"), None)
            if not bind:
                continue
            shown = {language: own.get(bind) for language, own in texts.items() if own.get(bind)}
            if not any(uses(word, shown[language]) for language in shown for word in words.get(language, [])):
                continue
            for language, caption in sorted(shown.items()):
                if not caption_fit.text_fits(caption, text, width, height):
                    found.append(("%s: %s" % (name, path), language, caption, text.get("fontSize", 14), width, height))
    return found


def documents():
    """Every scene and pack manifest under data/, by its path there."""
    names = sorted(glob.glob(os.path.join(ROOT, "data", "scenes", "*.json")) +
                   glob.glob(os.path.join(ROOT, "data", "packs", "*", "pack.json")))
    out = {}
    for name in names:
        with open(name, encoding="utf-8") as f:
            out[os.path.relpath(name, os.path.join(ROOT, "data"))] = json.load(f)
    return out


def main():
    english, simplified, taiwan = texts("en_us.json"), texts("zh_cn.json"), texts("zh_tw.json")
    found = offences(english, simplified, taiwan) + rarity_offences(english, simplified)
    found += offences(*built_in_texts())
    found += offences(*sample_texts())
    for key, field, language, text, used, word in found:
        print("%s %s %s: %r says %s for %s" % (language, key, field, text, used, word))
    unfit = unfit_captions(documents(), caption_fit.language_texts())
    for where, language, text, size, width, height in unfit:
        print("%s (%s): %r at %d does not fit %gx%g" % (where, language, text, size, width, height))
    return 1 if found or unfit else 0


def _self_test():
    """The checks on small tables and documents."""
    failed = []
    # (what, English, simplified, traditional, the words found: (language, word used)).
    texts_cases = [
        ("the glossary words", "Experience gained", "获得经验", "獲得經驗", []),
        ("an English short form", "Exp", "经验", "經驗", [("en_us", "exp")]),
        ("an English short form in capitals", "EXP +10", "经验 +10", "經驗 +10", [("en_us", "exp")]),
        ("a word that merely starts like one", "Your sign-in has expired.", "登录已过期。", "登入已過期。", []),
        ("a short form in the Chinese tables", "Experience", "EXP", "EXP", [("zh_cn", "EXP"), ("zh_tw", "EXP")]),
        ("another Chinese word, in both scripts", "Experience", "经验值", "經驗值",
         [("zh_cn", "经验值"), ("zh_tw", "經驗值")]),
        ("another Chinese word in the traditional table alone", "Experience", "经验", "經驗值", [("zh_tw", "經驗值")]),
        ("a scoped English word where the Chinese names the thing", "Energy left", "体力剩余", "體力剩餘",
         [("en_us", "energy")]),
        ("a scoped word outside its scope", "Energy", "能量", "能量", []),
        ("the protection from attacks called the battle's shield", "Shield ends in", "保护结束于", "保護結束於",
         [("en_us", "shield")]),
        ("the battle's shield called protection", "Protection on long runs", "长串护盾", "長串護盾",
         [("en_us", "protect*")]),
        ("a stem with another ending", "Times protected", "被保护次数", "被保護次數", []),
    ]
    for what, english, simplified, taiwan, expected in texts_cases:
        key = ("K", "Text")
        got = sorted((language, used) for _, _, language, _, used, _ in
                     offences({key: english}, {key: simplified}, {key: taiwan}))
        if got != sorted(expected):
            failed.append("%s: found %s, not %s" % (what, got, sorted(expected)))

    # The built-in rows are read as (simplified, traditional, English).
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", encoding="utf-8", delete=False) as f:
        f.write('std::string A() { return Pick({"经验值", "經驗", "Exp"}); }\n')
    try:
        got = sorted((language, used) for _, _, language, _, used, _ in offences(*built_in_texts(f.name)))
    finally:
        os.remove(f.name)
    if got != [("en_us", "exp"), ("zh_cn", "经验值")]:
        failed.append("a built-in row: found %s" % got)

    # (what, the text's settings, the box's rect, its parent's size, the
    # bound texts by language, whether it is refused).
    def document(text, rect, parent):
        caption = {"name": "Caption", "rect": rect,
                   "components": [dict({"type": "Text", "text": "x"}, **text),
                                  {"type": "TextBindComponent", "BindKey": "K"}]}
        return {"objects": [{"name": "Root", "rect": {"size": list(parent)}, "children": [caption]}]}

    wide = {"en_us": "Experience", "zh_cn": "经验", "zh_tw": "經驗"}
    fit_cases = [
        ("a box wide enough in every language", {"fontSize": 18}, {"size": [110, 30]}, (400, 400), wide, False),
        ("a box the English overflows", {"fontSize": 20}, {"size": [60, 30]}, (400, 400), wide, True),
        ("a box the Chinese alone overflows", {"fontSize": 20}, {"size": [30, 26]},
         (400, 400), {"en_us": "XP", "zh_cn": "经验", "zh_tw": "經驗"}, True),
        ("a box its anchors stretch over a wide parent", {"fontSize": 20},
         {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-10, -10]}, (200, 40), wide, False),
        ("a box its anchors stretch over a narrow parent", {"fontSize": 20},
         {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, (60, 30), wide, True),
        ("a text shrinking to fit, small enough at its least size",
         {"fontSize": 20, "resizeTextForBestFit": True, "resizeTextMinSize": 10}, {"size": [80, 30]},
         (400, 400), wide, False),
        ("an overflowing text wider than its box",
         {"fontSize": 18, "horizontalOverflow": "Overflow"}, {"size": [100, 80]}, (400, 400), wide, True),
        ("a caption naming no measured thing", {"fontSize": 20}, {"size": [60, 30]}, (400, 400),
         {"en_us": "Gold storage", "zh_cn": "金币储量", "zh_tw": "金幣儲量"}, False),
    ]
    for what, text, rect, parent, bound, refused in fit_cases:
        texts_by_language = {language: {"K": caption} for language, caption in bound.items()}
        got = unfit_captions({"t": document(text, rect, parent)}, texts_by_language)
        if bool(got) != refused:
            failed.append("%s: %s" % (what, "refused" if got else "passed"))
    for line in failed:
        print("glossary.py --self-test: " + line, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(_self_test() if sys.argv[1:] == ["--self-test"] else main())
