"""Skin pictures: drawn at four times their size and reduced, so that edges are smooth.

The list of pictures is data/assets/skins.txt; each row names one of the painters of PAINTERS."""
import inspect

from PIL import Image, ImageDraw, ImageFilter

import genfront

SS = 4  # supersampling factor


def _reduce(img, size):
    return img.resize(size, Image.LANCZOS)


def _ring(draw, cx, cy, r_outer, r_inner, start_deg, end_deg, colour):
    """An annular sector from start_deg to end_deg (screen degrees, clockwise)."""
    box = (cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer)
    draw.pieslice(box, start_deg, end_deg, fill=colour)
    inner = (cx - r_inner, cy - r_inner, cx + r_inner, cy + r_inner)
    draw.ellipse(inner, fill=(0, 0, 0, 0))


# The knob's meter sweeps from 228.5 degrees (lower left) clockwise over the top to -47 degrees
# (lower right), in mathematical angles; on the screen (y down) that is 131.5 .. 407 degrees.
METER_START = 360 - 228.5
METER_END = 360 + 47


def knob_meter(size=37):
    """The fully lit meter ring: an amber LED arc with a soft glow."""
    big = size * SS
    c = big / 2
    glow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    _ring(ImageDraw.Draw(glow), c, c, c - 1 * SS, c - 6 * SS, METER_START, METER_END, (255, 150, 40, 150))
    glow = glow.filter(ImageFilter.GaussianBlur(2 * SS))
    ring = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    _ring(ImageDraw.Draw(ring), c, c, c - 2 * SS, c - 5 * SS, METER_START, METER_END, (255, 176, 64, 255))
    core = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    _ring(ImageDraw.Draw(core), c, c, c - 3 * SS, c - 4 * SS, METER_START, METER_END, (255, 232, 170, 255))
    out = Image.alpha_composite(Image.alpha_composite(glow, ring), core)
    return _reduce(out, (size, size))


def knob_meter_back(size=37):
    """The knob body under the meter: an unlit track and a shaded dome with a pointer groove."""
    big = size * SS
    c = big / 2
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    _ring(d, c, c, c - 2 * SS, c - 5 * SS, METER_START, METER_END, (58, 44, 30, 255))
    # Shadow under the dome.
    shadow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    r = c - 7 * SS
    ImageDraw.Draw(shadow).ellipse((c - r + SS, c - r + 2 * SS, c + r + SS, c + r + 2 * SS), fill=(0, 0, 0, 140))
    shadow = shadow.filter(ImageFilter.GaussianBlur(1.5 * SS))
    img = Image.alpha_composite(img, shadow)
    # The dome: concentric shading from a light top-left to a dark bottom-right.
    dome = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    dd = ImageDraw.Draw(dome)
    steps = 40
    for i in range(steps):
        t = i / steps
        rr = r * (1 - t)
        shift = t * r * 0.35
        v = int(70 + 120 * t)
        dd.ellipse((c - rr - shift, c - rr - shift, c + rr - shift, c + rr - shift), fill=(v, v, v + 6, 255))
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).ellipse((c - r, c - r, c + r, c + r), fill=255)
    dome.putalpha(mask)
    img = Image.alpha_composite(img, dome)
    d = ImageDraw.Draw(img)
    d.ellipse((c - r, c - r, c + r, c + r), outline=(30, 30, 34, 255), width=SS)
    # Pointer groove at the top.
    d.line((c, c - r + 2 * SS, c, c - r * 0.45), fill=(245, 245, 245, 255), width=int(1.5 * SS))
    return _reduce(img, (size, size))


def image_about(width=500, height=375):
    """The About box picture: a dark brushed panel with the product name and a row of knobs."""
    img = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    px = img.load()
    for y in range(height):
        t = y / (height - 1)
        base = (int(46 - 26 * t), int(50 - 26 * t), int(58 - 28 * t))
        for x in range(width):
            n = ((x * 7 + y * 13) % 5) - 2
            px[x, y] = (base[0] + n, base[1] + n, base[2] + n, 255)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, width - 1, height - 1), outline=(110, 116, 128, 255))
    d.line((20, 120, width - 20, 120), fill=(255, 160, 50, 255), width=2)
    from glyphs import _face

    d.text((24, 40), "TESKA", font=_face("DejaVuSans-Bold.ttf", 56), fill=(236, 236, 240, 255))
    d.text((28, 128), "Editor / Librarian", font=_face("DejaVuSans.ttf", 18), fill=(200, 200, 210, 255))
    knob = knob_meter_back()
    meter = knob_meter()
    for i in range(8):
        x, y = 40 + i * 56, 250
        img.alpha_composite(knob, (x, y))
        if i % 3 != 1:
            img.alpha_composite(meter, (x, y))
    return img


def background_base(width=822, height=600):
    """The editor's background: a dark panel with the top bar, the page area and the keyboard."""
    from glyphs import _face

    img = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    d = ImageDraw.Draw(img)
    # Brushed dark body: a vertical gradient with fine horizontal streaks.
    for y in range(height):
        t = y / (height - 1)
        v = int(44 - 18 * t)
        streak = (y * 37 % 7) - 3
        d.line((0, y, width, y), fill=(v + streak, v + 2 + streak, v + 6 + streak, 255))
    # Top bar.
    d.rectangle((0, 0, width - 1, 86), fill=(24, 25, 29, 255))
    d.line((0, 86, width, 86), fill=(255, 150, 40, 255), width=2)
    d.text((14, 10), "TESKA", font=_face("DejaVuSans-Bold.ttf", 30), fill=(236, 236, 240, 255))
    d.text((16, 48), "Plug-In Editor", font=_face("DejaVuSans.ttf", 13), fill=(170, 172, 182, 255))
    # The display window: a recessed amber LCD.
    d.rounded_rectangle((250, 10, 600, 76), radius=6, fill=(10, 10, 12, 255), outline=(90, 94, 104, 255))
    d.rounded_rectangle((256, 16, 594, 70), radius=4, fill=(52, 30, 6, 255))
    d.text((266, 22), "COMBI", font=_face("DejaVuSansMono.ttf", 14), fill=(255, 176, 64, 255))
    d.text((266, 44), "000  Init Combination", font=_face("DejaVuSansMono-Bold.ttf", 16), fill=(255, 196, 96, 255))
    # Real-time knobs at the top right.
    knob = knob_meter_back()
    meter = knob_meter()
    for i in range(4):
        x = 620 + i * 48
        img.alpha_composite(knob, (x, 24))
        if i % 2 == 0:
            img.alpha_composite(meter, (x, 24))
    d = ImageDraw.Draw(img)
    # The page area under the tabs.
    d.rounded_rectangle((3, 122, width - 4, 474), radius=4, fill=(36, 38, 44, 255), outline=(78, 82, 92, 255))
    for i, name in enumerate(("COMBI", "SEQ", "PROG", "GLOBAL")):
        x = 6 + i * 81
        d.rounded_rectangle((x, 92, x + 76, 122), radius=4, fill=(50, 53, 60, 255) if i else (72, 76, 86, 255),
                            outline=(90, 94, 104, 255))
        d.text((x + 12, 100), name, font=_face("DejaVuSans-Bold.ttf", 12), fill=(220, 222, 228, 255))
    # Wheels and keyboard along the bottom.
    d.rectangle((0, 480, width - 1, height - 1), fill=(20, 21, 24, 255))
    for i in range(2):
        x = 14 + i * 34
        d.rounded_rectangle((x, 494, x + 24, 586), radius=10, fill=(8, 8, 9, 255), outline=(80, 82, 90, 255))
        for k in range(0, 84, 6):
            v = 40 + (k % 12) * 3
            d.line((x + 4, 498 + k, x + 20, 498 + k), fill=(v, v, v + 4, 255))
    kx, ky, kw, kh = 90, 490, 20, 104
    whites = 36
    for i in range(whites):
        x = kx + i * kw
        d.rectangle((x, ky, x + kw - 2, ky + kh), fill=(238, 238, 232, 255), outline=(120, 120, 118, 255))
        d.line((x + 1, ky + kh - 6, x + kw - 3, ky + kh - 6), fill=(205, 205, 198, 255))
    for i in range(whites - 1):
        if i % 7 in (2, 6):
            continue
        x = kx + i * kw + kw - 6
        d.rectangle((x, ky, x + 10, ky + 62), fill=(18, 18, 20, 255))
        d.line((x + 2, ky + 56, x + 8, ky + 56), fill=(70, 70, 76, 255))
    d.rectangle((0, 0, width - 1, height - 1), outline=(96, 100, 110, 255))
    return img


import controls  # noqa: E402
import keyboard  # noqa: E402

PAINTERS = {
    **controls.PAINTERS,
    "controller_keyboard": keyboard.controller_keyboard,
    "knob_meter": knob_meter,
    "knob_meter_back": knob_meter_back,
    "image_about": image_about,
    "background_base": background_base,
}
SKINS_LANGUAGE = genfront.Language(items={"skin"}, positional={"skin"})


def read_skins(path):
    """(name, painter, arguments, frames, where) of every row of a skin list; a row naming an
    unknown painter or parameter fails with its file and line."""
    skins = []
    for item in genfront.load(path, SKINS_LANGUAGE):
        if len(item.args) != 1:
            raise item.error("expected: skin NAME draw=PAINTER [frames=N] [PARAM=VALUE...]")
        word = item.args[0]
        name = word if genfront.IDENT.match(word) else item.text_of(word)
        if not genfront.IDENT.match(name):
            raise item.error("skin name '%s' is not a plain name" % name)
        painter = PAINTERS[item.name("draw", PAINTERS, what="painter")]
        params = inspect.signature(painter).parameters
        arguments = {}
        for key in item.fields:
            if key in ("draw", "frames"):
                continue
            if key not in params:
                raise item.error("painter '%s' has no parameter '%s'" % (item.fields["draw"], key))
            arguments[key] = item.int(key)
        skins.append((name, painter, arguments, item.int("frames", 1, lo=1), item.where))
    return skins
