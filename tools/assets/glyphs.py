"""Draws the glyph strips of the bitmap fonts: white glyphs shaped by alpha, one cell per code."""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIRS = ("/usr/share/fonts/truetype/dejavu",)


def _face(name, size):
    for folder in FONT_DIRS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit(f"font file {name} not found (Debian package fonts-dejavu-core)")


def _render_text_glyph(face, ch, avail, cell_h, baseline):
    """One character rendered by FreeType at the cell's size, fitted into avail pixels."""
    margin = 6
    canvas = Image.new("L", (face.size * 4, cell_h + 2 * margin), 0)
    ImageDraw.Draw(canvas).text((face.size, margin + baseline), ch, font=face, fill=255, anchor="ls")
    box = canvas.getbbox()
    if box is None:
        return None
    # Keep the cell's rows; a glyph that reaches below them (a low underscore) moves up into the cell.
    top = margin + max(0, box[3] - (margin + cell_h))
    top = min(top, max(margin, box[1]))
    glyph = canvas.crop((box[0], top, box[2], top + cell_h))
    if glyph.width > avail:
        glyph = glyph.resize((max(1, avail), cell_h), Image.LANCZOS)
    # Small sizes come out faint; firm up the strokes a little.
    return glyph.point(lambda a: min(255, int(a * 1.25)))


def _pixel_glyph(face, ch, avail):
    """One hand-drawn character of a pixel font: "mini" (FontMiniMoji5) or "geneva10"."""
    from genevafont import GENEVA10_GLYPHS
    from minifont import MINI_GLYPHS

    rows = {"mini": MINI_GLYPHS, "geneva10": GENEVA10_GLYPHS}[face].get(ch)
    if rows is None:
        return None
    width = max(len(r) for r in rows)
    img = Image.new("L", (width, len(rows)), 0)
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            if c != ".":
                img.putpixel((x, y), 255)
    if width > avail:
        img = img.crop((0, 0, max(1, avail), len(rows)))
    return img


def _note(img, x, y, filled=True, stem=True, flags=0, dot=False, triplet=False):
    d = ImageDraw.Draw(img)
    # Head: a slanted oval of 4 x 3 with its right edge at x + 3, bottom at y + 2.
    if filled:
        d.rectangle((x, y, x + 3, y + 2), fill=255)
        for px, py in ((x, y), (x + 3, y + 2)):
            img.putpixel((px, py), 110)
        img.putpixel((x, y + 2), 200)
        img.putpixel((x + 3, y), 200)
    else:
        d.rectangle((x, y, x + 3, y + 2), outline=255)
        img.putpixel((x + 1, y + 1), 60)
        img.putpixel((x + 2, y + 1), 60)
    if stem:
        d.line((x + 3, y - 6, x + 3, y), fill=255)
        for i in range(flags):
            d.line((x + 4, y - 6 + 2 * i, x + 5, y - 5 + 2 * i), fill=255)
    if dot:
        img.putpixel((x + 5, y + 2), 255)
    if triplet:
        for px, py in ((x + 6, y - 6), (x + 7, y - 6), (x + 7, y - 5), (x + 6, y - 4), (x + 7, y - 4), (x + 7, y - 3),
                       (x + 6, y - 2), (x + 7, y - 2)):
            img.putpixel((px, py), 255)


DIGITS = {  # 3 x 4 digits for the fractions
    "1": [".#.", "##.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "###"],
    "3": ["##.", ".##", "..#", "##."],
    "4": ["#.#", "###", "..#", "..#"],
    "8": ["###", "###", "#.#", "###"],
}


def _fraction(img, num, den):
    def put(digit, ox, oy):
        for y, r in enumerate(DIGITS[digit]):
            for x, c in enumerate(r):
                if c == "#":
                    img.putpixel((ox + x, oy + y), 255)

    put(num, 0, 0)
    put(den, 3, 5)
    img.putpixel((4, 2), 150)
    img.putpixel((3, 3), 150)
    img.putpixel((2, 4), 150)
    img.putpixel((1, 5), 150)


def _arrow(img, width, baseline, left):
    d = ImageDraw.Draw(img)
    y = baseline - 4
    w = width - 1
    d.line((0, y, w - 1, y), fill=255)
    if left:
        d.line((0, y, 3, y - 3), fill=255)
        d.line((0, y, 3, y + 3), fill=255)
    else:
        d.line((w - 1, y, w - 4, y - 3), fill=255)
        d.line((w - 1, y, w - 4, y + 3), fill=255)


def _geneva_symbol(code, cell_w, cell_h, baseline, advance):
    """Codes 12-22 note values, 23 a half, 24 a dot, 25-30 fractions, 31 a left arrow, 127 a right arrow."""
    img = Image.new("L", (max(cell_w, 10), cell_h), 0)
    head_y = baseline - 2
    notes = {
        12: dict(filled=False, stem=False),
        13: dict(filled=False),
        14: dict(),
        15: dict(flags=1),
        16: dict(flags=2),
        17: dict(flags=3),
        18: dict(filled=False, dot=True),
        19: dict(dot=True),
        20: dict(flags=1, dot=True),
        21: dict(triplet=True),
        22: dict(flags=1, triplet=True),
    }
    if code in notes:
        _note(img, 1, head_y, **notes[code])
    elif code == 23:
        _fraction(img, "1", "2")
    elif code == 24:
        img.putpixel((1, baseline - 3), 255)
        img.putpixel((2, baseline - 3), 180)
        img.putpixel((1, baseline - 4), 180)
    elif 25 <= code <= 30:
        num, den = {25: ("1", "4"), 26: ("3", "4"), 27: ("1", "8"), 28: ("3", "8"), 29: ("1", "3"), 30: ("2", "3")}[code]
        _fraction(img, num, den)
    elif code == 31:
        _arrow(img, advance, baseline, left=True)
    elif code == 127:
        _arrow(img, advance, baseline, left=False)
    return img


def _between_ink(ink, x, y):
    """Whether a clear pixel lies inside a letter: ink on both sides of it in its row or in its
    column (the hole of an "e" or "o", the gaps of an "m" or "N", the opening of a "c")."""
    row, column = ink[y], [r[x] for r in ink]
    return (any(row[:x]) and any(row[x + 1:])) or (any(column[:y]) and any(column[y + 1:]))


def _apply_edge(alpha):
    """White glyph with a half-transparent dark edge one pixel wide around its outline. The edge
    stays out of the letter's holes and gaps: there it would fill them at this size and close the
    letter (an "e" or an "a" reading as a blot, an "N" as an "H")."""
    w, h = alpha.size
    px = alpha.load()
    ink = [[px[x, y] >= 128 for x in range(w)] for y in range(h)]
    grown = alpha.filter(ImageFilter.MaxFilter(3)).load()
    edge = Image.new("L", alpha.size, 0)
    ep = edge.load()
    for y in range(h):
        for x in range(w):
            if not ink[y][x] and not _between_ink(ink, x, y):
                ep[x, y] = grown[x, y] // 2
    out = Image.new("RGBA", alpha.size, (24, 24, 24, 0))
    out.putalpha(edge)
    white = Image.new("RGBA", alpha.size, (255, 255, 255, 0))
    white.putalpha(alpha)
    return Image.alpha_composite(out, white)


def _apply_shadow(alpha):
    """White glyph over a soft dark shadow that falls one pixel down and right."""
    # Shift by pasting into an empty cell: what falls past the right or bottom edge is lost
    # rather than wrapped to the other side (an underscore must not cast a shadow at the top).
    shifted = Image.new("L", alpha.size, 0)
    shifted.paste(alpha.crop((0, 0, alpha.width - 1, alpha.height - 1)), (1, 1))
    shadow = shifted.filter(ImageFilter.GaussianBlur(0.7)).point(lambda a: min(255, a * 3 // 4))
    out = Image.new("RGBA", alpha.size, (0, 0, 0, 0))
    out.putalpha(shadow)
    white = Image.new("RGBA", alpha.size, (255, 255, 255, 0))
    white.putalpha(alpha)
    return Image.alpha_composite(out, white)


def build_strip(font):
    cw, ch = font.cell_width, font.cell_height
    kind, face_name, size, baseline = font.look
    face = _face(face_name, size) if kind in ("sans", "mono") else None
    strip = Image.new("RGBA", (cw, 128 * ch), (255, 255, 255, 0))
    for code in range(128):
        advance = font.advance[code]
        avail = max(1, min(cw, advance - 1))
        cell_alpha = Image.new("L", (cw, ch), 0)
        glyph = None
        if font.symbols == "geneva" and (12 <= code <= 31 or code == 127):
            glyph = _geneva_symbol(code, cw, ch, baseline, advance).crop((0, 0, cw, ch))
            cell_alpha.paste(glyph, (0, 0))
            glyph = None
        elif 33 <= code <= 126:
            if kind == "pixel":
                glyph = _pixel_glyph(face_name, chr(code), avail)
            else:
                glyph = _render_text_glyph(face, chr(code), avail, ch, baseline)
        if glyph is not None:
            x = max(0, (avail - glyph.width) // 2)
            # A pixel glyph's rows start at the capitals' top, size rows above the baseline.
            cell_alpha.paste(glyph, (x, baseline - size if kind == "pixel" else 0))
        if font.effect == "edge":
            cell = _apply_edge(cell_alpha)
        elif font.effect == "shadow":
            cell = _apply_shadow(cell_alpha)
        else:
            cell = Image.new("RGBA", (cw, ch), (255, 255, 255, 0))
            cell.putalpha(cell_alpha)
        strip.paste(cell, (0, code * ch))
    return strip
