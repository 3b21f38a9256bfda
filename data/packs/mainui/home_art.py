"""The home page's and the island map's pictures: the castle of each
character level ("Castle/1" to "Castle/12"), the rank badges ("Rank/1" to
"Rank/12"), the ship, the island icons in the order the island's image
indexes them (cleared, Normal, Tower, Boss, Flag) and the home page's cats
("Cat/Gold", "Cat/Ring", "Cat/Challenge", "Cat/Protect", "Cat/Season") with the season cat's fairy and butterfly.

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


# The star row's picture: three times as wide as it is high, the size of
# the island's star box, so its stars keep their points.
STARS_SIZE = (96, 32)


def stars(count):
    # Three star slots under an island, the first `count` lit; u runs over
    # -3..3 across the row and v over -1..1, one square per star.
    def shape(u, v):
        for i in range(3):
            x = -2 + 2 * i
            if star_mark(u - x, v + 0.06, 0.92):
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


def star_mark(u, v, r):
    # A five-pointed star of radius r around (0, 0), by its outline's
    # distance at the point's angle step: only comparisons of sums.
    if not in_circle(u, v, r):
        return False
    if in_circle(u, v, r * 0.45):
        return True
    # Five rays: each a narrowing wedge along its direction (unit vectors
    # of 90, 162, 234, 306 and 18 degrees, written out).
    for dx, dy in ((0.0, 1.0), (-0.951, 0.309), (-0.588, -0.809), (0.588, -0.809), (0.951, 0.309)):
        along = u * dx + v * dy
        across = u * dy - v * dx
        if along > 0 and abs(across) <= (r - along) * 0.38:
            return True
    return False


def emblem_coin(u, v):
    if in_circle(u, v, 0.18):
        return (255, 225, 90, 255)
    if in_circle(u, v, 0.26):
        return (200, 140, 20, 255)
    return None


def emblem_ring(u, v):
    d = u * u + (v + 0.04) * (v + 0.04)
    if 0.028 <= d <= 0.058:
        return (245, 205, 70, 255)
    if in_circle(u, v - 0.24, 0.08):
        return (120, 220, 255, 255)
    return None


def emblem_star(u, v):
    return (255, 215, 60, 255) if star_mark(u, v, 0.3) else None


def emblem_shield(u, v):
    inside = abs(u) <= 0.24 and -0.3 <= v <= 0.26 and (v >= 0 or abs(u) <= 0.24 * (v + 0.3) / 0.3)
    if not inside:
        return None
    edge = abs(u) >= 0.17 or v >= 0.19 or (v < 0 and abs(u) >= 0.24 * (v + 0.3) / 0.3 - 0.07)
    return (235, 240, 250, 255) if edge else (70, 120, 220, 255)


def emblem_flower(u, v):
    if in_circle(u, v, 0.09):
        return (255, 220, 80, 255)
    for x, y in ((0.0, 0.15), (0.15, 0.0), (0.0, -0.15), (-0.15, 0.0)):
        if in_circle(u - x, v - y, 0.1):
            return (255, 150, 200, 255)
    return None


def cat(fur, emblem):
    # A sitting cat's face: a round head with two ears, eyes, a nose and
    # whiskers, holding what the cat is about at its lower right.
    dark = (50, 40, 40, 255)
    fur = (fur[0], fur[1], fur[2], 255)
    inner = (min(fur[0] + 40, 255), min(fur[1] + 30, 255), min(fur[2] + 30, 255), 255)

    def shape(u, v):
        mark = emblem(u - 0.55, v + 0.55)
        if mark:
            return mark
        hu, hv = u, v + 0.1
        # Ears: triangles standing on the head's upper edge.
        for side in (-1, 1):
            eu = hu * side
            if 0.15 <= eu <= 0.7 and 0.25 <= hv <= 0.85 and hv - 0.25 <= (eu - 0.15) * 1.1 \
                    and hv - 0.25 <= (0.7 - eu) * 2.4:
                inside = 0.3 <= eu <= 0.58 and hv - 0.3 <= (eu - 0.3) * 1.1 and hv - 0.3 <= (0.58 - eu) * 2.0
                return inner if inside else fur
        if not (hu * hu + hv * hv * 1.2 <= 0.62 * 0.62):
            return None
        # Eyes, nose and whiskers.
        if in_circle(hu - 0.22, hv - 0.1, 0.08) or in_circle(hu + 0.22, hv - 0.1, 0.08):
            return dark
        if abs(hu) <= 0.07 and -0.1 <= hv <= -0.03 and abs(hu) <= (hv + 0.1) * 1.2:
            return (230, 110, 120, 255)
        if 0.3 <= abs(hu) <= 0.58 and (abs(hv + 0.1 - abs(hu) * 0.08) <= 0.016 or
                                       abs(hv + 0.2 + (abs(hu) - 0.3) * 0.12) <= 0.016):
            return dark
        return fur
    return shape


def fairy(u, v):
    # A small glowing figure with two wings.
    if in_circle(u, v - 0.35, 0.2):
        return (255, 235, 190, 255)
    if abs(u) <= 0.16 and -0.6 <= v <= 0.15 and abs(u) <= 0.06 + (0.15 - v) * 0.15:
        return (255, 250, 160, 255)
    for side in (-1, 1):
        if in_circle(u * side - 0.42, v - 0.05, 0.3):
            return (200, 235, 255, 200)
    return None


def butterfly(u, v):
    # Four wings around a dark body.
    if abs(u) <= 0.07 and abs(v) <= 0.55:
        return (60, 45, 60, 255)
    for side in (-1, 1):
        if in_circle(u * side - 0.42, v - 0.25, 0.36):
            return (110, 180, 250, 255)
        if in_circle(u * side - 0.32, v + 0.35, 0.26):
            return (250, 200, 90, 255)
    return None


# The home page's cats, each by what it does.
CATS = [("Cat/Gold", (240, 190, 70), emblem_coin), ("Cat/Ring", (150, 210, 140), emblem_ring),
        ("Cat/Challenge", (230, 130, 150), emblem_star), ("Cat/Protect", (140, 170, 235), emblem_shield),
        ("Cat/Season", (235, 160, 215), emblem_flower)]


def shapes():
    """(sprite name, file name, shape) of every picture, in a fixed order;
    each is square but the star rows, of STARS_SIZE."""
    out = [("Castle/%d" % n, "castle_%d.png" % n, castle(n)) for n in LEVELS]
    out += [("Rank/%d" % n, "rank_%d.png" % n, rank(n)) for n in LEVELS]
    out.append(("MainUI/Ship", "ship.png", ship))
    out += [(name, name.replace("/", "_").lower() + ".png", island(top, colour)) for name, top, colour in ISLANDS]
    out += [("Island/Stars%d" % n, "island_stars%d.png" % n, stars(n)) for n in range(4)]
    out += [("Island/Light", "island_light.png", light), ("Island/Lock", "island_lock.png", lock)]
    out += [(name, name.replace("/", "_").lower() + ".png", cat(fur, emblem)) for name, fur, emblem in CATS]
    out += [("Cat/Fairy", "cat_fairy.png", fairy), ("Cat/Butterfly", "cat_butterfly.png", butterfly)]
    return out
