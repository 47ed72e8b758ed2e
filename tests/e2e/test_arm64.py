# SPDX-License-Identifier: MIT
"""The arm64 program beside the amd64 program on one desktop, both driven alike: for every
case the same top edge, and byte for byte the same pictures after a whole run and after
Setting. The cases are windows where extended precision decides pixels: far from the
origin, narrow against their place, and edges typed with as many digits as a double holds.

Environment: VINDREL (the amd64 program), VINDREL_ARM64 (the arm64 program; the machine
runs it through qemu-user), MODEL_PICTURE (the amd64 build's: both programs must draw what the
model of the drawing rules works out).
"""

import os
import time
import unittest

from desktop import Desktop, Program, expected_picture, side_by_side

VINDREL = os.environ["VINDREL"]
VINDREL_ARM64 = os.environ["VINDREL_ARM64"]

# Left, right and bottom edge and radius, as typed.
CASES = {
    # The top edge is 10341.125 less half a unit in the last place of a double, a tie after
    # rounding to 18 digits: "10341.13".
    "top edge at a two-decimal tie": ("0", "30002", "-0.4734848484857579795", "3000"),
    # At 1e12 a double's step is 1.2e-4, a tenth of a pixel here: the starting wheel lies
    # within a pixel of a rounding boundary.
    "narrow window at 1e12": ("1000000000000.01", "1000000000000.1", "-0.001", "0.005188"),
    # 0.002877 is one of the six-decimal texts that extended precision reads as another
    # double than a wider format does; in a window 23 steps of a double wide that moves
    # everything by 34 pixels.
    "left edge 0.002877":
        ("0.002877", "0.00287700000000001", "-0.000000000000000001", "0.000000000000000001"),
    # Far from the origin, the wheel's place after 100 rolling steps is the sum of steps that
    # are small against it; the last pixel of the sum depends on every rounding.
    "far at 1.1e6": ("1106890.25", "1106910.25", "-0.25", "0.5"),
    "far at 6.3e7": ("63343300.25", "63343305.25", "-1", "0.1"),
    "far at 6.4e12": ("6442800000000.01", "6442800000100.01", "-0.25", "0.3"),
    "far at 6.6e12": ("6557580000000", "6557580000025", "-0.001", "0.3"),
    "far at 9.1e12": ("9085760000000.01", "9085760000003.01", "-0.25", "0.7"),
    "far at 3.0e13": ("29534100000000.25", "29534100000100.25", "-0.5", "0.5"),
    "far at 3.2e13": ("31735900000000.5", "31735900000250.5", "-0.001", "2.5"),
    "far at 6.4e13": ("63884700000000.01", "63884700000010.01", "-0.1", "1"),
    "far at 7.8e13": ("78132100000000.1", "78132100000001.1", "-0.001", "1"),
    "far at 9.3e13": ("92569000000000.5", "92569000000020.5", "-0.001", "0.3"),
}

# Where the arm64 program's windows go, clear of the amd64 program's (client origins).
ARM64_PANEL_AT = (830, 100)
ARM64_DRAW_AT = (3, 580)

def differing_pixels(a, b):
    if a[:2] != b[:2]:
        return f"sizes {a[:2]} and {b[:2]}"
    return sum(a[2][i:i + 3] != b[2][i:i + 3] for i in range(0, len(a[2]), 3))


class SameAsAmd64(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def wait_for_both(self, amd64, arm64, expected, seconds):
        """Waits until the amd64 program shows `expected`, then until the arm64 program shows
        the same picture or has shown another one, unchanged, for five seconds."""
        deadline = time.monotonic() + seconds
        while amd64.surface() != expected:
            self.assertLess(time.monotonic(), deadline, "the amd64 program never showed the expected picture")
            time.sleep(0.05)
        shown, since = arm64.surface(), time.monotonic()
        while shown != expected and time.monotonic() - since < 5 and time.monotonic() < deadline:
            time.sleep(0.05)
            latest = arm64.surface()
            if latest != shown:
                shown, since = latest, time.monotonic()
        return shown

    def check(self, amd64, arm64, fields):
        arm64.move(arm64.panel, ARM64_PANEL_AT)
        arm64.move(arm64.draw, ARM64_DRAW_AT)
        for program in (amd64, arm64):
            program.type_fields(fields)

        with self.subTest(what="top edge"):
            self.assertEqual(arm64.top_edge_tooltip(), amd64.top_edge_tooltip(), "the top edges differ")
        for action, button in (("run", "Start"), ("setting", "Setting")):
            with self.subTest(what=action):
                expected = expected_picture(action, fields)
                for program in (amd64, arm64):
                    program.wait_until_started_ticking()
                    program.click(button)
                shown = self.wait_for_both(amd64, arm64, expected, 60)
                self.assertTrue(shown == expected, f"{differing_pixels(shown, expected)} pixels differ")

    def test_cases(self):
        for name, fields in CASES.items():
            with self.subTest(case=name):
                with side_by_side(lambda: Program(self.desktop, VINDREL),
                                  lambda: Program(self.desktop, VINDREL_ARM64)) as (amd64, arm64):
                    self.check(amd64, arm64, fields)


if __name__ == "__main__":
    unittest.main(verbosity=2)
