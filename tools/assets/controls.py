"""Painters of the generic controls' filmstrips: the real-time knob and the performance wheel.
Frames are stacked vertically."""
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


PAINTERS = {
    "knob_filmstrip": knob_filmstrip,
    "wheel_filmstrip": wheel_filmstrip,
}
