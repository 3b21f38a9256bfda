"""The status overlays' and settings' windows of the ui pack: TEMPLATES maps
a template name to its object description, SPRITES a sprite name to a
(width, height, (r, g, b, a)) box. generate.py merges both with its own."""
TEMPLATES = {}
SPRITES = {}
