"""The caption of every text widget the generators write speaks the
player's language: it carries a text binding (`TextBindComponent`) to the
client text that holds its words, and the scene's literal is only the
English seen before the binding applies.

A caption is bound to the key that names what it means, never to whatever
text happens to share its English (found that way, the adventure ranking's
"Rank" button read the rank currency's name). The key is named where the
caption is written: a generator's text helpers call `binding(text, key)`,
and a caption its helper writes without a key is bound by `bind_all` to
the key caption_keys.py lists for its path. Before a generator writes a
scene or a pack, `bind_all` stops it on a caption with letters that neither
names a key nor is one of the FIXED texts below, on a caption named both
ways, and on a listed path that no caption of the document has. Run as a
script on scenes and pack manifests (the hand-written scenes too), it lists
every caption that is neither bound nor fixed; `--self-test` holds the
binding rules on small documents. Standard library only."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import caption_keys  # noqa: E402
import client_texts  # noqa: E402
import enum_texts  # noqa: E402

# Captions that read the same in every language, each with why.
FIXED = {
    # The deck letters and the close corner's cross.
    "A", "B", "C", "D", "E", "X",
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

# The windows the boot scene ("GameBegin") hosts and starts as it loads,
# before the client texts are: a binding there would find no text and show
# its key in red, so their captions read the client's own built-in texts
# (client/texts/internal_localization.*, its window captions) in the
# player's language, through a `BuiltInTextComponent` naming the client
# text that holds the same words. Its message windows are the boot variants
# ("Dialogs/Boot/..."); the other scenes', loaded after the texts, are bound.
BEFORE_TEXTS = ("Dialogs/Boot/OkDialog", "Dialogs/Boot/YesNoDialog", "Dialogs/ReconnectDialog",
                "Dialogs/UserNameInput")
# A caption of those windows passes `before_texts(name)` as its key.
BEFORE_TEXTS_KEY = "built-in:"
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


def before_texts(name):
    """The key a caption of the boot's windows passes: the built-in text
    `name` (one of BUILT_IN) that it shows."""
    if name not in BUILT_IN:
        raise SystemExit("%s is none of the client's built-in texts (%s): add it to them "
                         "(client/texts/internal_localization.*) and to BUILT_IN in captions.py"
                         % (name, ", ".join(BUILT_IN)))
    return BEFORE_TEXTS_KEY + name


def caption_key(text, key=None, where=""):
    """The key a caption names, or None for a caption its helper leaves to
    `bind_all` (no key: its path's entry in caption_keys.py) or that shows
    a built-in text. "ClientText." may be left out of `key`."""
    if key is None or key.startswith(BEFORE_TEXTS_KEY):
        return None
    full = key if key in RECORDS else "ClientText." + key
    if full not in RECORDS:
        raise SystemExit("caption %r%s names %s, which no built-in client text holds" % (text, where, key))
    return full


def binding(text, key=None, where=""):
    """The components a text widget of `text` carries beside its Text: the
    binding to `key`, or none without a key (`bind_all` binds it by its
    path). A caption of the boot's windows (key `before_texts(name)`) shows
    the client's built-in text `name`."""
    if key is not None and key.startswith(BEFORE_TEXTS_KEY):
        return [{"type": "BuiltInTextComponent", "Key": key[len(BEFORE_TEXTS_KEY):]}]
    bound = caption_key(text, key, where)
    return [{"type": "TextBindComponent", "BindKey": bound}] if bound else []


def _bind(obj, where, keys, used):
    components = obj.get("components") or []
    path = where + "/" + obj.get("name", "")
    listed = keys.get(path)
    text = next((c for c in components if c.get("type") == "Text"), None)
    if text is not None:
        words = text.get("text") or ""
        if any(c.get("type") in SHOWING for c in components):
            if listed is not None:
                raise SystemExit("caption %r (%s) names its key where it is written and in caption_keys.py: keep one"
                                 % (words, path))
        elif listed is not None:
            used.add(path)
            components.insert(components.index(text) + 1,
                              {"type": "TextBindComponent", "BindKey": caption_key(words, listed, " (%s)" % path)})
        elif LETTERS.search(words) and words not in FIXED:
            raise SystemExit("caption %r (%s) names no client text: pass its key where the generator writes it, or "
                             "list its path in data/packs/builtin/caption_keys.py; if it reads the same in every "
                             "language, add it to FIXED in captions.py" % (words, path))
    for child in obj.get("children") or []:
        _bind(child, path, keys, used)


def bind_all(document, where="", keys=None):
    """Binds every caption of a scene, a template or a pack manifest that
    its helper left without a key to the key listed for its path (`keys`,
    caption_keys.KEYS unless given); stops on a caption with letters that
    names no key, and on a path listed under `where` that no caption of
    the document has."""
    keys = caption_keys.KEYS if keys is None else keys
    used = set()
    for root in document.get("objects") or []:
        _bind(root, where, keys, used)
    for template in document.get("templates") or []:
        if template["name"] not in BEFORE_TEXTS:
            _bind(template["object"], where + template["name"] + ":", keys, used)
    if "objects" not in document and "templates" not in document:
        _bind(document, where, keys, used)
    stale = sorted(p for p in keys if p.startswith(where) and p not in used)
    if stale:
        raise SystemExit("caption_keys.py lists captions the generator no longer writes unbound: %s"
                         % ", ".join(stale))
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


def shown_captions(document):
    """Every caption of a document."""
    found = set()

    def walk(obj):
        found.update(c.get("text") or "" for c in obj.get("components") or [] if c.get("type") == "Text")
        for child in obj.get("children") or []:
            walk(child)

    for root in document.get("objects") or []:
        walk(root)
    for template in document.get("templates") or []:
        walk(template["object"])
    return found


def main(files):
    """Checks the given scenes and manifests, and, given them all, that each
    FIXED text is still a caption of one of them."""
    bad, shown = [], set()
    for name in files:
        with open(name, encoding="utf-8") as f:
            document = json.load(f)
        bad += unbound(document, os.path.basename(name) + ": ")
        shown |= shown_captions(document)
    for text in sorted(FIXED - shown):
        bad.append(("FIXED", "lists %r, which no caption of these files shows" % text))
    for path, wrong in bad:
        print(path + " " + wrong, file=sys.stderr)
    return 1 if bad else 0


def _self_test():
    """The binding rules on small documents: (what, caption, key its helper
    names, listed paths, the key bound or None, whether the generator stops)."""
    def document(words, components=()):
        return {"objects": [{"name": "Root", "children": [
            {"name": "Label", "components": [{"type": "Text", "text": words}] + list(components)}]}]}

    path = "t: /Root/Label"
    cases = [
        ("a caption whose English a text holds, named nowhere", "OK", None, {}, None, True),
        ("a caption listed by its path", "OK", None, {path: "ButtonText_OK"}, "ClientText.ButtonText_OK", False),
        ("a listed caption whose English is another text's", "Rank", None, {path: "ButtonText_Rank"},
         "ClientText.ButtonText_Rank", False),
        ("a caption its helper names", "Rank", "ButtonText_Rank", {}, "ClientText.ButtonText_Rank", False),
        ("a caption named by its helper and listed", "OK", "ButtonText_OK", {path: "ButtonText_OK"}, None, True),
        ("a listed path no caption has", "OK", "ButtonText_OK", {"t: /Root/Gone": "ButtonText_OK"}, None, True),
        ("a listed key no text holds", "OK", None, {path: "NoSuchText"}, None, True),
        ("a fixed caption", "English", None, {}, None, False),
        ("a caption without letters", "< 3", None, {}, None, False),
        ("a boot window's caption", "Retry", BEFORE_TEXTS_KEY + "ButtonText_Retry", {},
         BEFORE_TEXTS_KEY + "ButtonText_Retry", False),
    ]
    failed = []
    for what, words, key, keys, bound, stops in cases:
        try:
            result = bind_all(document(words, binding(words, key)), "t: ", keys)
        except SystemExit:
            if not stops:
                failed.append(what + ": the generator stopped")
            continue
        if stops:
            failed.append(what + ": the generator went on")
            continue
        components = result["objects"][0]["children"][0]["components"]
        got = next((c.get("BindKey") if c["type"] == "TextBindComponent" else BEFORE_TEXTS_KEY + c.get("Key")
                    for c in components if c.get("type") in SHOWING), None)
        if got != bound:
            failed.append("%s: bound to %s, not %s" % (what, got, bound))
    try:
        before_texts("ButtonText_Close")
        failed.append("a boot window's caption naming a text the client has not built in: the generator went on")
    except SystemExit:
        pass
    for line in failed:
        print("captions.py --self-test: " + line, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(_self_test() if sys.argv[1:] == ["--self-test"] else main(sys.argv[1:]))
