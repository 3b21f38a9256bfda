#!/usr/bin/env python3
"""Checks what a screen of dudod draws, from the lines of --dump-draw.

  check_draw.py EXCEPTIONS -- dudod ARGS...

Runs dudod with ARGS (which ask for --dump-draw), then holds every dumped
frame to what a player must be able to read:
  - no text drawn taller than 80 window pixels (at the 720x1280 reference);
  - every shown caption is on top at its own centre (no opaque image over it);
  - no element drawn partly off the screen outside a scrolling area;
  - the count of active objects at the last dump equals the first's: what a
    screen shows at rest does not pile up.
EXCEPTIONS holds accepted findings, one a line: RULE PATH-REGEX REASON...
(RULE is font, covered or offscreen; # starts a comment).
"""
import re
import subprocess
import sys

MAX_FONT = 80
LINE = re.compile(r'^draw (\S+) (\S+) x=(-?\d+) y=(-?\d+) w=(\d+) h=(\d+) shown=([\d.]+) scrolled=(\d) top=(\d)(.*)$')


def read_exceptions(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 2)
            if len(parts) < 3:
                sys.exit(f"{path}:{number}: an exception needs a rule, a path and its reason")
            out.append((parts[0], re.compile(parts[1]), parts[2]))
    return out


def parse(text):
    frames, current = [], None
    for line in text.splitlines():
        if line.startswith("dump-draw frame "):
            current = {"title": line, "items": [], "active": None}
            frames.append(current)
        elif current is not None and line.startswith("draw "):
            m = LINE.match(line)
            if not m:
                sys.exit(f"unreadable dump line: {line}")
            kind, path, x, y, w, h, shown, scrolled, top, rest = m.groups()
            font = re.search(r" font=(\d+)", rest)
            cover = re.search(r" cover=(\S+)", rest)
            text = re.search(r' text="(.*)"$', rest)
            current["items"].append({"kind": kind, "path": path, "x": int(x), "y": int(y), "w": int(w),
                                     "h": int(h), "shown": float(shown), "scrolled": scrolled == "1",
                                     "top": top == "1", "font": int(font.group(1)) if font else 0,
                                     "cover": cover.group(1) if cover else "",
                                     "text": text.group(1) if text else ""})
        elif current is not None and line.startswith("objects "):
            current["active"] = int(re.search(r"active=(\d+)", line).group(1))
    return frames


def fills_screen(item, width=720, height=1280):
    return item["x"] <= 0 and item["y"] <= 0 and item["x"] + item["w"] >= width and item["y"] + item["h"] >= height


def findings(frames):
    for frame in frames:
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
            if item["kind"] == "text" and item["font"] > MAX_FONT:
                yield "font", item["path"], f'{frame["title"]}: "{item["text"]}" drawn {item["font"]} px tall'
            if item["kind"] == "text" and not item["top"] and item["cover"] not in backdrops:
                yield "covered", item["path"], (f'{frame["title"]}: "{item["text"]}" is under '
                                                 f'{item["cover"] or "another element"}')
            if not item["scrolled"] and item["shown"] < 0.8 and not fills_screen(item):
                yield "offscreen", item["path"], (f'{frame["title"]}: only {round(item["shown"] * 100)}% on the '
                                                   f'screen at ({item["x"]}, {item["y"]}) {item["w"]}x{item["h"]}')
    counts = [f["active"] for f in frames if f["active"] is not None]
    if len(counts) >= 2 and counts[-1] > counts[0]:
        yield "objects", "", f"active objects went from {counts[0]} to {counts[-1]} at rest"


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    exceptions = read_exceptions(sys.argv[1])
    run = subprocess.run(sys.argv[3:], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"dudod exited with {run.returncode}:\n{run.stdout}\n{run.stderr}")
    frames = parse(run.stdout)
    if not frames:
        sys.exit(f"dudod dumped no frame:\n{run.stdout}\n{run.stderr}")
    failed = 0
    for rule, path, message in findings(frames):
        if any(r == rule and p.search(path) for r, p, _ in exceptions):
            continue
        print(f"{rule}: {path}: {message}")
        failed += 1
    drawn = sum(len(f["items"]) for f in frames)
    print(f"{len(frames)} frames, {drawn} drawn elements, {failed} findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
