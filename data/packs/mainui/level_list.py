"""The level list's template and art for the main screen's pack: "LevelList/Page", the
scrolling page of the player's main levels with its sort bar, and inside
it (hidden) the tile, the title row and the tile's highlight effect the
page copies. Standard library only; the pack's generator merges TEMPLATES
and SPRITES as it does the other dialog scripts'.

The page is in no scene: nothing in the client opens it. References inside
the template are paths from its root object. The page's object carries the
list, its finger scroll and the drag that drives it; it moves inside the
root, which stays put, so the sort bar stands above the moving rows.
"""

ROOT = "LevelList"
PAGE = ROOT + "/Page"
TEMPLATES_PATH = ROOT + "/Templates"
TILE = TEMPLATES_PATH + "/Tile"

# The visible height of the page in list units: nine levels (a title and
# three rows, list bound 750) scroll by 250.
PAGE_HEIGHT = 500

# The sort buttons in mode order (All, Side, Uncleared, Not3Star,
# Uncollected), as the page binds them.
SORTS = [("All", "All"), ("Side", "Side"), ("Uncleared", "New"), ("Not3Star", "< 3"), ("Uncollected", "Gifts")]

TILE_FILL = (70, 120, 190)
TITLE_FILL = (40, 60, 110)


def tile_art(x, y):
    # A rounded tile, lighter at the top; corners cut by squared distance.
    r = 10
    qx = max(r - x, x - (79 - r), 0)
    qy = max(r - y, y - (87 - r), 0)
    if qx * qx + qy * qy > r * r:
        return (0, 0, 0, 0)
    if x < 3 or y < 3 or x > 76 or y > 84:
        return (220, 230, 250, 255)
    k = 100 - 25 * y // 88
    return (TILE_FILL[0] * k // 100, TILE_FILL[1] * k // 100, TILE_FILL[2] * k // 100, 255)


def star_art(lit):
    def px(x, y):
        # A five-pointed look from two overlapping triangles.
        u, v = x - 11.5, y - 11.5
        up = v > -11 and v < 7 and abs(u) * 2 < (v + 11) * 1.2
        down = v < 11 and v > -5 and abs(u) * 2 < (11 - v) * 1.2
        if not (up or down):
            return (0, 0, 0, 0)
        return (250, 210, 60, 255) if lit else (70, 70, 90, 255)
    return px


def new_art(x, y):
    # A small red badge.
    u, v = x - 15.5, y - 9.5
    return (220, 60, 60, 255) if u * u / 4 + v * v < 64 else (0, 0, 0, 0)


def ring_art(x, y):
    # The highlight: a soft ring, drawn on the tile by a sprite renderer.
    u, v = x - 31.5, y - 31.5
    d2 = u * u + v * v
    if 24 * 24 < d2 < 31 * 31:
        return (255, 240, 150, 200)
    return (0, 0, 0, 0)


SPRITES = {
    "LevelList/Tile": (80, 88, tile_art),
    "LevelList/Star": (24, 24, star_art(True)),
    "LevelList/StarEmpty": (24, 24, star_art(False)),
    "LevelList/New": (32, 20, new_art),
    "LevelList/Highlight": (64, 64, ring_art),
}


def rect(size, position=(0, 0)):
    return {"size": list(size), "position": list(position)}


def text(content, size, colour=(1, 1, 1, 1)):
    return {"type": "Text", "text": content, "fontSize": size, "alignment": "MiddleCenter", "color": list(colour),
            "raycastTarget": False}


def tile():
    stars = [{"name": "Star%d" % (i + 1), "rect": rect((22, 22), (-24 + 24 * i, 0)),
              "components": [{"type": "Image", "sprite": "LevelList/StarEmpty", "raycastTarget": False}]}
             for i in range(3)]
    return {
        "name": "Tile", "rect": rect((80, 88)),
        "components": [{"type": "Image", "sprite": "LevelList/Tile"}, {"type": "Button"},
                       {"type": "Gui_LevelSelectItemBehavior", "LevelName": TILE + "/LevelName",
                        "DevText": TILE + "/DevText", "StarBox": TILE + "/StarBox",
                        "HighlightEffect": TEMPLATES_PATH + "/Highlight", "NewLevelSprite": TILE + "/New",
                        "StarSprite": "LevelList/Star"}],
        "children": [
            {"name": "LevelCard", "rect": rect((56, 40), (0, 12)),
             "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": False},
                            {"type": "CardImageComponent", "card": TILE + "/LevelCard", "cardBack": "CardBack"}]},
            {"name": "LevelName", "rect": rect((76, 34), (0, 10)), "components": [text("", 28)]},
            {"name": "DevText", "active": False, "rect": rect((76, 18), (0, 34)),
             "components": [text("", 14, (1, 0.9, 0.5, 1))]},
            {"name": "StarBox", "rect": rect((76, 24), (0, -28)), "components": [], "children": stars},
            {"name": "New", "rect": rect((32, 20), (26, 34)),
             "components": [{"type": "Image", "sprite": "LevelList/New", "raycastTarget": False}]}]}


def title():
    return {"name": "Title", "rect": rect((340, 56)),
            "components": [{"type": "Image", "color": [c / 255 for c in TITLE_FILL] + [1], "raycastTarget": False}],
            "children": [{"name": "Caption", "rect": rect((340, 56)), "components": [text("Main levels", 30)]}]}


def highlight():
    # Not a UI element: the tile scales it by 80 and sorts it over itself.
    return {"name": "Highlight", "transform": {"position": [0, 0, 0]},
            "components": [{"type": "SpriteRenderer", "sprite": "LevelList/Highlight"}]}


def sort_bar():
    buttons = []
    for i, (mode, caption) in enumerate(SORTS):
        buttons.append({"name": mode, "rect": rect((70, 44), (-152 + 76 * i, 0)),
                        "components": [{"type": "Image", "color": [0.28, 0.62, 0.35, 1]}, {"type": "Button"}],
                        "children": [{"name": "Caption", "rect": rect((70, 44)), "components": [text(caption, 20)]}]})
    return {"name": "Sort", "rect": rect((380, 50), (0, 320)), "components": [], "children": buttons}


def page():
    return {
        "name": ROOT, "rect": rect((400, 700)),
        "components": [{"type": "Image", "color": [0.1, 0.12, 0.2, 0.96]}],
        "children": [
            # At the root's middle: the scroll's lower bound is the place
            # the page starts at, and the rows count from y 0.
            {"name": "Page", "rect": rect((400, 700)),
             "components": [{"type": "Gui_LevelSelectPageBehavior", "LevelCardType": TILE,
                             "MainLevelTitleType": TEMPLATES_PATH + "/Title", "PageHeight": PAGE_HEIGHT,
                             "SortButtons": [ROOT + "/Sort/" + mode for mode, _ in SORTS]},
                            # The rebuild sets the bounds and direction; these
                            # hold until the first one.
                            {"type": "LevelScreenDragPageComponent", "UpDirection": False, "MaxY": 0, "MinY": 0},
                            {"type": "LevelScreenDragComponent", "Pages": [PAGE]}],
             "children": []},
            sort_bar(),
            {"name": "Templates", "active": False, "rect": rect((0, 0)),
             "children": [tile(), title(), highlight()]}]}


TEMPLATES = {"LevelList/Page": page()}
