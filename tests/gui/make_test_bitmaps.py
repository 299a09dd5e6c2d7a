"""Writes small BMP files and a resource script that embeds them as bitmap resources, for the
tests of the bitmap-resource loader. Usage: make_test_bitmaps.py OUT_DIR"""
import os
import struct
import sys


def bmp(path, width, height, bits, rows, palette=None, used=0):
    """rows: top row first, each a bytes object of the stored pixels (unpadded)."""
    stride = (width * bits + 31) // 32 * 4
    pixels = b"".join(r.ljust(stride, b"\0") for r in reversed(rows))  # stored bottom-up
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in (palette or []))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, used, 0)
    offset = 14 + len(info) + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + pal + pixels)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    palette = [(0, 0, 0)] * 256
    palette[1] = (0x12, 0x34, 0x56)
    palette[2] = (0xFF, 0x00, 0x80)
    bmp(f"{out}/pal8.bmp", 3, 2, 8, [bytes((1, 2, 1)), bytes((2, 2, 1))], palette)
    bmp(f"{out}/pal8used.bmp", 2, 1, 8, [bytes((1, 7))], [(0, 0, 0), (0xAA, 0xBB, 0xCC)], used=2)
    bmp(f"{out}/rgb24.bmp", 3, 2, 24, [bytes((0x10, 0x20, 0x30)) * 3, bytes((0x56, 0x34, 0x12)) * 3])
    bmp(f"{out}/argb32.bmp", 1, 1, 32, [bytes((0x33, 0x22, 0x11, 0x80))])
    with open(f"{out}/test_bitmaps.rc", "w") as f:
        for name in ("pal8", "pal8used", "rgb24", "argb32"):
            f.write(f'{name.upper()} BITMAP "{os.path.abspath(out)}/{name}.bmp"\n')
        f.write(f'4711 BITMAP "{os.path.abspath(out)}/rgb24.bmp"\n')


if __name__ == "__main__":
    main()
