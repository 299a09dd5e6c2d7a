"""Painters of the generic controls' skins: knob and wheel filmstrips, switch frames with LEDs,
the slide switch, the list and value field backgrounds. Frames are stacked vertically."""
import math

from PIL import Image, ImageDraw, ImageFilter

SS = 4  # supersampling factor


def _knob_body(size):
    """A shaded knob body (no indicator), drawn at SS times the size."""
    big = size * SS
    c = big / 2
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    shadow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    r = c - 3 * SS
    ImageDraw.Draw(shadow).ellipse((c - r + SS, c - r + 2 * SS, c + r + SS, c + r + 2 * SS), fill=(0, 0, 0, 150))
    img = Image.alpha_composite(img, shadow.filter(ImageFilter.GaussianBlur(1.5 * SS)))
    d = ImageDraw.Draw(img)
    # Knurled skirt, then the dome shaded from a light top left.
    d.ellipse((c - r, c - r, c + r, c + r), fill=(28, 28, 32, 255))
    for i in range(36):
        a = i * math.pi / 18
        d.line((c + math.cos(a) * r * 0.82, c + math.sin(a) * r * 0.82, c + math.cos(a) * r, c + math.sin(a) * r),
               fill=(52, 52, 58, 255), width=SS)
    rr = r * 0.78
    for i in range(30):
        t = i / 30
        q = rr * (1 - t)
        s = t * rr * 0.3
        v = int(60 + 120 * t)
        d.ellipse((c - q - s, c - q - s, c + q - s, c + q - s), fill=(v, v, v + 6, 255))
    d.ellipse((c - r, c - r, c + r, c + r), outline=(12, 12, 14, 255), width=SS)
    return img


def knob_filmstrip(size=42, frames=128):
    """A shaded knob with an orange indicator turning over 300 degrees, lower left to lower right."""
    body = _knob_body(size)
    big = size * SS
    c = big / 2
    r = c - 3 * SS
    strip = Image.new("RGBA", (size, size * frames), (0, 0, 0, 0))
    for f in range(frames):
        img = body.copy()
        d = ImageDraw.Draw(img)
        t = f / (frames - 1)
        a = math.radians(-240 + 300 * t)  # screen angle from the positive x axis, y down... clockwise
        # Straight up is -90 degrees on the screen; the sweep runs from -240 to 60.
        x1, y1 = c + math.cos(a) * r * 0.72, c + math.sin(a) * r * 0.72
        x0, y0 = c + math.cos(a) * r * 0.25, c + math.sin(a) * r * 0.25
        d.line((x0, y0, x1, y1), fill=(255, 150, 40, 255), width=int(2.5 * SS))
        d.ellipse((x1 - 1.5 * SS, y1 - 1.5 * SS, x1 + 1.5 * SS, y1 + 1.5 * SS), fill=(255, 220, 160, 255))
        strip.paste(img.resize((size, size), Image.LANCZOS), (0, f * size))
    return strip


def _button(width, height, lit, pressed):
    big_w, big_h = width * SS, height * SS
    img = Image.new("RGBA", (big_w, big_h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    top, bottom = ((86, 90, 100), (48, 50, 58)) if not pressed else ((44, 46, 52), (70, 74, 82))
    for y in range(big_h):
        t = y / (big_h - 1)
        c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        d.line((0, y, big_w, y), fill=c + (255,))
    d.rounded_rectangle((0, 0, big_w - 1, big_h - 1), radius=3 * SS, outline=(16, 16, 18, 255), width=SS)
    # The LED in the upper part.
    cx, cy, r = big_w / 2, big_h * 0.32, min(big_w, big_h) * 0.14
    if lit:
        glow = Image.new("RGBA", (big_w, big_h), (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse((cx - 2 * r, cy - 2 * r, cx + 2 * r, cy + 2 * r), fill=(255, 60, 30, 160))
        img = Image.alpha_composite(img, glow.filter(ImageFilter.GaussianBlur(r)))
        d = ImageDraw.Draw(img)
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 70, 40, 255))
        d.ellipse((cx - r / 2, cy - r / 2, cx + r / 3, cy + r / 3), fill=(255, 200, 170, 255))
    else:
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(60, 20, 16, 255), outline=(20, 8, 6, 255))
    return img.resize((width, height), Image.LANCZOS)


def switch_led(width=30, height=22, states=2, disabled=1):
    """A push button with an LED: state 0 dark, later states lit; normal and pressed frames of each
    state, then the dimmed disabled frames."""
    frames = []
    for s in range(states):
        frames.append(_button(width, height, s > 0, False))
        frames.append(_button(width, height, s > 0, True))
    if disabled:
        # The disabled look takes a normal and a pressed slot like every state.
        f = _button(width, height, False, False)
        f.putalpha(f.getchannel("A").point(lambda a: a * 45 // 100))
        frames += [f, f.copy()]
    strip = Image.new("RGBA", (width, height * len(frames)), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        strip.paste(f, (0, i * height))
    return strip


def slide_switch(width=16, height=30, positions=3):
    """A vertical slide switch: the slot with a ridged cap at each position, frame i at position i
    (position 0 at the bottom)."""
    strip = Image.new("RGBA", (width, height * positions), (0, 0, 0, 0))
    cap_h = height // positions
    for p in range(positions):
        img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((width // 2 - 3, 1, width // 2 + 2, height - 2), radius=2, fill=(6, 6, 8, 255),
                            outline=(70, 72, 80, 255))
        top = (positions - 1 - p) * cap_h
        d.rounded_rectangle((1, top, width - 2, top + cap_h - 1), radius=2, fill=(150, 152, 160, 255),
                            outline=(30, 30, 34, 255))
        for k in range(2, cap_h - 2, 3):
            d.line((3, top + k, width - 4, top + k), fill=(100, 102, 110, 255))
        strip.paste(img, (0, p * height))
    return strip


def wheel_filmstrip(width=24, height=92, frames=128):
    """A performance wheel seen edge on: ribs that roll with the value and a lit marker."""
    strip = Image.new("RGBA", (width, height * frames), (0, 0, 0, 0))
    for f in range(frames):
        img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((0, 0, width - 1, height - 1), radius=8, fill=(10, 10, 12, 255), outline=(80, 82, 90, 255))
        phase = f / (frames - 1)
        for k in range(-12, 13):
            a = (k / 12.0 + (phase - 0.5) * 0.9)
            if abs(a) >= 1:
                continue
            y = height / 2 - math.sin(a * math.pi / 2) * (height / 2 - 6)
            shade = int(40 + 90 * math.cos(a * math.pi / 2))
            d.line((3, y, width - 4, y), fill=(shade, shade, shade + 6, 255))
        # The marker at the wheel's centre line turns with it.
        a = (phase - 0.5) * 0.9
        if abs(a) < 1:
            y = height / 2 - math.sin(a * math.pi / 2) * (height / 2 - 6)
            d.rectangle((3, y - 1, width - 4, y + 1), fill=(255, 150, 40, 255))
        strip.paste(img, (0, f * height))
    return strip


def list_back(width=160, height=96):
    """A recessed dark panel behind a list."""
    img = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    d = ImageDraw.Draw(img)
    for y in range(height):
        v = 16 + (y * 6) // height
        d.line((0, y, width, y), fill=(v, v + 1, v + 4, 255))
    d.rectangle((0, 0, width - 1, height - 1), outline=(70, 74, 84, 255))
    d.line((1, 1, width - 2, 1), fill=(4, 4, 6, 255))
    return img


def edit_field(width=96, height=13):
    """The value field: a dark amber display window with a thin bevel."""
    img = Image.new("RGBA", (width, height), (0, 0, 0, 255))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, width - 1, height - 1), fill=(40, 24, 6, 255), outline=(96, 100, 110, 255))
    d.line((1, 1, width - 2, 1), fill=(20, 12, 2, 255))
    return img


PAINTERS = {
    "knob_filmstrip": knob_filmstrip,
    "switch_led": switch_led,
    "slide_switch": slide_switch,
    "wheel_filmstrip": wheel_filmstrip,
    "list_back": list_back,
    "edit_field": edit_field,
}
