#!/usr/bin/env python3
"""Checks that every frame dudod dumps shows the player a whole screen.

  check_frames_drawn.py [--lang en|zh_CN|zh_TW] [--player new|seasoned|captain] [--cover PERCENT]
                        [--never PATH]...
                        [--never-text TEXT]... [--shown-for PATH:MIN-MAX]... [--rests-on PATH]
                        [--rests-without PATH]... -- dudod ARGS...

Runs dudod with ARGS (which ask for --dump-draw, one frame after another)
as a device of its own, as check_draw.py does, then holds every dumped
frame to this: what it draws at least half opaque covers the screen (all
but a tenth of it, on a grid of 10 pixels), so no frame between two screens
is left black (a scene gone before the next is drawn, a window on a canvas
that went, a curtain of no more than a clear input mask). The tenth spares
the main screen's page sliding in beside its bars; a black frame draws
next to nothing. A screen that leaves more bare, as the battle board does,
asks for less with --cover. Besides:
  - no frame draws anything at or under a PATH of --never (a window the
    road must not open), nor a text holding a TEXT of --never-text;
  - the element at PATH of --shown-for is drawn in MIN to MAX of the
    dumped frames (a banner that comes and goes as it should);
  - the last dumped frame draws the element at PATH of --rests-on on the
    screen, and nothing at or under a PATH of --rests-without (the road
    has come to rest: the curtain gone).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_draw  # noqa: E402

WIDTH, HEIGHT = 720, 1280
CELL = 10
COVER_SHARE = 0.9


def covered_share(items):
    """The share of the screen's cells that the items' rectangles reach."""
    cells = set()
    for item in items:
        x0, y0 = max(0, item["x"]), max(0, item["y"])
        x1, y1 = min(WIDTH, item["x"] + item["w"]), min(HEIGHT, item["y"] + item["h"])
        if x1 <= x0 or y1 <= y0:
            continue
        cells.update((gx, gy) for gx in range(x0 // CELL, (x1 + CELL - 1) // CELL)
                     for gy in range(y0 // CELL, (y1 + CELL - 1) // CELL))
    return len(cells) / ((WIDTH // CELL) * (HEIGHT // CELL))


def under(item, path):
    return (item["path"] + "/").startswith(path + "/")


def problems(frames, never=(), rests_on="", rests_without=(), never_text=(), shown_for=(), cover=COVER_SHARE):
    for path, low, high in shown_for:
        count = sum(1 for frame in frames
                    if any(item["shown"] > 0 and item["path"] == path for item in frame["items"]))
        if not low <= count <= high:
            yield f'{path} is drawn in {count} frames, not {low} to {high}'
    for frame in frames:
        for text in never_text:
            if any(item["shown"] > 0 and text in item["text"] for item in frame["items"]):
                yield f'{frame["title"]}: draws the text "{text}"'

        seen = [item for item in frame["items"] if item["shown"] > 0 and not item["clear"]]
        share = covered_share(seen)
        if share < cover:
            yield (f'{frame["title"]}: what it draws covers {round(share * 100)}% of the screen '
                   f'({len(seen)} elements seen)')
        for path in never:
            if any(item["shown"] > 0 and under(item, path) for item in frame["items"]):
                yield f'{frame["title"]}: draws {path}'
    if not frames:
        return
    last = frames[-1]
    if rests_on and not any(item["shown"] > 0 and item["path"] == rests_on for item in last["items"]):
        yield f'{last["title"]}: the road ends without {rests_on} on the screen'
    for path in rests_without:
        if any(item["shown"] > 0 and under(item, path) for item in last["items"]):
            yield f'{last["title"]}: the road ends with {path} still drawn'


def main():
    args = sys.argv[1:]
    if "--" not in args:
        sys.exit(__doc__)
    split = args.index("--")
    options, command = args[:split], args[split + 1:]
    cover = COVER_SHARE
    lang, player, never, rests_on, rests_without, never_text, shown_for = "en", "new", [], "", [], [], []
    while options:
        name = options.pop(0)
        if not options:
            sys.exit(f"{name} wants a value\n{__doc__}")
        value = options.pop(0)
        if name == "--lang" and value in check_draw.LOCALES:
            lang = value
        elif name == "--player" and value in ("new", *check_draw.SAMPLE_DEVICES):
            player = value
        elif name == "--cover" and value.isdigit() and 0 < int(value) <= 100:
            cover = int(value) / 100
        elif name == "--never":
            never.append(value)
        elif name == "--never-text":
            never_text.append(value)
        elif name == "--shown-for" and re.fullmatch(r".+:\d+-\d+", value):
            path, _, span = value.rpartition(":")
            low, _, high = span.partition("-")
            shown_for.append((path, int(low), int(high)))
        elif name == "--rests-on":
            rests_on = value
        elif name == "--rests-without":
            rests_without.append(value)
        else:
            sys.exit(f"unknown option {name} {value}\n{__doc__}")
    if not command:
        sys.exit(__doc__)
    run = check_draw.run_as_device(command, lang, player)
    if run.returncode != 0:
        sys.exit(f"dudod exited with {run.returncode}:\n{run.stdout}\n{run.stderr}")
    frames = check_draw.parse(run.stdout)
    if not frames:
        sys.exit(f"dudod dumped no frame:\n{run.stdout}\n{run.stderr}")
    found = list(problems(frames, never, rests_on, rests_without, never_text, shown_for, cover))
    for line in found:
        print(line)
    scenes = sorted({frame["title"].rsplit(" ", 1)[-1] for frame in frames})
    print(f"{len(frames)} frames of {', '.join(scenes)}, {len(found)} findings")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
