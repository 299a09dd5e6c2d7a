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


def knob_meter(size=36):
    """The fully lit meter ring: a thin amber LED arc with a soft glow, around the knob's face."""
    big = size * SS
    c = big / 2
    glow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    _ring(ImageDraw.Draw(glow), c, c, c - 0.5 * SS, c - 4 * SS, METER_START, METER_END, (255, 150, 40, 150))
    glow = glow.filter(ImageFilter.GaussianBlur(1.5 * SS))
    ring = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    _ring(ImageDraw.Draw(ring), c, c, c - 1 * SS, c - 3.5 * SS, METER_START, METER_END, (255, 176, 64, 255))
    core = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    _ring(ImageDraw.Draw(core), c, c, c - 1.75 * SS, c - 2.75 * SS, METER_START, METER_END, (255, 232, 170, 255))
    out = Image.alpha_composite(Image.alpha_composite(glow, ring), core)
    return _reduce(out, (size, size))


# The face inside the ring carries the value text (dark grey, up to five 5-pixel characters from
# 15 or 16 pixels down): a light dome 27 pixels across, so that the text stands on it.
FACE_RADIUS = 13.5


def knob_meter_back(size=36):
    """The knob body under the meter: an unlit track and a light shaded face with a pointer mark."""
    big = size * SS
    c = big / 2
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    _ring(d, c, c, c - 1 * SS, c - 3.5 * SS, METER_START, METER_END, (58, 44, 30, 255))
    r = FACE_RADIUS * SS
    # Shadow under the face.
    shadow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse((c - r + SS, c - r + 1.5 * SS, c + r + SS, c + r + 1.5 * SS), fill=(0, 0, 0, 90))
    shadow = shadow.filter(ImageFilter.GaussianBlur(1 * SS))
    img = Image.alpha_composite(img, shadow)
    # The face: concentric shading from a bright top-left to a light grey bottom-right.
    dome = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    dd = ImageDraw.Draw(dome)
    steps = 40
    for i in range(steps):
        t = i / steps
        rr = r * (1 - t)
        shift = t * r * 0.3
        v = int(196 + 50 * t)
        dd.ellipse((c - rr - shift, c - rr - shift, c + rr - shift, c + rr - shift), fill=(v, v, v + 4, 255))
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).ellipse((c - r, c - r, c + r, c + r), fill=255)
    dome.putalpha(mask)
    img = Image.alpha_composite(img, dome)
    d = ImageDraw.Draw(img)
    d.ellipse((c - r, c - r, c + r, c + r), outline=(120, 122, 128, 255), width=SS)
    # Pointer mark at the top, above the value text.
    d.line((c, c - r + 1.5 * SS, c, c - r * 0.55), fill=(70, 72, 80, 255), width=int(1.5 * SS))
    return _reduce(img, (size, size))


def image_about(width=500, height=375):
    """The About box picture: a dark brushed panel with the product name, a row of knobs and a
    light name plate low on the right, where the box writes its version line and its list of
    expansions in dark grey (picture x 270-496, y 279-315 when the box is centred in the
    822 x 600 editor)."""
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
        x, y = 40 + i * 56, 196
        img.alpha_composite(knob, (x, y))
        if i % 3 != 1:
            img.alpha_composite(meter, (x, y))
    # The name plate: brushed light metal with a dark rim and a lit top edge.
    plate = (270, 277, width - 5, 317)
    px = img.load()
    for y in range(plate[1], plate[3] + 1):
        t = (y - plate[1]) / (plate[3] - plate[1])
        for x in range(plate[0], plate[2] + 1):
            v = int(222 - 22 * t) + ((x * 5 + y * 3) % 3) - 1
            px[x, y] = (v, v, v + 3, 255)
    d.rectangle(plate, outline=(70, 74, 82, 255))
    d.line((plate[0] + 1, plate[1] + 1, plate[2] - 1, plate[1] + 1), fill=(244, 244, 248, 255))
    return img


def background_base(width=822, height=600):
    """The editor's frame: the dark top bar with its captions and an empty display window, the
    rail of the main tabs, the page well and the keyboard row. It carries no mode, number or
    name: those are controls of the main window, so a window without an instrument shows none."""
    import bmtext
    import look
    from glyphs import _face

    img = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    look.vgrad(img, (0, 0, width - 1, 89), (48, 51, 58), (26, 28, 32))
    look.brushed(img, (0, 0, width - 1, 89), 3, 11)
    d = ImageDraw.Draw(img)
    d.line((0, 88, width - 1, 88), fill=(255, 150, 40, 255))
    cap = (170, 174, 184, 255)

    def caption(x, y, text, font="FontMiniMoji5", colour=cap):
        bmtext.draw(img, x, y, text, font, colour)

    # Real-time controls: knob-mode switches at x 35, four knobs from x 69.
    caption(8, 8, "REALTIME CONTROLS")
    d.line((8, 16, 244, 16), fill=(78, 82, 92, 255))
    caption(8, 36, "KNOB")
    caption(8, 44, "MODE")
    # Buttons of the middle column: captions under the switches that share one skin.
    caption(282, 20, "GLOBAL")
    caption(248, 42, "ARP")
    caption(282, 42, "DRUM TRK")
    for label, y in (("COMBI", 31), ("PROG", 52), ("SEQ", 74)):
        caption(606 - bmtext.width(label, "FontMiniMoji5"), y, label)
    # The display window: a recessed light LCD for the sound number and name, the bank and
    # category lists and the tempo field; empty until the editor fills its controls.
    look.recessed(img, (336, 18, 574, 76), (14, 15, 18), (26, 28, 32), light=(96, 100, 110), dark=(6, 6, 8))
    look.vgrad(img, (340, 22, 570, 72), look.LCD_TOP, look.LCD_BOTTOM)
    d = ImageDraw.Draw(img)
    d.rectangle((340, 22, 570, 72), outline=look.rgba(look.LCD_EDGE))
    d.line((341, 49, 569, 49), fill=(160, 178, 154, 255))
    bmtext.draw(img, 345, 25, "SOUND", "FontMiniMoji5", (70, 86, 66, 255))
    bmtext.draw(img, 345, 51, "BANK", "FontMiniMoji5", (70, 86, 66, 255))
    bmtext.draw(img, 378, 51, "CATEGORY", "FontMiniMoji5", (70, 86, 66, 255))
    bmtext.draw(img, 528, 51, "TEMPO", "FontMiniMoji5", (70, 86, 66, 255))
    # Tempo knob and its LED at the right of the display.
    caption(628, 8, "TEMPO")
    # The product's name at the right end of the bar.
    d.text((694, 14), "TESKA", font=_face("DejaVuSans-Bold.ttf", 26), fill=(236, 236, 240, 255))
    caption(696, 48, "PLUG-IN EDITOR")
    caption(696, 58, "EDITOR / LIBRARIAN")
    # The rail of the main tabs and the page well below it.
    look.vgrad(img, (0, 89, width - 1, 122), (22, 23, 27), (34, 36, 41))
    d = ImageDraw.Draw(img)
    d.line((0, 122, width - 1, 122), fill=(96, 102, 116, 255))
    look.vgrad(img, (0, 123, width - 1, 527), (182, 186, 193), (170, 174, 182))
    look.bevel(img, (2, 122, width - 3, 528), (120, 126, 136), (236, 238, 241))
    # The keyboard row: wheel wells, the keyboard recess and the badge.
    look.vgrad(img, (0, 529, width - 1, height - 1), (30, 31, 35), (18, 19, 22))
    look.brushed(img, (0, 529, width - 1, height - 1), 2, 12)
    look.recessed(img, (74, 527, 126, 599), (8, 8, 10), (16, 16, 18), light=(70, 74, 82), dark=(2, 2, 2))
    look.recessed(img, (129, 526, 809, 599), (8, 8, 10), (16, 16, 18), light=(70, 74, 82), dark=(2, 2, 2))
    caption(16, 568, "PITCH  MOD")
    look.bevel(img, (0, 0, width - 1, height - 1), (110, 114, 124), (8, 8, 10))
    return img


import controls  # noqa: E402
import keyboard  # noqa: E402
import panels  # noqa: E402
import pictures  # noqa: E402
import widgets  # noqa: E402

PAINTERS = {
    **controls.PAINTERS,
    **widgets.PAINTERS,
    **panels.PAINTERS,
    **pictures.PAINTERS,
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
            raw = item.raw(key)
            is_text = raw.startswith(('"', 'f"', "@"))
            arguments[key] = item.text(key) if is_text else item.int(key)
        frames = item.int("frames", 1, lo=1)
        if "frames" in params:
            arguments["frames"] = frames
        skins.append((name, painter, arguments, frames, item.where))
    return skins
