"""Painters of the pictures: oscillator pictures, LFO and filter symbols, keyboards and scales,
graph backgrounds, zone bars, the effect routing parts, the arpeggiator's strips and the logo."""
from PIL import Image, ImageDraw, ImageFilter

import bmtext
import look
import waves
from look import SS, rgba

SCREEN_TOP, SCREEN_BOTTOM = (18, 30, 26), (8, 16, 14)
TRACE = (120, 255, 170)
GRID = (34, 60, 50)


def _screen(img, box, grid=(8, 4)):
    """A recessed oscilloscope screen with its grid."""
    x0, y0, x1, y1 = box
    look.recessed(img, box, SCREEN_TOP, SCREEN_BOTTOM, light=(200, 204, 212), dark=(20, 22, 26))
    d = ImageDraw.Draw(img)
    for k in range(1, grid[0]):
        x = x0 + (x1 - x0) * k // grid[0]
        d.line((x, y0 + 2, x, y1 - 2), fill=rgba(GRID))
    for k in range(1, grid[1]):
        y = y0 + (y1 - y0) * k // grid[1]
        d.line((x0 + 2, y, x1 - 2, y), fill=rgba(GRID if k * 2 != grid[1] else (52, 92, 76)))


def _trace(img, box, values, colour=TRACE, width=1.6, glow=True):
    """Draws values (-1 .. 1) across box as a glowing line, supersampled."""
    x0, y0, x1, y1 = box
    big = look.new(img.width * SS, img.height * SS)
    d = ImageDraw.Draw(big)
    n = len(values)
    mid, amp = (y0 + y1) / 2, (y1 - y0) / 2
    points = [((x0 + (x1 - x0) * i / (n - 1)) * SS, (mid - values[i] * amp) * SS) for i in range(n)]
    if glow:
        g = look.new(img.width * SS, img.height * SS)
        ImageDraw.Draw(g).line(points, fill=rgba(colour, 120), width=int(width * SS * 3))
        big = Image.alpha_composite(big, g.filter(ImageFilter.GaussianBlur(SS * 1.5)))
        d = ImageDraw.Draw(big)
    d.line(points, fill=rgba(colour), width=int(width * SS), joint="curve")
    img.alpha_composite(big.resize(img.size, Image.LANCZOS))


def osc_image(width=165, height=125, number=0, label="", wave="saw", cycles=2, logo=0):
    """An oscillator picture: a scope screen showing the sound's waveform, its name and number."""
    img = look.new(width, height)
    look.raised(img, (0, 0, width - 1, height - 1), (66, 70, 80), (34, 36, 42), light=(120, 126, 138), dark=(8, 8, 10))
    bmtext.draw(img, 6, 4, f"{number:03}", "FontGeneva9", (255, 176, 64, 255))
    name_font = bmtext.fit(label, width - 36, ("FontHelvB11", "FontGeneva9"))
    bmtext.draw_in(img, (30, 3, width - 6, 16), label, name_font, (236, 238, 242, 255), align="right")
    screen = (5, 19, width - 6, height - 6)
    _screen(img, screen)
    inner = (screen[0] + 4, screen[1] + 8, screen[2] - 4, screen[3] - 8)
    _trace(img, inner, waves.osc(wave, 360, cycles))
    if logo:
        bmtext.draw_in(img, (screen[0], screen[1] + 4, screen[2], screen[1] + 18), "TESKA", "FontArialB12",
                       (255, 200, 120, 220))
    return img


def lfo_symbols(width=46, height=26, frames=18):
    """The LFO waveforms, one frame each, in the order of the waveform list."""
    out = []
    for f in range(frames):
        img = look.new(width, height)
        look.recessed(img, (0, 0, width - 1, height - 1), SCREEN_TOP, SCREEN_BOTTOM, light=(200, 204, 212),
                      dark=(20, 22, 26))
        ImageDraw.Draw(img).line((2, height // 2, width - 3, height // 2), fill=rgba(GRID))
        values = [v * 2 for v in waves.lfo(f, 120)]
        _trace(img, (3, 4, width - 4, height - 5), values, width=1.2, glow=False)
        out.append(img)
    return look.stack(out)


def _block(img, x, y, w, h, label):
    look.raised(img, (x, y, x + w - 1, y + h - 1), (250, 250, 252), (214, 218, 224), light=(255, 255, 255),
                dark=(90, 96, 106))
    bmtext.draw_in(img, (x, y, x + w, y + h), label, "FontGeneva9", look.TEXT)


def _arrow(d, points, colour=(40, 44, 52)):
    d.line(points, fill=rgba(colour), width=1)
    (xa, ya), (xb, yb) = points[-2], points[-1]
    if xb > xa:
        d.polygon([(xb, yb), (xb - 3, yb - 2), (xb - 3, yb + 2)], fill=rgba(colour))
    elif yb > ya:
        d.polygon([(xb, yb), (xb - 2, yb - 3), (xb + 2, yb - 3)], fill=rgba(colour))


def filter_routing(width=44, height=112, frames=4, mini=0):
    """The filter routings Single, Serial, Parallel and 24dB (4 pole) as signal diagrams."""
    out = []
    bw, bh = (width - 16, 13) if not mini else (width - 14, 11)
    for f in range(frames):
        img = look.new(width, height)
        d = ImageDraw.Draw(img)
        xa = (width - bw) // 2
        ya, yb = height // 5, height * 3 // 5
        if f == 0:  # Single: A only
            _arrow(d, [(width // 2, 0), (width // 2, ya - 1)])
            _block(img, xa, ya, bw, bh, "A")
            _arrow(d, [(width // 2, ya + bh), (width // 2, height - 1)])
        elif f in (1, 3):  # Serial, and the 4-pole form of it
            _arrow(d, [(width // 2, 0), (width // 2, ya - 1)])
            _block(img, xa, ya, bw, bh, "A")
            _arrow(d, [(width // 2, ya + bh), (width // 2, yb - 1)])
            _block(img, xa, yb, bw, bh, "B" if f == 1 else "A+")
            _arrow(d, [(width // 2, yb + bh), (width // 2, height - 1)])
            if f == 3:
                bmtext.draw_in(img, (0, height - 9, width, height), "24dB", "FontMiniMoji5", (200, 40, 30, 255))
        else:  # Parallel
            w2 = (width - 6) // 2
            _arrow(d, [(width // 2, 0), (width // 2, ya - 6), (3 + w2 // 2, ya - 6), (3 + w2 // 2, ya - 1)])
            d.line((width // 2, ya - 6, width - 3 - w2 // 2, ya - 6), fill=(40, 44, 52, 255))
            _arrow(d, [(width - 3 - w2 // 2, ya - 6), (width - 3 - w2 // 2, ya - 1)])
            _block(img, 2, ya, w2, bh, "A")
            _block(img, width - 2 - w2, yb, w2, bh, "B")
            d.line((3 + w2 // 2, ya + bh, 3 + w2 // 2, height - 6), fill=(40, 44, 52, 255))
            d.line((width - 3 - w2 // 2, yb + bh, width - 3 - w2 // 2, height - 6), fill=(40, 44, 52, 255))
            _arrow(d, [(3 + w2 // 2, height - 6), (width // 2, height - 6), (width // 2, height - 1)])
            d.line((width - 3 - w2 // 2, height - 6, width // 2, height - 6), fill=(40, 44, 52, 255))
        out.append(img)
    return look.stack(out)


def filter_routing_mini(width=42, height=20, frames=4):
    """The overview's filter routings Single, Serial, Parallel and 24dB (4 pole) as signal lines
    between the slots where the page places the filter type pictures (18 x 8): Single and 24dB one
    slot at (12, 7), Serial two at (3, 7) and (22, 7), Parallel two at (12, 3) and (12, 11)."""
    colour = (40, 44, 52, 255)
    out = []
    for f in range(frames):
        img = look.new(width, height)
        d = ImageDraw.Draw(img)
        mid = 11
        if f in (0, 3):  # one slot
            d.line((0, mid, 11, mid), fill=colour)
            d.line((30, mid, width - 1, mid), fill=colour)
            if f == 3:
                bmtext.draw_in(img, (30, 0, width, 7), "24dB", "FontMiniMoji5", (200, 40, 30, 255))
        elif f == 1:  # Serial: A into B
            d.line((0, mid, 2, mid), fill=colour)
            d.line((21, mid, 21, mid), fill=colour)
            d.line((40, mid, width - 1, mid), fill=colour)
        else:  # Parallel: A above B, joined again after them
            d.line((0, mid, 6, mid), fill=colour)
            d.line((6, 7, 6, 15), fill=colour)
            d.line((6, 7, 11, 7), fill=colour)
            d.line((6, 15, 11, 15), fill=colour)
            d.line((30, 7, 35, 7), fill=colour)
            d.line((30, 15, 35, 15), fill=colour)
            d.line((35, 7, 35, 15), fill=colour)
            d.line((35, mid, width - 1, mid), fill=colour)
        out.append(img)
    return look.stack(out)


def filter_types(width=28, height=14, frames=4):
    """Filter type symbols: low pass, high pass, band pass and band reject curves."""
    out = []
    for f in range(frames):
        img = look.new(width, height)
        look.recessed(img, (0, 0, width - 1, height - 1), SCREEN_TOP, SCREEN_BOTTOM, light=(200, 204, 212),
                      dark=(20, 22, 26))
        n = 60
        vals = []
        for i in range(n):
            x = i / (n - 1)
            if f == 0:
                v = 0.7 if x < 0.5 else 0.7 - (x - 0.5) * 3.2
            elif f == 1:
                v = 0.7 if x > 0.5 else 0.7 - (0.5 - x) * 3.2
            elif f == 2:
                v = 0.8 - abs(x - 0.5) * 3.6
            else:
                v = 0.7 if abs(x - 0.5) > 0.16 else 0.7 - (0.16 - abs(x - 0.5)) * 10
            vals.append(max(-0.9, min(0.9, v)))
        _trace(img, (2, 2, width - 3, height - 3), vals, width=1.0, glow=False)
        out.append(img)
    return look.stack(out)


def ams_mixer_types(width=60, height=40, labels="", frames=7):
    """The AMS mixer types, one frame each: the operation's symbol and its name."""
    names = labels.split("|")
    symbols = ["A + B", "A x B", "+ ofs", "~", "f(x)", "|_|", "gate"]
    out = []
    for f in range(frames):
        img = look.new(width, height)
        look.raised(img, (0, 0, width - 1, height - 1), (250, 250, 252), (214, 218, 224), light=(255, 255, 255),
                    dark=(90, 96, 106))
        look.recessed(img, (3, 3, width - 4, height - 15), SCREEN_TOP, SCREEN_BOTTOM, light=(200, 204, 212),
                      dark=(20, 22, 26))
        bmtext.draw_in(img, (3, 3, width - 3, height - 14), symbols[f], "FontHelvB11", rgba(TRACE))
        bmtext.draw_in(img, (0, height - 13, width, height - 1), names[f], bmtext.fit(names[f], width - 2), look.TEXT)
        out.append(img)
    return look.stack(out)


def _keys(img, x0, y0, white_w, height, count, black_h=None, base=0):
    """A keyboard of count keys from MIDI note base, white keys white_w wide."""
    d = ImageDraw.Draw(img)
    black_h = black_h or height * 6 // 10
    whites, blacks, x = [], [], x0
    for note in range(base, base + count):
        if note % 12 in (1, 3, 6, 8, 10):
            blacks.append(x)
        else:
            whites.append((x, note))
            x += white_w
    for wx, note in whites:
        look.vgrad(img, (wx, y0, wx + white_w - 2, y0 + height - 1), (252, 252, 248), (226, 226, 220))
        d.line((wx + white_w - 1, y0, wx + white_w - 1, y0 + height - 1), fill=(110, 110, 108, 255))
        if note % 12 == 0:
            d.line((wx + 1, y0 + height - 2, wx + white_w - 3, y0 + height - 2), fill=(200, 120, 40, 255))
    bw = max(3, white_w * 2 // 3)
    for bx in blacks:
        look.vgrad(img, (bx - bw // 2, y0, bx - bw // 2 + bw - 1, y0 + black_h - 1), (60, 60, 66), (14, 14, 16))
    return x


def key_strip(width=527, height=22, white=7, keys=128):
    """A keyboard picture of MIDI keys 0 .. keys - 1 (an octave is 7 white keys wide)."""
    img = look.new(width, height, (40, 40, 44, 255))
    _keys(img, 1, 0, white, height, keys)
    return img


_SCALE_END_GAP = 2  # pixels between an end tick and the number beside it


def velocity_scale(width=750, height=14):
    """A velocity ruler from 1 to 127 with its ticks and numbers."""
    img = look.new(width, height)
    look.vgrad(img, (0, 0, width - 1, height - 1), (236, 238, 242), (214, 218, 224))
    # A wedge from soft to hard, behind the ticks and numbers.
    wedge = look.new(width, height)
    ImageDraw.Draw(wedge).polygon([(0, height - 1), (width - 1, height - 1), (width - 1, height - 5)],
                                  fill=(255, 160, 48, 90))
    img.alpha_composite(wedge)
    d = ImageDraw.Draw(img)
    for v in range(1, 128):
        x = round((v - 1) * (width - 1) / 126)
        tall = v in (1, 32, 64, 96, 127)
        if v % 8 == 0 or tall:
            d.line((x, 0, x, 4 if tall else 2), fill=(60, 64, 72, 255))
        if tall:
            # Centred under its tick, but inside the ruler and 2 pixels clear of the ticks at its
            # ends, which line up with the ends of the zone bar above.
            text = str(v)
            w = bmtext.width(text, "FontMiniMoji5")
            tx = min(max(1 + _SCALE_END_GAP, x - w // 2), width - _SCALE_END_GAP - w)
            bmtext.draw(img, tx, height - 7, text, "FontMiniMoji5", (40, 44, 52, 255))
    return img


def graph_back(width=146, height=71, bipolar=1, vgrid=6, hgrid=4):
    """A graph's background: a light recessed plot with its grid (centre line when bipolar)."""
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), (246, 248, 250), (228, 232, 236), light=(255, 255, 255),
                  dark=(120, 126, 136))
    d = ImageDraw.Draw(img)
    for k in range(1, vgrid):
        x = width * k // vgrid
        d.line((x, 2, x, height - 3), fill=(214, 218, 226, 255))
    for k in range(1, hgrid):
        y = height * k // hgrid
        d.line((2, y, width - 3, y), fill=(214, 218, 226, 255))
    if bipolar:
        d.line((2, height // 2, width - 3, height // 2), fill=(160, 168, 186, 255))
    return img


def keytrk_back(width=160, height=80):
    """The key-track graph's plot: intensity grid over the keyboard range, C4 marked."""
    img = graph_back(width, height, 1, 10, 4)
    d = ImageDraw.Draw(img)
    x = (width - 1) * 60 // 127
    d.line((x, 2, x, height - 3), fill=(255, 150, 60, 255))
    return img


def keytrk_keys(width=160, height=11):
    """The keyboard under the key-track graph: 128 keys across its width."""
    img = look.new(width, height, (40, 40, 44, 255))
    white_w = max(2, (width - 2) // 75)
    _keys(img, 1 + (width - 2 - white_w * 75) // 2, 0, white_w, height, 128)
    return img


def velozone_back(width=102, height=175):
    """The velocity zone graph's background: a velocity scale down the side and eight zone lanes."""
    img = graph_back(width, height, 0, 8, 8)
    d = ImageDraw.Draw(img)
    for v in (1, 32, 64, 96, 127):
        y = 8 + (height - 12) * (127 - v) // 127
        d.line((width - 10, y, width - 3, y), fill=(90, 96, 106, 255))
    return img


def zone_back(width=750, height=12):
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), (70, 74, 84), (98, 102, 112), light=(240, 242, 246),
                  dark=(36, 38, 44))
    d = ImageDraw.Draw(img)
    for note in range(0, 128, 12):
        x = round(note * (width - 1) / 127)
        d.line((x, 1, x, height - 2), fill=(120, 126, 138, 255))
    return img


def zone_bar(width=750, height=8, slope=0):
    """The zone fill (blue) or the slope tint (amber hatching) of a zone bar."""
    img = look.new(width, height)
    if slope:
        look.vgrad(img, (0, 0, width - 1, height - 1), (255, 190, 110), (220, 110, 40))
        d = ImageDraw.Draw(img)
        for x in range(-height, width, 5):
            d.line((x, height - 1, x + height - 1, 0), fill=(255, 236, 200, 255))
    else:
        look.vgrad(img, (0, 0, width - 1, height - 1), (90, 150, 230), (20, 70, 150))
        ImageDraw.Draw(img).line((0, 0, width - 1, 0), fill=(180, 214, 255, 255))
    return img


def fx_arrows(width=9, height=12, frames=4, colour="blue"):
    """Arrow parts of the effect routing: right-pointing head, junction dot, down head, end bar."""
    c = {"blue": (0, 0, 255), "light": (232, 232, 232), "grey": (88, 98, 111)}[colour]
    out = []
    for f in range(frames):
        img = look.new(width, height)
        if f == 0:
            look.triangle(img, width / 2, height / 2, 9, "right", c)
        elif f == 1:
            d = ImageDraw.Draw(img)
            d.ellipse((width // 2 - 2, height // 2 - 2, width // 2 + 2, height // 2 + 2), fill=rgba(c))
        elif f == 2:
            look.triangle(img, width / 2, height / 2, 9, "down", c)
        else:
            ImageDraw.Draw(img).rectangle((1, height // 2 - 1, width - 2, height // 2 + 1), fill=rgba(c))
        out.append(img)
    return look.stack(out)


def fx_sources(width=304, height=12, count=16, pitch=19, label=""):
    """The source labels under the routing graph: timbre numbers at the column pitch, or one label."""
    img = look.new(width, height)
    if label:
        look.raised(img, (0, 0, width - 1, height - 1), (96, 100, 112), (60, 64, 74), light=(140, 146, 158),
                    dark=(20, 20, 24))
        bmtext.draw_in(img, (0, 0, width, height), label, "FontGeneva9", (240, 240, 244, 255))
        return img
    for c in range(count):
        x = 1 + c * pitch
        look.raised(img, (x, 0, x + pitch - 3, height - 1), (96, 100, 112), (60, 64, 74), light=(140, 146, 158),
                    dark=(20, 20, 24))
        bmtext.draw_in(img, (x, 0, x + pitch - 2, height), str(c + 1), "FontGeneva9", (240, 240, 244, 255))
    return img


def labelled_frames(width=40, height=14, labels="", lit=1):
    """One small display per label (bus names and the like), amber text on a dark window."""
    out = []
    for name in labels.split("|"):
        img = look.new(width, height)
        look.recessed(img, (0, 0, width - 1, height - 1), (30, 22, 12), (46, 34, 18), light=(200, 204, 212),
                      dark=(10, 8, 6))
        bmtext.draw_in(img, (0, 0, width, height), name, bmtext.fit(name, width - 2, ("FontGeneva9", "FontMiniMoji5")),
                       rgba(look.AMBER) if lit else (200, 200, 200, 255))
        out.append(img)
    return look.stack(out)


def cell_lamp(width=17, height=13, frames=2):
    """A grid cell with a square lamp: unlit, lit."""
    out = []
    for lit in range(frames):
        img = look.new(width, height)
        look.raised(img, (1, 0, width - 2, height - 1), (236, 238, 242), (206, 210, 216), light=(255, 255, 255),
                    dark=(120, 126, 136))
        s = min(width, height) - 5
        lamp = look.led(s, s, look.AMBER, look.AMBER_HOT, look.AMBER_DIM, lit=bool(lit))
        img.alpha_composite(lamp, ((width - s) // 2, (height - s) // 2))
        out.append(img)
    return look.stack(out)


def tone_names(width=12, pitch=7, count=12):
    """The arpeggiator's tone numbers, the highest at the top, pitch pixels apart."""
    img = look.new(width, pitch * count)
    for t in range(count):
        text = str(count - t)
        bmtext.draw_in(img, (0, t * pitch, width, t * pitch + 6), text, "FontMiniMoji5", (40, 44, 52, 255),
                       align="right")
    return img


def point_glyphs(size=5, labels="o"):
    """Handle glyphs of the graphs' points: size x size each, stacked; 'o' is a plain handle."""
    out = []
    for ch in labels.split("|"):
        img = look.new(size, size)
        d = ImageDraw.Draw(img)
        if ch == "o":
            d.rectangle((0, 0, size - 1, size - 1), fill=(0, 0, 255, 255))
            d.point((1, 1), fill=(160, 170, 255, 255))
        else:
            d.rectangle((0, 0, size - 1, size - 1), fill=(0, 0, 200, 255))
            bmtext.draw(img, 1, 0, ch, "FontMiniMoji5", (255, 255, 255, 255))
        out.append(img)
    return look.stack(out)


def chain_arrow(width=11, height=32, direction="down"):
    """The bracket arrow that chains one master effect into the other."""
    img = look.new(width, height)
    d = ImageDraw.Draw(img)
    c = (0, 0, 255, 255)
    d.line((width - 1, 3, 3, 3, 3, height - 4, width - 1, height - 4), fill=c, width=2)
    look.triangle(img, width - 3, 3 if direction == "up" else height - 4, 6, "right", (0, 0, 255))
    return img


def hatch(width=260, height=20, label=""):
    """A hatched band over a slot that an effect of double size has taken."""
    img = look.new(width, height)
    look.recessed(img, (0, 0, width - 1, height - 1), (200, 204, 212), (188, 192, 200), light=(246, 247, 249),
                  dark=(130, 136, 146))
    d = ImageDraw.Draw(img)
    for x in range(-height, width, 6):
        d.line((x, height - 2, x + height - 3, 1), fill=(170, 176, 186, 255))
    if label:
        w = bmtext.width(label, "FontGeneva9") + 8
        look.vgrad(img, ((width - w) // 2, 4, (width + w) // 2, height - 5), (226, 228, 232), (226, 228, 232))
        bmtext.draw_in(img, (0, 0, width, height), label, "FontGeneva9", (60, 64, 72, 255))
    return img


def routing_lines(width=720, height=100):
    """The master effects' signal lines, drawn over the boxes: in, the two effects, then out."""
    img = look.new(width, height)
    d = ImageDraw.Draw(img)
    c = (90, 96, 110, 255)
    d.line((0, 20, 52, 20), fill=c, width=2)
    d.line((253, 20, 300, 20, 300, 70, 380, 70), fill=c, width=2)
    d.line((600, 48, width - 1, 48), fill=c, width=2)
    for x, y in ((52, 20), (380, 70), (width - 1, 48)):
        look.triangle(img, x - 3, y, 7, "right", (90, 96, 110))
    return img


def logo(width=56, height=22, frames=2, text="YOVI"):
    """The maker's badge: engraved letters that light up in frame 1."""
    out = []
    for lit in range(frames):
        img = look.rounded(width, height, 4, (40, 42, 48), (20, 21, 24), outline=(90, 94, 104), light=(70, 74, 82))
        colour = (255, 190, 100, 255) if lit else (150, 154, 164, 255)
        bmtext.draw_in(img, (0, 1, width, height), text, "FontArialB12", colour)
        out.append(img)
    return look.stack(out)


PAINTERS = {
    "osc_image": osc_image,
    "lfo_symbols": lfo_symbols,
    "filter_routing": filter_routing,
    "filter_routing_mini": filter_routing_mini,
    "filter_types": filter_types,
    "ams_mixer_types": ams_mixer_types,
    "key_strip": key_strip,
    "velocity_scale": velocity_scale,
    "graph_back": graph_back,
    "keytrk_back": keytrk_back,
    "keytrk_keys": keytrk_keys,
    "velozone_back": velozone_back,
    "zone_back": zone_back,
    "zone_bar": zone_bar,
    "fx_arrows": fx_arrows,
    "fx_sources": fx_sources,
    "labelled_frames": labelled_frames,
    "cell_lamp": cell_lamp,
    "tone_names": tone_names,
    "point_glyphs": point_glyphs,
    "chain_arrow": chain_arrow,
    "hatch": hatch,
    "routing_lines": routing_lines,
    "logo": logo,
}
