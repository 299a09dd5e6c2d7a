"""Text in the product's own bitmap fonts, drawn into skin pictures.

The glyph strips are the ones the editor itself draws with (built from data/assets/fonts.txt), so a
label painted into a skin matches the labels the controls draw at run time."""
from PIL import Image

_FONTS = {}  # name -> (FontDef, strip)


def register(fonts, build_strip):
    """Keeps every font and its glyph strip for the painters; called once before painting."""
    for font in fonts:
        _FONTS[font.name] = (font, build_strip(font))


def _font(name):
    if name not in _FONTS:
        raise KeyError(f"bitmap font {name} is not registered")
    return _FONTS[name]


def width(text, font="FontGeneva9"):
    f, _ = _font(font)
    return sum(f.advance[ord(c)] if ord(c) < 128 else f.advance[63] for c in text)


def text_height(font="FontGeneva9"):
    return _font(font)[0].text_height


def _tinted(cell, colour):
    r, g, b = colour[:3]
    a = colour[3] if len(colour) > 3 else 255
    cr, cg, cb, ca = cell.split()
    cr = cr.point(lambda v: v * r // 255)
    cg = cg.point(lambda v: v * g // 255)
    cb = cb.point(lambda v: v * b // 255)
    ca = ca.point(lambda v: v * a // 255)
    return Image.merge("RGBA", (cr, cg, cb, ca))


def draw(img, x, y, text, font="FontGeneva9", colour=(0, 0, 0, 255)):
    """Draws text with its cells' top-left corner at (x, y); returns the x after the text."""
    f, strip = _font(font)
    cw, ch = f.cell_width, f.cell_height
    for c in text:
        code = ord(c) if ord(c) < 128 else 63
        cell = strip.crop((0, code * ch, cw, (code + 1) * ch))
        if cell.getbbox() is not None:
            img.alpha_composite(_tinted(cell, colour), (int(x), int(y)))
        x += f.advance[code]
    return x


def draw_in(img, box, text, font="FontGeneva9", colour=(0, 0, 0, 255), align="centre", valign="centre"):
    """Draws text aligned inside box = (x0, y0, x1, y1) (exclusive right and bottom)."""
    x0, y0, x1, y1 = box
    w = width(text, font)
    if align == "centre":
        x = x0 + (x1 - x0 - w) // 2
    elif align == "right":
        x = x1 - w
    else:
        x = x0
    th = text_height(font)
    if valign == "centre":
        y = y0 + (y1 - y0 - th) // 2
    elif valign == "bottom":
        y = y1 - th
    else:
        y = y0
    return draw(img, x, y, text, font, colour)


def fit(text, room, fonts=("FontHelvB11", "FontGeneva9", "FontMiniMoji5")):
    """The first font in which text fits into room pixels (the last one otherwise)."""
    for font in fonts:
        if width(text, font) <= room:
            return font
    return fonts[-1]
