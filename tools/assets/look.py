"""The skin set's one palette and light, and the drawing primitives every painter shares.

Light falls from the top left: raised parts are lighter at the top and carry a light upper-left
edge and a dark lower-right edge; recessed parts (displays, tracks, fields) the reverse. Pages are
light brushed aluminium with dark text; the top bar, tabs and browsers are dark anodised panels
with light text; LEDs are amber for values and red or green where the instrument uses them."""
from PIL import Image, ImageDraw, ImageFilter

SS = 4  # supersampling factor for curved shapes

# Light pages and boxes (dark text on them).
PAGE_TOP, PAGE_BOTTOM = (214, 217, 222), (196, 200, 207)
BOX_TOP, BOX_BOTTOM = (226, 228, 232), (212, 215, 220)
TITLE_TOP, TITLE_BOTTOM = (178, 184, 194), (156, 163, 175)
EDGE_LIGHT, EDGE_DARK = (246, 247, 249), (128, 134, 144)
# Displays.
LCD_TOP, LCD_BOTTOM = (206, 222, 200), (188, 206, 182)
LCD_EDGE = (70, 82, 66)
FIELD_TOP, FIELD_BOTTOM = (250, 250, 246), (236, 237, 232)
# Accents.
AMBER, AMBER_HOT, AMBER_DIM = (255, 160, 48), (255, 226, 160), (86, 52, 20)
RED, RED_HOT, RED_DIM = (236, 56, 40), (255, 196, 176), (84, 24, 20)
GREEN, GREEN_HOT, GREEN_DIM = (96, 220, 80), (210, 255, 200), (24, 62, 22)
BLUE = (97, 120, 194)      # the blue family's thumb and text colour
BLUE_DARK = (7, 8, 15)
RED_FAMILY = (192, 84, 62)
RED_DARK = (25, 11, 8)
PARAM = (137, 173, 81)
PARAM_DARK = (19, 23, 11)
TEXT = (0, 0, 0, 255)

FAMILIES = {
    "blue": {"accent": BLUE, "dark": BLUE_DARK, "top": (40, 48, 78), "bottom": (16, 19, 34)},
    "red": {"accent": RED_FAMILY, "dark": RED_DARK, "top": (78, 40, 34), "bottom": (34, 16, 13)},
    "param": {"accent": PARAM, "dark": PARAM_DARK, "top": (52, 66, 34), "bottom": (22, 28, 14)},
}


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def new(w, h, fill=(0, 0, 0, 0)):
    return Image.new("RGBA", (max(1, w), max(1, h)), fill)


def vgrad(img, box, top, bottom):
    """Fills box (inclusive corners) with a vertical gradient."""
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    span = max(1, y1 - y0)
    for y in range(y0, y1 + 1):
        d.line((x0, y, x1, y), fill=rgba(mix(top, bottom, (y - y0) / span)))


def brushed(img, box, strength=3, seed=1):
    """Fine horizontal streaks of brushed metal over box."""
    x0, y0, x1, y1 = box
    px = img.load()
    for y in range(y0, y1 + 1):
        n = ((y * 7919 + seed * 104729) % 13) - 6
        k = n * strength // 6
        if k == 0:
            continue
        for x in range(x0, x1 + 1):
            r, g, b, a = px[x, y]
            px[x, y] = (max(0, min(255, r + k)), max(0, min(255, g + k)), max(0, min(255, b + k)), a)


def bevel(img, box, light, dark, width=1):
    """A raised edge: light top and left, dark bottom and right (swap them for a recess)."""
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    for i in range(width):
        d.line((x0 + i, y0 + i, x1 - i, y0 + i), fill=rgba(light))
        d.line((x0 + i, y0 + i, x0 + i, y1 - i), fill=rgba(light))
        d.line((x0 + i, y1 - i, x1 - i, y1 - i), fill=rgba(dark))
        d.line((x1 - i, y0 + i, x1 - i, y1 - i), fill=rgba(dark))


def raised(img, box, top, bottom, light=EDGE_LIGHT, dark=EDGE_DARK):
    vgrad(img, box, top, bottom)
    bevel(img, box, light, dark)


def recessed(img, box, top, bottom, light=EDGE_LIGHT, dark=EDGE_DARK):
    vgrad(img, box, top, bottom)
    bevel(img, box, dark, light)


def rounded(w, h, radius, top, bottom, outline=None, light=None, alpha=255):
    """A rounded raised shape drawn at SS times the size and reduced: gradient body, optional
    outline and a light rim along its upper half."""
    big = new(w * SS, h * SS)
    body = new(w * SS, h * SS)
    vgrad(body, (0, 0, w * SS - 1, h * SS - 1), top, bottom)
    mask = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=radius * SS, fill=alpha)
    big.paste(body, (0, 0), mask)
    d = ImageDraw.Draw(big)
    if light is not None:
        d.rounded_rectangle((SS, SS, w * SS - 1 - SS, h * SS - 1 - SS), radius=max(1, radius - 1) * SS,
                            outline=rgba(light, 150), width=SS)
    if outline is not None:
        d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=radius * SS, outline=rgba(outline), width=SS)
    return big.resize((w, h), Image.LANCZOS)


def led(w, h, colour, hot, dim, lit, level=1.0):
    """A round LED of w x h: lit with a glow and a hot centre, or dark; level scales the light."""
    big = new(w * SS, h * SS)
    cx, cy = w * SS / 2, h * SS / 2
    r = min(w, h) * SS / 2 - SS
    d = ImageDraw.Draw(big)
    if lit and level > 0:
        glow = new(w * SS, h * SS)
        ImageDraw.Draw(glow).ellipse((cx - r, cy - r, cx + r, cy + r), fill=rgba(colour, int(200 * level)))
        big = Image.alpha_composite(big, glow.filter(ImageFilter.GaussianBlur(r * 0.35)))
        d = ImageDraw.Draw(big)
        body = mix(dim, colour, level)
        d.ellipse((cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8), fill=rgba(body))
        d.ellipse((cx - r * 0.4, cy - r * 0.45, cx + r * 0.25, cy + r * 0.2), fill=rgba(mix(body, hot, level)))
    else:
        d.ellipse((cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8), fill=rgba(dim),
                  outline=(0, 0, 0, 200), width=SS)
        d.ellipse((cx - r * 0.45, cy - r * 0.5, cx - r * 0.05, cy - r * 0.15), fill=rgba(mix(dim, (255, 255, 255), 0.25)))
    return big.resize((w, h), Image.LANCZOS)


def stack(frames):
    """Frames of one size stacked vertically into one strip."""
    w, h = frames[0].size
    strip = new(w, h * len(frames))
    for i, f in enumerate(frames):
        assert f.size == (w, h), (f.size, (w, h))
        strip.paste(f, (0, i * h))
    return strip


def faded(img, factor):
    out = img.copy()
    out.putalpha(out.getchannel("A").point(lambda a: int(a * factor)))
    return out


def greyed(img, amount=0.6):
    """A dimmed, desaturated copy (the look of a step or control that is out of range)."""
    out = img.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            r, g, b, a = px[x, y]
            v = (r * 3 + g * 6 + b) // 10
            px[x, y] = (int(r + (v - r) * amount), int(g + (v - g) * amount), int(b + (v - b) * amount), a * 6 // 10)
    return out


def triangle(img, cx, cy, size, direction, colour):
    """A small filled arrow head pointing up, down, left or right, centred on (cx, cy)."""
    big = new(img.width * SS, img.height * SS)
    d = ImageDraw.Draw(big)
    s = size * SS / 2
    x, y = cx * SS, cy * SS
    points = {
        "up": [(x - s, y + s * 0.6), (x + s, y + s * 0.6), (x, y - s * 0.6)],
        "down": [(x - s, y - s * 0.6), (x + s, y - s * 0.6), (x, y + s * 0.6)],
        "left": [(x + s * 0.6, y - s), (x + s * 0.6, y + s), (x - s * 0.6, y)],
        "right": [(x - s * 0.6, y - s), (x - s * 0.6, y + s), (x + s * 0.6, y)],
    }[direction]
    d.polygon(points, fill=rgba(colour))
    img.alpha_composite(big.resize(img.size, Image.LANCZOS))
