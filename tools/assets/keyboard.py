"""The on-screen keyboard: one geometry gives the picture ("ControllerKeyboard", eight images of
the whole keyboard stacked), its slice table, note table and hit map.

88 keys from MIDI note 21 (A0): 52 white keys of 13 pixels fill 676 pixels, black keys lie over
the top 47 rows. The slices are cut so that each holds at most two white keys and one black key;
white keys alternate the masks 2 and 1 (the last, C8, has a slice of its own), black keys have
mask 4, and image m of the strip shows every key whose mask is in m lit. The hit map gives the
upper rows to all keys side by side and the lower rows to the white keys."""
from PIL import Image, ImageDraw

WIDTH, HEIGHT, IMAGES = 676, 70, 8
BASE_NOTE, NOTE_COUNT = 21, 88
WHITE_W = 13
BLACK_H = 47
NO_KEY = 255
WHITE_PCS = (0, 2, 4, 5, 7, 9, 11)
# The slice boundaries: slice n spans from boundary n to boundary n + 1, over the full height.
BOUNDS = (0, 8, 22, 32, 46, 62, 70, 84, 100, 114, 122, 138, 152, 162, 176, 190, 205, 214, 228, 244,
          252, 266, 282, 296, 304, 320, 334, 344, 358, 372, 387, 396, 410, 426, 434, 448, 464, 478,
          486, 502, 516, 526, 540, 554, 569, 578, 592, 608, 616, 630, 646, 660, 676)
# The widths of the keys side by side in the black keys' rows, in note order: A0, A#0, B0, seven
# octaves C to B, C8.
UPPER = (11, 8, 7) + (8, 8, 7, 8, 8, 7, 8, 7, 8, 7, 8, 7) * 7 + (13,)


def _keys():
    """(note index, is black, white index, x0, x1) of every key, in note order; a black key's
    extent is its run in the upper rows."""
    assert sum(UPPER) == WIDTH and len(UPPER) == NOTE_COUNT
    keys, white, left = [], 0, 0
    for index in range(NOTE_COUNT):
        pc = (BASE_NOTE + index) % 12
        if pc in WHITE_PCS:
            keys.append((index, False, white, white * WHITE_W, (white + 1) * WHITE_W))
            white += 1
        else:
            keys.append((index, True, white - 1, left, left + UPPER[index]))
        left += UPPER[index]
    assert white == WIDTH // WHITE_W
    return keys


def tables():
    """(slices, notes, hit map bytes)."""
    keys = _keys()
    slices = [(BOUNDS[i], 0, BOUNDS[i + 1], HEIGHT) for i in range(len(BOUNDS) - 1)]
    last = len(slices) - 1
    notes = []
    for index, black, w, x0, x1 in keys:
        if black:
            s = w + 1
            assert slices[s][0] <= x0 and x1 <= slices[s][2], index
            notes.append((s, -1, 4, 0))
        elif w == last:
            assert slices[w][0] <= x0 and x1 <= slices[w][2], index
            notes.append((w, -1, 1, 0))
        else:
            assert slices[w][0] <= x0 and x1 <= slices[w + 1][2], index
            notes.append((w, w + 1, 2 if w % 2 == 0 else 1, 0))
    hit = bytearray([NO_KEY]) * (WIDTH * HEIGHT)
    whites = [k for k in keys if not k[1]]
    for y in range(HEIGHT):
        if y < BLACK_H:
            x = 0
            for index, width in enumerate(UPPER):
                for i in range(width):
                    hit[y * WIDTH + x + i] = index
                x += width
        else:
            for index, _, _, x0, x1 in whites:
                for x in range(x0, x1):
                    hit[y * WIDTH + x] = index
    return slices, notes, bytes(hit)


def _white(d, x0, x1, lit):
    top, bottom = (255, 200, 120), (235, 150, 60)
    if not lit:
        top, bottom = (246, 246, 240), (214, 214, 206)
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        d.line((x0, y, x1 - 2, y), fill=c + (255,))
    d.line((x1 - 1, 0, x1 - 1, HEIGHT - 1), fill=(90, 90, 88, 255))
    d.line((x0, HEIGHT - 4, x1 - 2, HEIGHT - 4), fill=(180, 180, 172, 255) if not lit else (200, 120, 40, 255))


def _black(d, x0, x1, lit):
    body = (40, 40, 44) if not lit else (230, 120, 30)
    d.rectangle((x0, 0, x1 - 1, BLACK_H - 1), fill=(8, 8, 10, 255))
    d.rectangle((x0 + 1, 0, x1 - 2, BLACK_H - 6), fill=body + (255,))
    hi = (90, 90, 96) if not lit else (255, 190, 110)
    d.line((x0 + 2, 2, x0 + 2, BLACK_H - 8), fill=hi + (255,))


def controller_keyboard():
    """The eight images of the keyboard, image m lighting the keys whose mask is in m."""
    slices, notes, _ = tables()
    keys = _keys()
    img = Image.new("RGBA", (WIDTH, HEIGHT * IMAGES), (0, 0, 0, 255))
    for m in range(IMAGES):
        frame = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 255))
        d = ImageDraw.Draw(frame)
        for index, black, _, x0, x1 in keys:
            if not black:
                _white(d, x0, x1, bool(notes[index][2] & m))
        for index, black, _, x0, x1 in keys:
            if black:
                _black(d, x0, x1, bool(notes[index][2] & m))
        d.line((0, 0, WIDTH - 1, 0), fill=(30, 30, 30, 255))
        img.paste(frame, (0, m * HEIGHT))
    return img


def write_tables(path):
    slices, notes, hit = tables()
    runs = []
    i = 0
    while i < len(hit):
        j = i
        while j < len(hit) and hit[j] == hit[i] and j - i < 255:
            j += 1
        runs.append((hit[i], j - i))
        i = j
    out = ["// Generated by tools/assets with the keyboard picture. Do not edit.",
           f"constexpr int32_t kKeyboardWidth = {WIDTH};",
           f"constexpr int32_t kKeyboardHeight = {HEIGHT};",
           f"constexpr int32_t kKeyboardBaseNote = {BASE_NOTE};",
           "constexpr KeyboardSlice kKeyboardSlices[] = {"]
    out += [f"    {{{a}, {b}, {c}, {e}}}," for a, b, c, e in slices]
    out.append("};")
    out.append("constexpr KeyboardNote kKeyboardNotes[] = {")
    out += [f"    {{{a}, {b}, {c}, {e}}}," for a, b, c, e in notes]
    out.append("};")
    out.append("constexpr uint8_t kKeyboardHitRuns[] = {")
    for k in range(0, len(runs), 12):
        out.append("    " + " ".join(f"{v}, {n}," for v, n in runs[k:k + 12]))
    out.append("};")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
