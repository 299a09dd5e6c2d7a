"""Painters of the control skins: fields, drop-downs, selectors, value bars, buttons and switches,
LEDs and lamps, scroll bars, the slider and the arpeggio grid symbols. Filmstrips stack their
frames vertically; a painter given frames= draws that many."""
from PIL import Image, ImageDraw

import bmtext
import look
from look import SS, rgba


def _text(img, box, label, font, colour, align="centre"):
    if label:
        bmtext.draw_in(img, box, label, font, colour, align)


def edit_field(width=96, height=13):
    """A value field: a recessed pale display with a crisp dark rim."""
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), look.FIELD_TOP, look.FIELD_BOTTOM,
                  light=(255, 255, 255), dark=(118, 122, 130))
    ImageDraw.Draw(img).line((1, 1, width - 2, 1), fill=(210, 212, 214, 255))
    return img


def _dropdown_face(width, height, family, pressed=False):
    img = look.new(width, height)
    if family == "light":
        top, bottom = ((244, 245, 247), (214, 217, 222)) if not pressed else ((200, 204, 210), (226, 228, 232))
        look.raised(img, (0, 0, width - 1, height - 1), top, bottom, light=(255, 255, 255), dark=(112, 118, 128))
        # The drop arrow sits at the left, in front of the text.
        look.triangle(img, 6.5, height / 2, 6, "down", (70, 74, 82))
        ImageDraw.Draw(img).line((12, 2, 12, height - 3), fill=(170, 174, 182, 255))
        return img
    f = look.FAMILIES[family]
    top, bottom = ((248, 249, 252), (222, 226, 236)) if not pressed else ((214, 218, 228), (236, 238, 244))
    look.raised(img, (0, 0, width - 1, height - 1), top, bottom, light=(255, 255, 255), dark=f["bottom"])
    # The arrow button takes the right 22 pixels.
    bx = width - 21
    look.raised(img, (bx, 1, width - 2, height - 2), look.mix(f["accent"], (255, 255, 255), 0.25), f["accent"],
                light=look.mix(f["accent"], (255, 255, 255), 0.6), dark=f["dark"])
    look.triangle(img, bx + 10, height / 2, 8, "down", (255, 255, 255))
    return img


def dropdown(width=96, height=13, family="light", frames=1):
    """A drop-down list face; with two frames the second is the pressed or disabled look."""
    faces = [_dropdown_face(width, height, family)]
    if frames > 1:
        faces.append(look.faded(_dropdown_face(width, height, family, pressed=True), 0.55))
    return look.stack(faces[:frames])


def lcd_selector(width=96, height=13, mark=1):
    """A sound selector's LCD: a recessed green-grey display with a small browse mark at its right
    (mark=0 leaves it out: the asset generator measures where the mark begins, and the selector's
    text stops short of it)."""
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), look.LCD_TOP, look.LCD_BOTTOM,
                  light=(236, 242, 232), dark=look.LCD_EDGE)
    d = ImageDraw.Draw(img)
    d.line((1, 1, width - 2, 1), fill=(160, 178, 154, 255))
    if mark and width >= 30:
        look.triangle(img, width - 5, height / 2, 5, "right", (90, 108, 86))
    return img


def box_selector(width=108, height=13, mark=1):
    """A boxed selector: a white label box with a thin frame and a browse mark (mark=0: without,
    as for lcd_selector)."""
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), (255, 255, 255), (240, 242, 244),
                  light=(255, 255, 255), dark=(96, 102, 112))
    if mark and width >= 30:
        look.triangle(img, width - 5, height / 2, 5, "right", (120, 126, 136))
    return img


def value_bar_back(width=96, height=13, text_x=0):
    """The track of a value bar; text_x > 0 adds the numeric window from that column on."""
    img = look.new(width, height)
    end = text_x - 3 if text_x else width - 1
    look.recessed(img, (0, 0, end, height - 1), (58, 62, 70), (84, 88, 98), light=(238, 240, 244), dark=(40, 42, 48))
    if height >= 8:
        d = ImageDraw.Draw(img)
        for x in range(8, end - 2, 8):  # scale ticks along the bottom edge
            d.line((x, height - 3, x, height - 2), fill=(110, 116, 128, 255))
    if text_x:
        look.recessed(img, (text_x - 2, 0, width - 1, height - 1), look.FIELD_TOP, look.FIELD_BOTTOM,
                      light=(255, 255, 255), dark=(118, 122, 130))
    return img


def value_bar_fill(width=121, height=11, random=0):
    """The lit fill of a value bar (amber LED segments), or the random-value picture."""
    img = look.new(width, height)
    if random:
        look.vgrad(img, (0, 0, width - 1, height - 1), (120, 90, 180), (70, 50, 120))
        d = ImageDraw.Draw(img)
        for x in range(-height, width, 6):
            d.line((x, height - 1, x + height - 1, 0), fill=(190, 170, 240, 255), width=2)
        if height >= 9:
            bmtext.draw_in(img, (0, 0, width, height), "RND", "FontMiniMoji5", (255, 255, 255, 255))
        return img
    look.vgrad(img, (0, 0, width - 1, height - 1), look.AMBER_HOT, look.mix(look.AMBER, (200, 100, 20), 0.5))
    d = ImageDraw.Draw(img)
    if height > 2:
        d.line((0, 0, width - 1, 0), fill=(255, 240, 200, 255))
    for x in range(3, width, 4):  # segment gaps
        d.line((x, 0, x, height - 1), fill=(200, 110, 30, 140))
    return img


def arp_length_back(width=335, height=6):
    """The arpeggio length bar's frame: a thin recessed slot."""
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), (60, 64, 72), (86, 90, 100), light=(240, 242, 246),
                  dark=(30, 32, 36))
    return img


def check_box(size=11, frames=2, mark="check"):
    """A check box: empty, then ticked with a lit amber mark."""
    out = []
    for lit in range(frames):
        img = look.new(size, size)
        look.recessed(img, (0, 0, size - 1, size - 1), (252, 252, 250), (226, 228, 230),
                      light=(255, 255, 255), dark=(92, 96, 104))
        if lit:
            big = look.new(size * SS, size * SS)
            d = ImageDraw.Draw(big)
            s = size * SS
            if mark == "check":
                d.line((s * 0.22, s * 0.52, s * 0.42, s * 0.74, s * 0.8, s * 0.24), fill=(20, 40, 120, 255),
                       width=int(SS * 1.8), joint="curve")
            else:
                d.rectangle((s * 0.25, s * 0.25, s * 0.75, s * 0.75), fill=(230, 120, 20, 255))
            img.alpha_composite(big.resize((size, size), Image.LANCZOS))
        out.append(img)
    return look.stack(out)


def _button_face(width, height, pressed, dark=True):
    if dark:
        top, bottom = ((84, 88, 98), (48, 51, 58)) if not pressed else ((40, 42, 48), (66, 70, 78))
        return look.rounded(width, height, 2, top, bottom, outline=(12, 12, 14), light=(130, 136, 148))
    top, bottom = ((250, 250, 252), (210, 214, 220)) if not pressed else ((196, 200, 206), (228, 230, 234))
    return look.rounded(width, height, 2, top, bottom, outline=(104, 110, 120), light=(255, 255, 255))


def led_button(width=30, height=12, label="", frames=2, colour="amber", font="FontMiniMoji5", dark=1, lamp=1):
    """A button with an LED at its left and its label; frame 1 lights the LED."""
    palette = {"amber": (look.AMBER, look.AMBER_HOT, look.AMBER_DIM), "red": (look.RED, look.RED_HOT, look.RED_DIM),
               "green": (look.GREEN, look.GREEN_HOT, look.GREEN_DIM)}[colour]
    text = (232, 232, 236, 255) if dark else look.TEXT
    out = []
    for lit in range(frames):
        img = _button_face(width, height, pressed=bool(lit), dark=bool(dark))
        x0 = 2
        if lamp:
            s = min(height - 4, 7)
            img.alpha_composite(look.led(s + 2, s + 2, *palette, lit=bool(lit)), (2, (height - s - 2) // 2))
            x0 = s + 4
        _text(img, (x0, 0, width - 1, height), label, font, text)
        out.append(img)
    return look.stack(out)


def push_button(width=86, height=22, label="OK", family="blue", frames=2):
    """A dialog button in its family's colour: frame 0 released, frame 1 lit."""
    f = look.FAMILIES[family]
    out = []
    for lit in range(frames):
        top = look.mix(f["accent"], (255, 255, 255), 0.35 if lit else 0.1)
        bottom = look.mix(f["accent"], (0, 0, 0), 0.25 if lit else 0.55)
        img = look.rounded(width, height, 4, top, bottom, outline=f["dark"], light=look.mix(top, (255, 255, 255), 0.5))
        _text(img, (0, 1, width, height), label, bmtext.fit(label, width - 6), (255, 255, 255, 255))
        out.append(img)
    return look.stack(out)


def plain_button(width=106, height=17, family="blue", frames=2):
    """A selectable list button whose caption the control draws: frame 1 selected."""
    f = look.FAMILIES[family]
    out = []
    for lit in range(frames):
        if lit:
            top, bottom = look.mix(f["accent"], (255, 255, 255), 0.45), f["accent"]
        else:
            top, bottom = (236, 238, 244), (204, 208, 218)
        out.append(look.rounded(width, height, 2, top, bottom, outline=look.mix(f["accent"], (0, 0, 0), 0.5),
                                light=(255, 255, 255)))
    return look.stack(out)


def arrow_button(width=14, height=12, direction="up", frames=1):
    """A small dark button with an arrow (the next and previous sound arrows)."""
    out = []
    for lit in range(frames):
        img = _button_face(width, height, pressed=bool(lit))
        look.triangle(img, width / 2, height / 2, min(width, height) - 5, direction, look.AMBER if lit else (214, 216, 222))
        out.append(img)
    return look.stack(out)


def text_plate(width=34, height=7):
    """The dark engraved plate behind a real-time knob's label."""
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), (24, 25, 29), (34, 36, 41), light=(78, 82, 92), dark=(8, 8, 10))
    return img


def lamp(width=8, height=8, frames=2, colour="red"):
    """A single LED: dark, then lit."""
    palette = {"amber": (look.AMBER, look.AMBER_HOT, look.AMBER_DIM), "red": (look.RED, look.RED_HOT, look.RED_DIM),
               "green": (look.GREEN, look.GREEN_HOT, look.GREEN_DIM)}[colour]
    return look.stack([look.led(width, height, *palette, lit=bool(i)) for i in range(frames)])


def midi_lamp(width=42, height=16, channel=1, small=0, frames=6):
    """A MIDI channel lamp: frame 0 dark, frames 1 to 4 ever brighter green, frame 5 disabled;
    the channel number is printed on it."""
    out = []
    for f in range(frames):
        level = 0.0 if f in (0, frames - 1) else f / (frames - 2)
        img = look.new(width, height)
        if small:
            # A square lamp with the channel number on its face.
            body = look.mix((20, 44, 18), look.GREEN, level)
            img = look.rounded(width, height, 2, look.mix(body, (255, 255, 255), 0.2 * level), body,
                               outline=(10, 14, 10), light=look.mix(body, (255, 255, 255), 0.5))
            colour = (20, 30, 18, 255) if level > 0.5 else (170, 210, 166, 255)
            if f == frames - 1:
                img = look.greyed(img, 0.9)
                colour = (120, 120, 122, 255)
            bmtext.draw_in(img, (0, 0, width, height), str(channel), "FontMiniMoji5", colour)
        else:
            body = look.mix((20, 44, 18), look.GREEN, level)
            img = look.rounded(width, height, 3, look.mix(body, (255, 255, 255), 0.2 * level), body,
                               outline=(10, 14, 10), light=look.mix(body, (255, 255, 255), 0.5))
            colour = (255, 255, 255, 255) if level > 0.5 else (150, 190, 146, 255)
            if f == frames - 1:
                img = look.greyed(img, 0.9)
                colour = (110, 110, 112, 255)
            bmtext.draw_in(img, (0, 0, width, height), f"CH {channel:02}", "FontGeneva9", colour)
        out.append(img)
    return look.stack(out)


def scroll_strip(width=14, height=14, family="blue", vertical=1, frames=4):
    """Scroll-bar buttons: decrement normal and pressed, increment normal and pressed."""
    f = look.FAMILIES[family]
    dirs = ("up", "down") if vertical else ("left", "right")
    out = []
    for i in range(frames):
        pressed = i % 2 == 1
        top = look.mix(f["top"], (255, 255, 255), 0.15) if not pressed else f["bottom"]
        bottom = f["bottom"] if not pressed else f["top"]
        img = look.rounded(width, height, 2, top, bottom, outline=f["dark"], light=look.mix(f["accent"], (0, 0, 0), 0.2))
        look.triangle(img, width / 2, height / 2, min(width, height) - 6, dirs[i // 2],
                      look.mix(f["accent"], (255, 255, 255), 0.5 if pressed else 0.2))
        out.append(img)
    return look.stack(out)


def tab_arrows(width=48, height=24):
    """The tab bar's paging arrows: left at x 0, right at x 24, each 24 x 24."""
    img = look.new(width, height)
    half = width // 2
    for i, direction in enumerate(("left", "right")):
        face = _button_face(half, height, pressed=False)
        look.triangle(face, half / 2, height / 2, 10, direction, (236, 236, 240))
        img.paste(face, (i * half, 0))
    return img


def slider_back(width=160, height=20):
    """The fader's track: a dark slot with a centre scale."""
    img = look.new(width, height)
    d = ImageDraw.Draw(img)
    cy = height // 2
    look.recessed(img, (12, cy - 2, width - 18, cy + 1), (12, 12, 14), (40, 42, 48), light=(240, 242, 246),
                  dark=(20, 20, 22))
    for i in range(11):
        x = 14 + (width - 20 - 14) * i // 10
        d.line((x, 1, x, 3 if i % 5 else 4), fill=(90, 94, 104, 255))
        d.line((x, height - 4 if i % 5 else height - 5, x, height - 2), fill=(90, 94, 104, 255))
    return img


def slider_thumb(width=160, height=20, frames=128):
    """The fader's cap at every position from the left margin (14) to the right one (width - 20)."""
    cap_w = 12
    cap = look.rounded(cap_w, height - 2, 2, (236, 238, 242), (150, 154, 162), outline=(40, 42, 48), light=(255, 255, 255))
    ImageDraw.Draw(cap).line((cap_w // 2, 2, cap_w // 2, height - 5), fill=(230, 100, 20, 255), width=2)
    out = []
    for f in range(frames):
        img = look.new(width, height)
        centre = 14 + (width - 20 - 14) * f / (frames - 1)
        img.alpha_composite(cap, (int(round(centre - cap_w / 2)), 1))
        out.append(img)
    return look.stack(out)


def vertical_slide(width=72, height=60, labels="", frames=4):
    """A vertical slide switch with its positions' labels at the right, one band of the height per
    position from the top; frame f has the cap f positions above the bottom."""
    names = labels.split("|") if labels else []
    slot_w = 12
    band = height / frames
    th = bmtext.text_height("FontGeneva9")
    out = []
    for f in range(frames):
        img = look.new(width, height)
        look.recessed(img, (slot_w // 2 - 2, int(band / 2) - 2, slot_w // 2 + 2, int(height - band / 2) + 2),
                      (10, 10, 12), (40, 42, 46), light=(240, 242, 246), dark=(20, 20, 22))
        d = ImageDraw.Draw(img)
        for i, name in enumerate(names):
            cy = int(band * i + band / 2)
            lit = (frames - 1 - f) == i
            d.line((slot_w - 1, cy, slot_w + 1, cy), fill=(90, 94, 104, 255))
            bmtext.draw(img, slot_w + 4, cy - th // 2 - 1, name, "FontGeneva9",
                        (0, 0, 0, 255) if lit else (110, 114, 122, 255))
        cy = int(band * (frames - 1 - f) + band / 2)
        cap = look.rounded(slot_w, 9, 2, (242, 244, 246), (150, 154, 162), outline=(40, 42, 48), light=(255, 255, 255))
        ImageDraw.Draw(cap).line((2, 4, slot_w - 3, 4), fill=(230, 100, 20, 255))
        img.alpha_composite(cap, (0, cy - 4))
        out.append(img)
    return look.stack(out)


def horizontal_slide(width=40, height=13, labels="A|B", frames=2):
    """A horizontal slide switch; the leftmost position is the highest frame."""
    names = labels.split("|")
    out = []
    seg = width // frames
    for f in range(frames):
        img = look.new(width, height)
        look.recessed(img, (0, 0, width - 1, height - 1), (40, 42, 48), (64, 68, 76), light=(240, 242, 246),
                      dark=(20, 20, 22))
        pos = frames - 1 - f
        cap = look.rounded(seg, height - 2, 2, (244, 246, 248), (160, 164, 172), outline=(40, 42, 48), light=(255, 255, 255))
        img.alpha_composite(cap, (pos * seg, 1))
        for i, name in enumerate(names[:frames]):
            colour = (0, 0, 0, 255) if i == pos else (200, 204, 212, 255)
            bmtext.draw_in(img, (i * seg, 0, (i + 1) * seg, height), name, "FontGeneva9", colour)
        out.append(img)
    return look.stack(out)


def osc_mode_small(width=66, height=13, labels="", frames=4):
    """The oscillator mode as a small display, one frame per mode."""
    out = []
    for name in labels.split("|")[:frames]:
        img = lcd_selector(width, height)
        bmtext.draw_in(img, (2, 0, width - 6, height), name, "FontGeneva9", (40, 56, 38, 255))
        out.append(img)
    return look.stack(out)


def arp_symbol(size=6, square=0, frame=0, dim=0):
    """An arpeggio step symbol: a circle or square, solid or outlined; unlit then lit."""
    out = []
    for lit in range(2):
        big = look.new(size * SS, size * SS)
        d = ImageDraw.Draw(big)
        colour = look.AMBER if lit else (150, 154, 162)
        if dim:
            colour = look.mix(colour, (210, 212, 216), 0.6)
        box = (SS * 0.5, SS * 0.5, size * SS - SS * 0.5, size * SS - SS * 0.5)
        shape = d.rectangle if square else d.ellipse
        if frame:
            shape(box, outline=rgba(colour), width=SS)
        else:
            shape(box, fill=rgba(colour), outline=rgba(look.mix(colour, (0, 0, 0), 0.4)), width=max(1, SS // 2))
        out.append(big.resize((size, size), Image.LANCZOS))
    return look.stack(out)


def red_arrow(width=7, height=5, direction="down"):
    """The red position marker of the key selector and the position slider."""
    img = look.new(width, height)
    look.triangle(img, width / 2, height / 2, max(width, height) + 1, direction, (220, 30, 24))
    return img


# The painters of selector faces with a browse mark (their mark=0 leaves it out).
SELECTOR_PAINTERS = (lcd_selector, box_selector)

PAINTERS = {
    "edit_field": edit_field,
    "dropdown": dropdown,
    "lcd_selector": lcd_selector,
    "box_selector": box_selector,
    "value_bar_back": value_bar_back,
    "value_bar_fill": value_bar_fill,
    "arp_length_back": arp_length_back,
    "check_box": check_box,
    "led_button": led_button,
    "push_button": push_button,
    "plain_button": plain_button,
    "arrow_button": arrow_button,
    "text_plate": text_plate,
    "lamp": lamp,
    "midi_lamp": midi_lamp,
    "scroll_strip": scroll_strip,
    "tab_arrows": tab_arrows,
    "slider_back": slider_back,
    "slider_thumb": slider_thumb,
    "vertical_slide": vertical_slide,
    "horizontal_slide": horizontal_slide,
    "osc_mode_small": osc_mode_small,
    "arp_symbol": arp_symbol,
    "red_arrow": red_arrow,
}
