#!/usr/bin/env python3
"""Draws the demo pack's art and writes its sounds: plain shapes and tones,
made here from nothing but arithmetic, so the pack holds no outside art.

Run it from anywhere; it rewrites the files beside it. Standard library only
(zlib for the PNG chunks, the WAV writer for the sounds)."""
import math
import os
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def coverage(d):
    """Anti-aliased edge: 1 inside, 0 outside, a pixel-wide ramp between."""
    return max(0.0, min(1.0, 0.5 - d))


def ball(x, y, size=64):
    cx = cy = (size - 1) / 2
    r = size / 2 - 1
    d = math.hypot(x - cx, y - cy) - r
    shade = 1 - 0.5 * math.hypot(x - cx + r * 0.35, y - cy + r * 0.35) / (2 * r)
    return (255 * shade, 120 * shade, 60 * shade, 255 * coverage(d))


def star(x, y, size=64):
    cx = cy = (size - 1) / 2
    a = math.atan2(y - cy, x - cx)
    # A five-pointed star as a radius that swings between inner and outer.
    k = (math.cos(5 * (a + math.pi / 2)) + 1) / 2
    r = 12 + 18 * k ** 3
    d = math.hypot(x - cx, y - cy) - r
    return (255, 220, 60, 255 * coverage(d))


def rounded(w, h, radius, fill, border=None, border_width=0):
    def px(x, y):
        qx = abs(x - (w - 1) / 2) - ((w - 1) / 2 - radius)
        qy = abs(y - (h - 1) / 2) - ((h - 1) / 2 - radius)
        d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
        a = coverage(d)
        if border and d > -border_width:
            return (*border, 255 * a)
        top = 1.0 - 0.25 * y / h  # lighter at the top
        return (fill[0] * top, fill[1] * top, fill[2] * top, 255 * a)
    return px


def write_tone(path, seconds, parts, rate=22050, fade=0.02):
    """parts: (frequency, amplitude) pairs summed; a short fade at both ends."""
    n = int(seconds * rate)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        v = sum(a * math.sin(2 * math.pi * f * t) for f, a in parts)
        env = min(1.0, t / fade, (seconds - t) / fade)
        frames.extend(struct.pack("<h", int(max(-1, min(1, v * env)) * 32767)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    art = os.path.join(HERE, "art")
    write_png(os.path.join(art, "ball.png"), 64, 64, ball)
    write_png(os.path.join(art, "star.png"), 64, 64, star)
    write_png(os.path.join(art, "button_green.png"), 240, 80, rounded(240, 80, 20, (60, 190, 90), (30, 90, 40), 4))
    write_png(os.path.join(art, "panel.png"), 64, 64, rounded(64, 64, 18, (40, 60, 110), (200, 210, 255), 3))
    write_png(os.path.join(art, "row.png"), 220, 35, rounded(220, 35, 8, (230, 230, 240)))
    sound = os.path.join(HERE, "sound")
    write_tone(os.path.join(sound, "ping.wav"), 0.25, [(880, 0.5), (1320, 0.2)])
    write_tone(os.path.join(sound, "theme.wav"), 2.0, [(261.63, 0.25), (329.63, 0.2), (392.0, 0.2)])


if __name__ == "__main__":
    main()
