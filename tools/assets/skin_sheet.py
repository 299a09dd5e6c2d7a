"""Draws a contact sheet of a generated skin set for a person to look at: every picture at 1:1
with its name, size and frame count, filmstrips unrolled frame by frame into rows.

Usage: skin_sheet.py ASSET_DIR OUT_PNG   (ASSET_DIR holds manifest.txt and the pictures)"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.dont_write_bytecode = True

MAX_WIDTH = 1800
PAD = 8
CAPTION = 14
COLUMN = 256


def _font():
    path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    return ImageFont.truetype(path, 11) if os.path.exists(path) else ImageFont.load_default()


def _checker(w, h):
    """A light checkerboard, so that transparent parts of a picture show as such."""
    img = Image.new("RGBA", (w, h), (150, 150, 150, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 8):
        for x in range((y // 8 % 2) * 8, w, 16):
            d.rectangle((x, y, x + 7, y + 7), fill=(128, 128, 128, 255))
    return img


def _unrolled(picture, frames):
    """The frames of a vertical filmstrip side by side, wrapped to the sheet's width."""
    w, h = picture.size
    if frames == 1 and h > 4 * COLUMN and w < 40:
        frames = (h + COLUMN - 1) // COLUMN  # a tall narrow strip (a font) in columns
    fh = (h + frames - 1) // frames
    if frames == 1 or w + PAD > MAX_WIDTH // 2:
        return picture
    per_row = max(1, (MAX_WIDTH - 2 * PAD) // (w + 2))
    rows = (frames + per_row - 1) // per_row
    out = Image.new("RGBA", (min(frames, per_row) * (w + 2), rows * (fh + 2)), (0, 0, 0, 0))
    for f in range(frames):
        frame = picture.crop((0, f * fh, w, (f + 1) * fh))
        out.paste(frame, ((f % per_row) * (w + 2), (f // per_row) * (fh + 2)))
    return out


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    folder, out_path = argv
    font = _font()
    entries = []
    with open(os.path.join(folder, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            name, w, h, frames = line.split()
            picture = Image.open(os.path.join(folder, name + ".png")).convert("RGBA")
            entries.append((f"{name}  {w} x {h}  frames {frames}", _unrolled(picture, int(frames))))
    # Shelf packing: pictures left to right, a new shelf when the row is full.
    placed, x, y, shelf = [], PAD, PAD, 0
    for caption, img in entries:
        cw = max(img.width, int(font.getlength(caption)) + 4)
        if x + cw > MAX_WIDTH and x > PAD:
            x, y, shelf = PAD, y + shelf + PAD, 0
        placed.append((x, y, caption, img))
        x += cw + PAD
        shelf = max(shelf, img.height + CAPTION)
    sheet = Image.new("RGBA", (MAX_WIDTH, y + shelf + PAD), (250, 250, 250, 255))
    d = ImageDraw.Draw(sheet)
    for x, y, caption, img in placed:
        d.text((x, y), caption, font=font, fill=(30, 30, 30, 255))
        back = _checker(img.width, img.height)
        back.alpha_composite(img)
        sheet.paste(back, (x, y + CAPTION))
    sheet.save(out_path)
    print(out_path)


if __name__ == "__main__":
    main(sys.argv[1:])
