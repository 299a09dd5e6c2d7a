"""Painters of backgrounds, containers and tab strips: the surfaces controls sit on.

Pages and their boxes are flat brushed aluminium whose streaks depend on the row only, so a
control that repaints its part of a container picture matches the page around it."""
from PIL import ImageDraw

import bmtext
import look

PAGE = (208, 211, 217)
BOX = (222, 225, 230)


def _flat(img, colour, seed=1):
    look.vgrad(img, (0, 0, img.width - 1, img.height - 1), colour, colour)
    look.brushed(img, (0, 0, img.width - 1, img.height - 1), 3, seed)


def page(width=802, height=230, framed=1, seed=1):
    """A light page surface; framed adds a thin bevel around it."""
    img = look.new(width, height)
    _flat(img, PAGE, seed)
    if framed:
        look.bevel(img, (0, 0, width - 1, height - 1), look.EDGE_LIGHT, look.EDGE_DARK)
    return img


def main_page(width=816, height=405, title="", seed=2):
    """A mode page: the light surface with a recessed frame and a faint engraved title."""
    img = page(width, height, framed=0, seed=seed)
    look.bevel(img, (0, 0, width - 1, height - 1), look.EDGE_DARK, look.EDGE_LIGHT)
    look.bevel(img, (1, 1, width - 2, height - 2), (188, 192, 199), (236, 238, 241))
    if title:
        bmtext.draw(img, width - bmtext.width(title, "FontHelvB11") - 12, height - 16, title, "FontHelvB11",
                    (170, 174, 182, 255))
    return img


def box(width=800, height=125, open_end=1):
    """A group box. With open_end the right and bottom edges carry no frame, since pages draw the
    picture's top-left part at the size of each box."""
    img = look.new(width, height)
    _flat(img, BOX, 3)
    d = ImageDraw.Draw(img)
    d.line((0, 0, width - 1, 0), fill=(250, 251, 252, 255))
    d.line((0, 0, 0, height - 1), fill=(250, 251, 252, 255))
    if not open_end:
        d.line((0, height - 1, width - 1, height - 1), fill=look.rgba(look.EDGE_DARK))
        d.line((width - 1, 0, width - 1, height - 1), fill=look.rgba(look.EDGE_DARK))
    return img


def title_bar(width=798, height=20, open_end=1):
    """A title band: a raised darker strip whose text the page writes on it."""
    img = look.new(width, height)
    # The shading spans one 20-pixel row; taller boxes continue in the lower colour.
    span = min(height, 20) - 1
    look.vgrad(img, (0, 0, width - 1, span), look.TITLE_TOP, look.TITLE_BOTTOM)
    if height > span + 1:
        look.vgrad(img, (0, span + 1, width - 1, height - 1), look.TITLE_BOTTOM, look.TITLE_BOTTOM)
    look.brushed(img, (0, 0, width - 1, height - 1), 2, 4)
    d = ImageDraw.Draw(img)
    d.line((0, 0, width - 1, 0), fill=(214, 218, 226, 255))
    d.line((0, 0, 0, height - 1), fill=(214, 218, 226, 255))
    if not open_end:
        d.line((0, height - 1, width - 1, height - 1), fill=(110, 116, 128, 255))
        d.line((width - 1, 0, width - 1, height - 1), fill=(110, 116, 128, 255))
    # A small amber marker in front of the title.
    d.rectangle((2, 3, 3, min(height - 4, 14)), fill=look.rgba(look.AMBER))
    return img


def framed_box(width=130, height=58, band=13, framed=1):
    """A box drawn in its own size: a title band of band rows over the light body, framed."""
    img = look.new(width, height)
    _flat(img, BOX, 5)
    if band:
        look.vgrad(img, (0, 0, width - 1, band - 1), look.TITLE_TOP, look.TITLE_BOTTOM)
        ImageDraw.Draw(img).line((0, band, width - 1, band), fill=(150, 156, 166, 255))
    if framed:
        look.bevel(img, (0, 0, width - 1, height - 1), look.EDGE_LIGHT, look.EDGE_DARK)
    return img


def plane(width=260, height=21, kind="row"):
    """Row planes and divider lines of the overview page."""
    img = look.new(width, height)
    if kind == "line":
        look.vgrad(img, (0, 0, width - 1, height - 1), (140, 146, 156), (140, 146, 156))
        return img
    look.recessed(img, (0, 0, width - 1, height - 1), (214, 217, 222), (226, 229, 233), light=(246, 247, 249),
                  dark=(170, 175, 184))
    return img


def _tab_shape(w, h, selected, accent):
    if selected:
        top, bottom = (96, 102, 116), (60, 64, 74)
    else:
        top, bottom = (58, 61, 69), (36, 38, 44)
    img = look.rounded(w, h + 4, 4, top, bottom, outline=(10, 10, 12), light=(150, 156, 170) if selected else (92, 96, 106))
    img = img.crop((0, 0, w, h))
    if selected:
        ImageDraw.Draw(img).line((3, h - 2, w - 4, h - 2), fill=look.rgba(accent), width=2)
    return img


def _label_lines(label, room):
    for font in ("FontHelvB11", "FontGeneva9"):
        if bmtext.width(label, font) <= room:
            return font, [label]
    words = label.split(" ")
    for cut in range(len(words) - 1, 0, -1):
        a, b = " ".join(words[:cut]), " ".join(words[cut:])
        if bmtext.width(a, "FontGeneva9") <= room and bmtext.width(b, "FontGeneva9") <= room:
            return "FontGeneva9", [a, b]
    return "FontMiniMoji5", [label]


def tab_strip(tabs=3, tab=76, height=34, spacing=5, first=2, last=4, labels="", halves=2, accent="amber"):
    """A tab bar's strip: every tab selected in the upper half and not selected in the lower
    one, at the bar's own geometry (tab i from i x (tab + spacing), plus first after tab 0)."""
    names = labels.split("|") if labels else [""] * tabs
    assert len(names) == tabs, (names, tabs)
    width = tabs * (tab + spacing) - spacing + first + last
    img = look.new(width, height * halves)
    colour = {"amber": look.AMBER, "blue": look.BLUE, "red": look.RED_FAMILY, "green": look.PARAM}[accent]
    for half in range(halves):
        for i, name in enumerate(names):
            x = i * (tab + spacing) + (first if i > 0 else 0)
            w = tab + (first if i == 0 else 0)
            face = _tab_shape(w, height, half == 0, colour)
            if name:
                font, lines = _label_lines(name, w - 6)
                lh = bmtext.text_height(font) + 1
                y = (height - lh * len(lines)) // 2 + 1
                text = (240, 240, 244, 255) if half == 0 else (176, 180, 190, 255)
                for k, line in enumerate(lines):
                    bmtext.draw_in(face, (0, y + k * lh, w, y + (k + 1) * lh), line, font, text)
            img.alpha_composite(face, (x, half * height))
    return img


def browser_background(width=240, height=417, family="blue", dialog=0):
    """A browser's or dialog's page: a dark panel in its family's colour under light texts and
    light lists. dialog: the command dialogs' face, darker still, so that the dialogs' pale blue
    labels and their white ones read on it, with a band of the family's colour along the top."""
    f = look.FAMILIES[family]
    img = look.new(width, height)
    if dialog:
        look.vgrad(img, (0, 0, width - 1, height - 1), look.mix(f["top"], f["bottom"], 0.4), f["bottom"])
        look.brushed(img, (0, 0, width - 1, height - 1), 2, 5)
        look.vgrad(img, (0, 0, width - 1, 6), look.mix(f["accent"], (255, 255, 255), 0.3), f["accent"])
    else:
        look.vgrad(img, (0, 0, width - 1, height - 1), f["top"], f["bottom"])
        look.brushed(img, (0, 0, width - 1, height - 1), 2, 7)
    look.bevel(img, (0, 0, width - 1, height - 1), look.mix(f["accent"], (255, 255, 255), 0.4), f["dark"])
    return img


def dialog_tab(width=162, height=33, family="blue"):
    """The single selected tab of a browser or dialog; the bar writes its title over it."""
    f = look.FAMILIES[family]
    img = look.rounded(width, height + 4, 5, look.mix(f["accent"], (255, 255, 255), 0.1),
                       look.mix(f["accent"], (0, 0, 0), 0.45), outline=f["dark"],
                       light=look.mix(f["accent"], (255, 255, 255), 0.55))
    return img.crop((0, 0, width, height))


PAINTERS = {
    "page": page,
    "main_page": main_page,
    "box": box,
    "title_bar": title_bar,
    "framed_box": framed_box,
    "plane": plane,
    "tab_strip": tab_strip,
    "browser_background": browser_background,
    "dialog_tab": dialog_tab,
}
