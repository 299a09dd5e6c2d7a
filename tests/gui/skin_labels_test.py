"""The numbers painted into the velocity rulers keep clear of the rulers' ends.

Usage: skin_labels_test.py ASSETS_DIR

The rulers (Image_VelocityScale under the Program and Combination zone bars, and its mini form on
the Combination and Multi Common pages) end in a tall tick where the zone bar above them ends. The
numbers stand in the ruler's lower rows; at either end no number's ink comes nearer the end tick
than two clear columns, so "1" and "127" read apart from the ticks and the bar's ends, and the
wedge under them leaves the numbers whole down to their last row."""
import os
import sys
import unittest

from PIL import Image

ASSETS = None
NUMBER_ROWS = 7  # the numbers' font cell (6 rows) drawn from 7 rows above the bottom
CLEAR = 2  # columns between an end tick and the nearest ink of a number


def ink(picture):
    """The picture's width and the (x, y) of the numbers' rows that hold a dark (ink) pixel."""
    img = Image.open(picture).convert("RGB")
    width, height = img.size
    dark = set()
    for y in range(height - NUMBER_ROWS, height):
        for x in range(width):
            r, g, b = img.getpixel((x, y))
            if (r * 299 + g * 587 + b * 114) // 1000 < 140:
                dark.add((x, y - (height - NUMBER_ROWS)))
    return width, dark


class VelocityRulers(unittest.TestCase):
    def test_the_end_numbers_keep_clear_of_the_end_ticks(self):
        for name in ("Image_VelocityScale", "Image_VelocityScale_mini"):
            with self.subTest(name):
                width, dark = ink(os.path.join(ASSETS, name + ".png"))
                columns = {x for x, _ in dark}
                self.assertTrue(columns, "no numbers in " + name)
                self.assertGreater(min(columns), CLEAR, "the first number runs into the left end")
                self.assertLess(max(columns), width - 1 - CLEAR, "the last number runs into the right end")
                # The digits' last row (the fifth of their cell) is inked at both ends.
                last_row = {x for x, y in dark if y == 4}
                self.assertTrue(any(x < 12 for x in last_row), "the first number has lost its foot")
                self.assertTrue(any(x >= width - 16 for x in last_row), "the last number has lost its foot")


if __name__ == "__main__":
    ASSETS = sys.argv.pop(1)
    unittest.main()
