"""The caption of every text widget the generators write speaks the
player's language: it carries a text binding (`TextBindComponent`) to the
client text that holds its words, and the scene's literal is only the
English seen before the binding applies.

A generator's text helpers call `binding(text, key)`; a caption given
without a key is bound to the client text whose English is the caption
itself. Before a generator writes a scene or a pack, `bind_all` binds what
no helper bound and stops the generator on a caption with letters that no
client text holds, unless it is one of the FIXED texts below. Run as a
script on scenes and pack manifests (the hand-written scenes too), it
lists every caption that is neither bound nor fixed. Standard library only."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_texts  # noqa: E402
import enum_texts  # noqa: E402

# Captions that read the same in every language, each with why.
FIXED = {
    # The deck letters, the close corner's cross and the defence deck's mark.
    "A", "B", "C", "D", "E", "X", "D*",
    # The rarity letters of the card counts and the ring's letter.
    "R",
    # Each language's name, written in that language on its own button.
    "English", "简体中文", "繁體中文",
    # The replay speed, a number and its sign.
    "1x",
    # Developer buttons, shown only in developer builds.
    "Dev", "Debug",
    # The engine demos show several scripts on purpose (they test the font).
    "<color=#FFCC00>Play</color>", "Dudod <color=#FFCC00>引擎</color> エンジン 엔진\n<b>demo</b>", "Play 开始",
    "Row 1  第1行  1번째", "Row 2  第2行  2번째", "Row 3  第3行  3번째", "Row 4  第4行  4번째", "Row 5  第5行  5번째",
}

# The one of several texts sharing an English caption that a caption
# without a key means; a caption meaning another passes its key.
PREFERRED = {
    "Cards": "ClientText.Label_Shop_Card",  # the pages', the shop's and the hotpot's card rows
    "Next": "ClientText.ButtonText_Next",
    "Legend": "Vavovi.Model.RareValue.Legend",  # the reward rows' card rarity
    "Score": "ClientText.Label_Score",  # the score labels; the adventure ranking's head names its own
}

# The windows the boot scene ("GameBegin") hosts and starts as it loads,
# before the client texts are: a binding there would find no text and show
# its key in red, so their captions read the client's own built-in texts
# (client/texts/internal_localization.*, its window captions) in the
# player's language, through a `BuiltInTextComponent` naming the client
# text that holds the same words. Its message windows are the boot variants
# ("Dialogs/Boot/..."); the other scenes', loaded after the texts, are bound.
BEFORE_TEXTS = ("Dialogs/Boot/OkDialog", "Dialogs/Boot/YesNoDialog", "Dialogs/ReconnectDialog",
                "Dialogs/UserNameInput")
# The key a caption of those windows passes.
UNBOUND = ""
# The client texts the client has built in for those windows.
BUILT_IN = ("ButtonText_OK", "ButtonText_Retry", "ButtonText_Yes", "ButtonText_No", "ButtonText_YesAd",
            "ButtonText_Relogin", "Title_YourName", "Label_ConnectionLost")
SHOWING = ("TextBindComponent", "BuiltInTextComponent")

LETTERS = re.compile(r"[^\W\d_]")


def _english(value):
    return value if isinstance(value, str) else value[0]


def _records():
    """key -> (English, Chinese) of the built-in client texts a caption may name."""
    records = {"ClientText." + key: (_english(en), _english(zh)) for key, (en, zh) in client_texts.TEXTS.items()}
    for family, table in enum_texts.WORDS.items():
        for name, (en, zh) in table.items():
            records[family + "." + name] = (en, zh)
    return records


RECORDS = _records()
BY_ENGLISH = {}
for _key, _pair in RECORDS.items():
    BY_ENGLISH.setdefault(_pair[0], []).append(_key)


def caption_key(text, key=None, where=""):
    """The key a caption is bound to, or None for a caption that stays as it
    is (no letters, or a fixed text). `key` names the client text
    ("ClientText." may be left out); without it the caption's English finds it."""
    if key == UNBOUND:
        return None
    if key is not None:
        full = key if key in RECORDS else "ClientText." + key
        if full not in RECORDS:
            raise SystemExit("caption %r%s names %s, which no built-in client text holds" % (text, where, key))
        return full
    if not text or not LETTERS.search(text) or text in FIXED:
        return None
    if text in PREFERRED:
        return PREFERRED[text]
    keys = BY_ENGLISH.get(text)
    if not keys:
        raise SystemExit("caption %r%s has letters and no client text: add one to data/packs/builtin/client_texts.py "
                         "or, if it reads the same in every language, to FIXED in captions.py" % (text, where))
    # A client text before the words of enumeration values; keys holding
    # the same words in both languages are one text; keys that part in
    # Chinese need the caller to say which it means.
    keys = [k for k in keys if k.startswith("ClientText.")] or keys
    if len({RECORDS[k] for k in keys}) > 1:
        raise SystemExit("caption %r%s is the English of %s: pass the key" % (text, where, ", ".join(keys)))
    return keys[0]


def built_in(text, where=""):
    """The built-in text a caption of the boot's windows shows, or None for
    a caption without letters (a message its window's code writes)."""
    if not text or not LETTERS.search(text):
        return None
    names = [k for k in BUILT_IN if RECORDS["ClientText." + k][0] == text]
    if not names:
        raise SystemExit("caption %r%s of a window made before the client texts is none of the client's built-in "
                         "texts (%s): add it to them (client/texts/internal_localization.*) and to BUILT_IN in "
                         "captions.py" % (text, where, ", ".join(BUILT_IN)))
    return names[0]


def binding(text, key=None, where=""):
    """The components a text widget of `text` carries beside its Text: its
    binding, or none for a fixed caption. A caption of the boot's windows
    (key UNBOUND) shows the client's built-in text of the same words."""
    if key == UNBOUND:
        name = built_in(text, where)
        return [{"type": "BuiltInTextComponent", "Key": name}] if name else []
    bound = caption_key(text, key, where)
    return [{"type": "TextBindComponent", "BindKey": bound}] if bound else []


def _bind(obj, where):
    components = obj.get("components") or []
    path = where + "/" + obj.get("name", "")
    if not any(c.get("type") in SHOWING for c in components):
        for component in components:
            if component.get("type") == "Text":
                extra = binding(component.get("text") or "", where=" (" + path.lstrip("/") + ")")
                if extra:
                    components.insert(components.index(component) + 1, extra[0])
                break
    for child in obj.get("children") or []:
        _bind(child, path)


def bind_all(document, where=""):
    """Binds every caption of a scene, a template or a pack manifest that no
    helper bound; stops on a caption no client text holds."""
    for root in document.get("objects") or []:
        _bind(root, where)
    for template in document.get("templates") or []:
        if template["name"] not in BEFORE_TEXTS:
            _bind(template["object"], where + template["name"] + ":")
    if "objects" not in document and "templates" not in document:
        _bind(document, where)
    return document


def unbound(document, where=""):
    """(path, what is wrong) of every caption with letters that is neither
    bound nor fixed, and of every binding to a key no client text holds."""
    found = []

    def walk(obj, path):
        path = path + "/" + obj.get("name", "")
        components = obj.get("components") or []
        for component in components:
            key = component.get("BindKey")
            if component.get("type") == "TextBindComponent" and key and key not in RECORDS:
                found.append((path, "binds %s, which no built-in client text holds" % key))
            key = component.get("Key")
            if component.get("type") == "BuiltInTextComponent" and key not in BUILT_IN:
                found.append((path, "shows the built-in text %s, which the client has not built in" % key))
        if not any(c.get("type") in SHOWING for c in components):
            for component in components:
                text = component.get("text") or ""
                if component.get("type") == "Text" and LETTERS.search(text) and text not in FIXED:
                    found.append((path, "shows %r with no text binding: bind it to its client text, or list it in "
                                        "FIXED" % text))
        for child in obj.get("children") or []:
            walk(child, path)

    for root in document.get("objects") or []:
        walk(root, where)
    for template in document.get("templates") or []:
        walk(template["object"], where + template["name"] + ":")
    return found


def main(files):
    bad = []
    for name in files:
        with open(name, encoding="utf-8") as f:
            bad += unbound(json.load(f), os.path.basename(name) + ": ")
    for path, wrong in bad:
        print(path + " " + wrong, file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
