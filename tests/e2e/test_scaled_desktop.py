# SPDX-License-Identifier: MIT
"""The program on scaled desktops: every place and size is in logical pixels, which the
desktop's whole scale factor multiplies; the surface is shown in exact blocks.

Environment: VINDREL (the program), REFERENCE_PICTURE (draws the expected pictures).
"""

import os
import unittest

from desktop import Desktop, Program, reference, wait_for

VINDREL = os.environ["VINDREL"]
STARTING_FIELDS = ("-1", "9", "-0.5", "1")


def reduced(picture, k):
    """The picture of k x k blocks as one pixel a block, or None where a block is not of one
    colour (smoothed)."""
    width, height, pixels = picture
    rows = []
    for y in range(0, height, k):
        row = bytearray()
        for x in range(0, width, k):
            block = {bytes(pixels[3 * ((y + dy) * width + x + dx):][:3]) for dy in range(k) for dx in range(k)}
            if len(block) != 1:
                return None
            row += block.pop()
        rows.append(bytes(row))
    return width // k, height // k, b"".join(rows)


def error_box_size(desktop):
    """The client size of the error box for equal left and right edges."""
    p = Program(desktop, VINDREL)
    try:
        p.type_into("EditX2", "-1")
        p.click("Setting")
        box = wait_for(lambda: p.window("vindrel"), 10, "the error box")
        return p.client_geometry(box)[2:]
    finally:
        p.end()


class ScaledDesktopTest(unittest.TestCase):
    dpi = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(dpi=cls.dpi, screen="2560x1600")

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def start(self):
        program = Program(self.desktop, VINDREL)
        self.addCleanup(program.end)
        return program



class TwoHundredPercent(ScaledDesktopTest):
    dpi = 192

    def test_places_and_sizes_are_doubled(self):
        p = self.start()
        self.assertEqual(p.frame_origin(p.panel), (170, 176))
        self.assertEqual(p.client_geometry(p.panel)[2:], (812, 216))
        self.assertEqual(p.frame_origin(p.draw), (6, 440))
        self.assertEqual(p.client_geometry(p.draw)[2:], (1584, 546))

    def test_setting_picture_in_exact_blocks_equals_the_one_at_100_percent(self):
        p = self.start()
        p.click("Setting")
        expected = reference("setting", STARTING_FIELDS)
        wait_for(lambda: reduced(p.surface(), 2) == expected, 10, "the Setting picture in 2 x 2 blocks")


class OneHundredFiftyPercent(ScaledDesktopTest):
    """Rounded to a whole factor of 2; text measured in points follows it as the panel's does."""
    dpi = 144

    def test_whole_factor_for_the_surface_and_the_text(self):
        p = self.start()
        self.assertEqual(p.client_geometry(p.draw)[2:], (1584, 546))
        p.click("Setting")
        wait_for(lambda: reduced(p.surface(), 2) == reference("setting", STARTING_FIELDS), 10,
                 "the Setting picture in 2 x 2 blocks")
        p.end()

        at_150 = error_box_size(self.desktop)
        unscaled = Desktop()
        try:
            at_100 = error_box_size(unscaled)
        finally:
            unscaled.close()
        # Its text and spacings at twice their size at 100 %, as the panel's are.
        self.assertEqual(at_150, (2 * at_100[0], 2 * at_100[1]))


if __name__ == "__main__":
    unittest.main(verbosity=2)
