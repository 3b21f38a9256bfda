#!/usr/bin/env python3
"""Checks what a screen of dudod draws, from the lines of --dump-draw.

  check_draw.py EXCEPTIONS [--lang en|zh_CN|zh_TW] [--player new|unkept|seasoned|captain]
                [--simplified-only FILE] [--shows PATH] [--reads TEXT] [--sees PATH]... -- dudod ARGS...

Runs dudod with ARGS (which ask for --dump-draw) as a device of its own
(empty HOME and XDG folders, removed afterwards), in the language of --lang
(the device's locale, which a new player's client follows) and as the sample
player of --player (the seasoned one and the guild's captain are signed in
by their device codes; "unkept" is a new player whose saves folder is taken
by a file, so no save is written), then
holds every dumped frame to what a player must be able to read:
  - no text drawn taller than 80 window pixels nor smaller than 16 (at the
    720x1280 reference; the floor holds for Chinese too, whose glyphs
    blur first), and no digit of a number drawn in glyph pictures (dumped
    with digit=1) less than 16 tall;
  - every shown caption, and every widget a player taps (a button, a
    toggle, a bar with a tip), is on top at its own centre (no opaque image
    over it);
  - no element drawn partly off the screen outside a scrolling area;
  - the count of active objects does not rise at every one of three or more
    dumps: what a screen shows at rest does not pile up;
  - no raw text key or missing-text mark is shown;
  - what the last dumped frame draws is what it draws once every view and
    open window shown has drawn its data again, and what the first frame
    that shows the tour's page or window draws of it is what it draws once
    that page or window has (dudod's --check-redraw and
    --redraw-when-shown lines): a screen's or window's first draw is its
    redraw;
  - every dumped frame shows an element at or under PATH (the window the
    tour opens is there), and a caption on top that reads TEXT;
  - in every dumped frame, the last element drawn at each PATH of --sees
    (a list's last row: rows of one list share a name) is seen: at least
    80% of it in the window and its scroll area, on top at its centre, and
    not behind a window's backdrop;
  - on a Chinese screen no caption is drawn in English (two Latin letters in
    a row), and on a traditional one no simplified-only character of FILE.
EXCEPTIONS holds accepted findings, one a line: RULE[:LANG][@REST[,REST]...]
PATH-REGEX REASON... (RULE is font, small, covered, offscreen, objects, rawkey, english,
simplified, sees or redraw; :LANG narrows the line to one language; # starts
a comment). A covered finding's path reads PATH>COVER, naming what is drawn
over it; a redraw finding's reads PATH~WHAT, WHAT naming what of its line
differs after the redraw (its fields, as x,y,sprite or text, or "drawn" when
one side draws it and the other does not), so a line accepts a pulse's look
and not a moved or a missing element. @REST narrows the line to the frames
in which a screen stands in one of the rests it names, each named by a line
  rest NAME PATH-REGEX WHERE REASON...
WHERE being y=LO..HI (an element drawn at PATH-REGEX has its top at LO to
HI window pixels: a scrolled page's place) or drawn (an element at
PATH-REGEX is drawn: a menu open); a finding of no frame (objects) is
accepted only by a line of no rest. A frame whose title says it is "the first
that shows" a screen (dudod's --redraw-when-shown: a screen's first frame,
maybe still opening) is held to the redraw rule only.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from itertools import chain

MAX_FONT = 80
MIN_FONT = 16
# The share of an element in view for a player to see it.
SEEN_SHARE = 0.8
LOCALES = {"en": "en_US.UTF-8", "zh_CN": "zh_CN.UTF-8", "zh_TW": "zh_TW.UTF-8"}
# The loopback login server signs these device codes in as the sample players
# (the second player is the sample guild's captain).
SAMPLE_DEVICES = {"seasoned": "5ea50ed0c0ffee0000000000000000a1", "captain": "5ea50ed0c0ffee0000000000000000a2"}
RAW_KEY = re.compile(r"miss-text|^[A-Z][A-Za-z0-9]*(\.[A-Za-z_][A-Za-z0-9_]*)+$")
LATIN_WORD = re.compile(r"[A-Za-z]{2,}")
# How dudod titles the first frame that shows a screen (--redraw-when-shown).
FIRST_SHOWN = ", the first that shows "
LINE = re.compile(r'^draw (\S+) (\S+) x=(-?\d+) y=(-?\d+) w=(\d+) h=(\d+) shown=([\d.]+) scrolled=(\d) top=(\d)(.*)$')


REST_WHERE = re.compile(r"^(?:y=(-?\d+)\.\.(-?\d+)|drawn)$")


def read_exceptions(path):
    """The accepted findings, (RULE, LANG, RESTS, PATH-REGEX, REASON) each, and the rests they name."""
    out, rests = [], {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.split(None, 1)[0] == "rest":
                parts = line.split(None, 4)
                where = REST_WHERE.match(parts[3]) if len(parts) == 5 else None
                if not where:
                    sys.exit(f"{path}:{number}: a rest needs a name, a path, y=LO..HI or drawn, and its reason")
                if parts[1] in rests:
                    sys.exit(f"{path}:{number}: the rest {parts[1]} is named twice")
                low, high = where.groups()
                rests[parts[1]] = (re.compile(parts[2]), None if low is None else (int(low), int(high)))
                continue
            parts = line.split(None, 2)
            if len(parts) < 3:
                sys.exit(f"{path}:{number}: an exception needs a rule, a path and its reason")
            head, _, rest = parts[0].partition("@")
            rule, _, lang = head.partition(":")
            if lang and lang not in LOCALES:
                sys.exit(f"{path}:{number}: no language {lang}")
            names = frozenset(rest.split(",")) if "@" in parts[0] else frozenset()
            for name in sorted(names - rests.keys()):
                sys.exit(f"{path}:{number}: no rest {name} named above")
            out.append((rule, lang, names, re.compile(parts[1]), parts[2]))
    return out, rests


def rests_of(frame, rests):
    """The names of the rests the frame stands in."""
    names = set()
    for name, (path, span) in rests.items():
        for item in frame["items"]:
            if item["shown"] > 0 and path.search(item["path"]) and (span is None or span[0] <= item["y"] <= span[1]):
                names.add(name)
                break
    return names


def excused(exceptions, rule, path, lang, frame_rests):
    """Whether a line accepts the finding; frame_rests is None for a finding of no frame."""
    return any(r == rule and l in ("", lang) and (not names or (frame_rests is not None and names & frame_rests))
               and p.search(path) for r, l, names, p, _ in exceptions)


REDRAW_WHAT = re.compile(r'^first draws (nothing more|"(.*?)"), after a redraw (nothing more|"(.*)")$')


def line_fields(line):
    """A dumped line's fields by name: kind and path, key=value each, and its text."""
    head, _, text = line.partition(' text="')
    words = head.split()
    fields = {"kind": words[1] if len(words) > 1 else "", "path": words[2] if len(words) > 2 else ""}
    for word in words[3:]:
        key, _, value = word.partition("=")
        fields[key] = value
    fields["text"] = text
    return fields


def redraw_change(what):
    """What of a redrawn element's line differs: its fields, or "drawn" when one side draws nothing more."""
    m = REDRAW_WHAT.match(what)
    if not m or m.group(2) is None or m.group(4) is None:
        return "drawn"
    first, after = line_fields(m.group(2)), line_fields(m.group(4))
    changed = [key for key in list(first) + [k for k in after if k not in first] if first.get(key) != after.get(key)]
    return ",".join(changed) or "drawn"


def parse(text):
    frames, current = [], None
    for line in text.splitlines():
        if line.startswith("dump-draw frame "):
            current = {"title": line, "items": [], "active": None, "redraws": [],
                       "first": FIRST_SHOWN in line}
            frames.append(current)
        elif current is not None and line.startswith("draw "):
            m = LINE.match(line)
            if not m:
                sys.exit(f"unreadable dump line: {line}")
            kind, path, x, y, w, h, shown, scrolled, top, rest = m.groups()
            font = re.search(r" font=(\d+)", rest)
            cover = re.search(r" cover=(\S+)", rest)
            head = rest.split(' text="', 1)[0]
            tap = " tap=1" in head
            taker = re.search(r" taker=(\S+)", head)
            text = re.search(r' text="(.*)"$', rest)
            current["items"].append({"kind": kind, "path": path, "x": int(x), "y": int(y), "w": int(w),
                                     "h": int(h), "shown": float(shown), "scrolled": scrolled == "1",
                                     "top": top == "1", "font": int(font.group(1)) if font else 0,
                                     "cover": cover.group(1) if cover else "", "tap": tap,
                                     "clear": " clear=1" in head, "digit": " digit=1" in head,
                                     "taker": taker.group(1) if taker else "",
                                     "text": text.group(1) if text else ""})
        elif current is not None and line.startswith("redraw "):
            path, _, what = line[len("redraw "):].partition(" ")
            current["redraws"].append((path, what))
        elif current is not None and line.startswith("objects "):
            current["active"] = int(re.search(r"active=(\d+)", line).group(1))
    return frames


def fills_screen(item, width=720, height=1280):
    return item["x"] <= 0 and item["y"] <= 0 and item["x"] + item["w"] >= width and item["y"] + item["h"] >= height


def findings(frames, lang="en", simplified_only=frozenset()):
    """Each finding as (RULE, PATH, MESSAGE, FRAME), FRAME being None for one of no frame."""
    for frame in frames:
        # A screen's first frame may still be opening (a window growing in):
        # it is held to its redraw only.
        if frame["first"]:
            continue
        # A full-screen element over a caption is a window's mask or
        # backdrop: the caption is behind the window, not hidden beside it.
        backdrops = {item["path"] for item in frame["items"] if fills_screen(item)}
        # What is drawn before a window's backdrop is behind the window: the
        # player reads the window, not what it dims.
        last_backdrop = max((i for i, item in enumerate(frame["items"]) if fills_screen(item)
                             and item["path"].startswith("DialogCanvas/")), default=-1)
        for index, item in enumerate(frame["items"]):
            if item["shown"] <= 0 or index < last_backdrop:
                continue
            drawn = f'{frame["title"]}: "{item["text"]}" drawn {item["font"]} px tall'
            if item["digit"] and 0 < item["h"] < MIN_FONT:
                yield "small", item["path"], f'{frame["title"]}: a digit glyph drawn {item["h"]} px tall', frame
            if item["kind"] == "text" and item["font"] > MAX_FONT:
                yield "font", item["path"], drawn, frame
            if item["kind"] == "text" and 0 < item["font"] < MIN_FONT and item["text"].strip():
                yield "small", item["path"], drawn, frame
            if item["kind"] == "text" and not item["top"] and item["cover"] not in backdrops:
                under = item["cover"] or "another element"
                yield ("covered", f'{item["path"]}>{item["cover"]}',
                       f'{frame["title"]}: "{item["text"]}" is under {under}', frame)
            # A widget a player taps is covered where something else takes
            # the tap at its centre (a picture over a bar, a row over a button).
            if item["tap"] and item["taker"] and item["taker"] not in backdrops:
                yield "covered", f'{item["path"]}>{item["taker"]}', (f'{frame["title"]}: a tap at its centre '
                                                                      f'reaches {item["taker"]}'), frame
            if not item["scrolled"] and item["shown"] < 0.8 and not fills_screen(item):
                yield "offscreen", item["path"], (f'{frame["title"]}: only {round(item["shown"] * 100)}% on the '
                                                   f'screen at ({item["x"]}, {item["y"]}) '
                                                   f'{item["w"]}x{item["h"]}'), frame
            if item["kind"] != "text":
                continue
            if RAW_KEY.search(item["text"]):
                yield "rawkey", item["path"], f'{frame["title"]}: shows the raw "{item["text"]}"', frame
            elif lang != "en" and LATIN_WORD.search(item["text"]):
                yield "english", item["path"], f'{frame["title"]}: "{item["text"]}" on a {lang} screen', frame
            left = sorted({c for c in item["text"] if c in simplified_only}) if lang == "zh_TW" else []
            if left:
                yield "simplified", item["path"], (f'{frame["title"]}: "{item["text"]}" holds the simplified '
                                                    f'{"".join(left)}'), frame
    for frame in frames:
        for path, what in frame["redraws"]:
            yield "redraw", f"{path}~{redraw_change(what)}", f'{frame["title"]}: {what}', frame
    # Effects come and go at rest (a puff of smoke, a blinking mark), so one
    # count above another is no pile-up; a count that rises at every dump is.
    counts = [f["active"] for f in frames if f["active"] is not None and not f["first"]]
    if len(counts) >= 3 and all(b > a for a, b in zip(counts, counts[1:])):
        yield "objects", "", f"active objects rose at every dump at rest: {counts}", None


def unseen_rows(frames, sees):
    for frame in frames:
        if frame["first"]:
            continue
        for path in sees:
            problem = unseen(frame, path)
            if problem:
                yield "sees", path, f'{frame["title"]}: {problem}', frame


def unseen(frame, path):
    """Why the last element drawn at PATH is not seen in the frame; empty when it is."""
    items = frame["items"]
    drawn = [i for i, item in enumerate(items) if item["path"] == path]
    if not drawn:
        return "is not drawn"
    item = items[drawn[-1]]
    last_backdrop = max((i for i, other in enumerate(items) if fills_screen(other)
                         and other["path"].startswith("DialogCanvas/")), default=-1)
    if drawn[-1] < last_backdrop:
        return f"lies behind the window of {items[last_backdrop]['path']}"
    if item["shown"] < SEEN_SHARE:
        return (f'is only {round(item["shown"] * 100)}% in view at ({item["x"]}, {item["y"]}) '
                f'{item["w"]}x{item["h"]}')
    if not item["top"]:
        return f'is under {item["cover"] or "another element"} at its centre'
    return ""


def read_simplified_only(path):
    with open(path, encoding="utf-8") as f:
        return frozenset(c for line in f if not line.startswith("#") for c in line.strip())


def run_as_device(command, lang, player):
    """Runs the client as a device of its own: nothing kept from an earlier run."""
    home = tempfile.mkdtemp(prefix="dudod-tour-")
    try:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), SDL_AUDIODRIVER="dummy",
                   LANG=LOCALES[lang], LC_ALL="", LC_MESSAGES="", LANGUAGE="")
        if player == "unkept":
            # A file where the game keeps its saves: no save can be written.
            os.makedirs(os.path.join(home, "data"))
            open(os.path.join(home, "data", "dudod"), "w").close()
        if player in SAMPLE_DEVICES:
            config = os.path.join(home, "config", "dudod")
            os.makedirs(config)
            with open(os.path.join(config, "preferences.json"), "w", encoding="utf-8") as f:
                f.write('{"format":1,"entries":[{"key":"DeviceUniqueIdentifier","type":"string",'
                        f'"value":"{SAMPLE_DEVICES[player]}"}}]}}\n')
        return subprocess.run(command, capture_output=True, text=True, timeout=600, env=env)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    args = sys.argv[1:]
    if "--" not in args or args.index("--") < 1:
        sys.exit(__doc__)
    split = args.index("--")
    options, command = args[1:split], args[split + 1:]
    lang, player, simplified_only, shows, reads, sees = "en", "new", frozenset(), "", "", []
    while options:
        name = options.pop(0)
        if not options:
            sys.exit(f"{name} wants a value\n{__doc__}")
        value = options.pop(0)
        if name == "--lang" and value in LOCALES:
            lang = value
        elif name == "--player" and value in ("new", "unkept", *SAMPLE_DEVICES):
            player = value
        elif name == "--shows":
            shows = value
        elif name == "--reads":
            reads = value
        elif name == "--sees":
            sees.append(value)
        elif name == "--simplified-only":
            simplified_only = read_simplified_only(value)
        else:
            sys.exit(f"unknown option {name} {value}\n{__doc__}")
    if not command:
        sys.exit(__doc__)
    exceptions, rests = read_exceptions(args[0])
    run = run_as_device(command, lang, player)
    if run.returncode != 0:
        sys.exit(f"dudod exited with {run.returncode}:\n{run.stdout}\n{run.stderr}")
    frames = parse(run.stdout)
    if not frames:
        sys.exit(f"dudod dumped no frame:\n{run.stdout}\n{run.stderr}")
    failed = 0
    rested = [frame for frame in frames if not frame["first"]]
    for frame in rested if shows else []:
        if not any(item["shown"] > 0 and (item["path"] + "/").startswith(shows + "/") for item in frame["items"]):
            print(f'shows: {frame["title"]}: nothing of {shows} is drawn')
            failed += 1
    for frame in rested if reads else []:
        if not any(item["kind"] == "text" and item["shown"] > 0 and item["top"] and item["text"] == reads
                   for item in frame["items"]):
            print(f'reads: {frame["title"]}: no caption on top reads "{reads}"')
            failed += 1
    for rule, path, message, frame in chain(findings(frames, lang, simplified_only), unseen_rows(frames, sees)):
        if excused(exceptions, rule, path, lang, None if frame is None else rests_of(frame, rests)):
            continue
        print(f"{rule}: {path}: {message}")
        failed += 1
    drawn = sum(len(f["items"]) for f in frames)
    print(f"{len(frames)} frames, {drawn} drawn elements, {failed} findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
