"""The home page's and the island map's pictures: the castle of each
character level ("Castle/1" to "Castle/12"), the rank badges ("Rank/1" to
"Rank/12"), the ship and the island icons in the order the island's image
indexes them (cleared, Normal, Tower, Boss, Flag).

Each shape is a function (u, v) -> colour or None with u, v in -1..1, as
generate.py's icons are; only + - * / and comparisons, so the bytes are
the same on every machine."""

LEVELS = range(1, 13)


def in_circle(u, v, r):
    return u * u + v * v <= r * r


def castle(level):
    # A wall that gains a tower every other level and grows a little with
    # each; the roofs turn from brown to gold towards the top levels.
    towers = 1 + (level - 1) // 2
    height = 0.2 + 0.05 * level
    stone = (150 + 6 * level, 150 + 4 * level, 160, 255)
    roof = (140 + 9 * level, 70 + 10 * level, 40, 255)

    def shape(u, v):
        if -0.8 <= v <= -0.2 and abs(u) <= 0.85:
            # Battlements along the wall's top.
            if v > -0.3 and int((u + 1) * 10) % 2 == 1:
                return None
            if abs(u) <= 0.15 and v <= -0.5:
                return (70, 50, 40, 255)
            return stone
        for i in range(towers):
            x = -0.75 + 1.5 * (i + 0.5) / towers
            w = 0.55 / towers + 0.05
            if abs(u - x) <= w / 2 and -0.2 < v <= -0.2 + height + 0.2:
                return stone
            top = -0.2 + height + 0.2
            if top < v <= top + 0.3 and abs(u - x) * 0.3 <= (top + 0.3 - v) * w / 2:
                return roof
        return None
    return shape


def rank(level):
    # A shield with one chevron per three levels, its colour from bronze to
    # gold to blue as the rank rises.
    chevrons = 1 + (level - 1) // 3
    tier = (level - 1) % 3
    colours = [(190, 120, 60, 255), (230, 200, 70, 255), (90, 160, 240, 255)]
    body = colours[tier]

    def shape(u, v):
        inside = abs(u) <= 0.75 and -0.9 <= v <= 0.8 and (v >= -0.2 or abs(u) <= 0.75 * (v + 0.9) / 0.7)
        if not inside:
            return None
        for i in range(chevrons):
            y = 0.45 - 0.3 * i
            if 0 <= (v - y + abs(u) * 0.5) <= 0.1:
                return (250, 250, 250, 255)
        return body
    return shape


def ship(u, v):
    # A hull under a sail and a mast.
    if -0.7 <= v <= -0.3 and abs(u) <= 0.9 - (-0.3 - v) * 0.8:
        return (140, 80, 40, 255)
    if abs(u + 0.05) <= 0.05 and -0.3 < v <= 0.85:
        return (90, 60, 40, 255)
    if 0.0 <= u <= 0.6 and -0.2 <= v <= 0.75 and u <= 0.6 * (0.75 - v) / 0.95 + 0.1:
        return (245, 240, 225, 255)
    return None


def island(top, colour):
    def shape(u, v):
        if -0.75 <= v <= -0.25 and in_circle(u, (v + 0.25) * 1.6, 0.9):
            return (225, 195, 120, 255)
        if -0.25 < v <= 0.0 and abs(u) <= 0.85 - v:
            return (90, 170, 80, 255)
        return top(u, v, colour)
    return shape


def island_flat(u, v, colour):
    if in_circle(u, v - 0.35, 0.3):
        return colour
    return None


def island_tower(u, v, colour):
    if abs(u) <= 0.18 and 0.0 < v <= 0.7:
        return colour
    if abs(u) <= 0.3 and 0.7 < v <= 0.85:
        return colour
    return None


def island_boss(u, v, colour):
    if in_circle(u, v - 0.4, 0.38):
        if in_circle(u + 0.14, v - 0.48, 0.07) or in_circle(u - 0.14, v - 0.48, 0.07):
            return (255, 255, 255, 255)
        return colour
    return None


def island_flag(u, v, colour):
    if abs(u + 0.2) <= 0.04 and 0.0 < v <= 0.9:
        return (110, 80, 50, 255)
    if -0.16 <= u <= 0.45 and abs(v - 0.7) * 3 <= 0.45 - u:
        return colour
    return None


ISLANDS = [("Island/Cleared", island_flat, (250, 210, 60, 255)),
           ("Island/Normal", island_flat, (120, 200, 250, 255)),
           ("Island/Tower", island_tower, (200, 200, 210, 255)),
           ("Island/Boss", island_boss, (200, 60, 60, 255)),
           ("Island/Flag", island_flag, (230, 60, 60, 255))]


def stars(count):
    # Three star slots under an island, the first `count` filled.
    def shape(u, v):
        for i in range(3):
            x = -0.6 + 0.6 * i
            if in_circle(u - x, v, 0.25):
                return (255, 215, 60, 255) if i < count else (70, 70, 90, 200)
        return None
    return shape


def light(u, v):
    # A soft ring of light behind the current island.
    d = u * u + v * v
    if d <= 1:
        a = int(220 * (1 - d))
        return (255, 250, 200, a)
    return None


def lock(u, v):
    # A padlock: a shackle over a body.
    if -0.6 <= u <= 0.6 and -0.8 <= v <= 0.1:
        return (90, 90, 100, 255)
    if 0.1 < v <= 0.7 and 0.2 <= u * u + (v - 0.1) * (v - 0.1) <= 0.4 and abs(u) <= 0.7:
        return (150, 150, 160, 255)
    return None


def shapes():
    """(sprite name, file name, shape) of every picture, in a fixed order."""
    out = [("Castle/%d" % n, "castle_%d.png" % n, castle(n)) for n in LEVELS]
    out += [("Rank/%d" % n, "rank_%d.png" % n, rank(n)) for n in LEVELS]
    out.append(("MainUI/Ship", "ship.png", ship))
    out += [(name, name.replace("/", "_").lower() + ".png", island(top, colour)) for name, top, colour in ISLANDS]
    out += [("Island/Stars%d" % n, "island_stars%d.png" % n, stars(n)) for n in range(4)]
    out += [("Island/Light", "island_light.png", light), ("Island/Lock", "island_lock.png", lock)]
    return out
