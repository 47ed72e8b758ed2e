# SPDX-License-Identifier: MIT
"""The program on scaled desktops: every place and size is in logical pixels, which the
desktop's whole scale factor multiplies; the surface is shown in exact blocks.

Environment: VINDREL (the program), MODEL_PICTURE (works out the expected pictures),
PLAIN_WINDOW (a plain Qt window, whose places the program's windows are held against).
"""

import os
import re
import subprocess
import time
import unittest

from desktop import START_SECONDS, STARTING_FIELDS, Desktop, Program, expected_picture, read_ppm, settled, wait_for

VINDREL = os.environ["VINDREL"]
PLAIN_WINDOW = os.environ["PLAIN_WINDOW"]
LARGEST = 8  # the largest factor the program uses


def reduced(picture, k):
    """The picture of k x k blocks as one pixel a block, or None where a block is not of one
    colour (smoothed)."""
    width, height, pixels = picture
    rows = []
    for y in range(0, height, k):
        row = bytearray()
        for x in range(0, width, k):
            block = {pixels[offset:offset + 3]
                     for offset in (3 * ((y + dy) * width + x + dx) for dy in range(k) for dx in range(k))}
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

    def start(self, **variables):
        program = Program(self.desktop, VINDREL, env=dict(self.desktop.env, **variables))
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
        expected = expected_picture("setting", STARTING_FIELDS)
        wait_for(lambda: reduced(p.surface(), 2) == expected, 10, "the Setting picture in 2 x 2 blocks")


class OneHundredFiftyPercent(ScaledDesktopTest):
    """Rounded to a whole factor of 2; text measured in points follows it as the panel's does."""
    dpi = 144

    def test_whole_factor_for_the_surface_and_the_text(self):
        p = self.start()
        self.assertEqual(p.client_geometry(p.draw)[2:], (1584, 546))
        p.click("Setting")
        wait_for(lambda: reduced(p.surface(), 2) == expected_picture("setting", STARTING_FIELDS), 10,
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

    def test_a_rounding_policy_given_by_hand_leaves_the_factor_whole(self):
        p = self.start(QT_SCALE_FACTOR_ROUNDING_POLICY="PassThrough")
        self.assertEqual(p.client_geometry(p.draw)[2:], (1584, 546))


class FactorsGivenByHand(ScaledDesktopTest):
    """What is not a finite number is ignored; a factor above the largest is lowered to it,
    also where two factors multiply."""

    def test_not_a_finite_number_is_ignored(self):
        for variables in ({"QT_SCALE_FACTOR": "nan"}, {"QT_SCALE_FACTOR": "inf"}, {"QT_SCALE_FACTOR": "-inf"},
                          {"QT_SCREEN_SCALE_FACTORS": "inf"}):
            with self.subTest(**variables):
                p = self.start(**variables)
                self.assertEqual(p.client_geometry(p.draw)[2:], (792, 273))
                p.end()

    def test_above_the_largest(self):
        for variables in ({"QT_SCREEN_SCALE_FACTORS": "70"}, {"QT_SCALE_FACTOR": "1000"},
                          {"QT_SCALE_FACTOR": "4", "QT_SCREEN_SCALE_FACTORS": "4"}):
            with self.subTest(**variables):
                p = self.start(**variables)
                self.assertEqual(p.client_geometry(p.draw)[2:], (792 * LARGEST, 273 * LARGEST))
                time.sleep(3)  # larger windows made it crash within 3 s
                self.assertIsNone(p.process.poll(), p.output())
                p.end()


class TwoScreensOfTwoFactors(ScaledDesktopTest):
    """As KDE's X session sets them: two monitors side by side on one X screen, LEFT at factor 1
    and RIGHT at 2, wide enough for the drawing window at 2. A window moved onto the other
    screen keeps its logical size, at that screen's factor, both ways, at rest and during a
    run."""

    LEFT, RIGHT = (100, 300), (1300, 100)  # places on each monitor for a window's frame

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(screen="3200x1200")
        cls.desktop.x("xrandr", "--setmonitor", "LEFT", "1280/338x1024/270+0+0", "screen")
        cls.desktop.x("xrandr", "--setmonitor", "RIGHT", "1920/508x1200/317+1280+0", "none")

    def start(self, **variables):
        return super().start(QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2", **variables)

    def move(self, program, window, place, client_size):
        self.desktop.x("xdotool", "windowmove", window, *map(str, place))
        try:
            wait_for(lambda: program.client_geometry(window)[2:] == client_size, 10, f"a client area of {client_size}")
        except AssertionError as waited:
            raise AssertionError(f"{waited}; the window's client area is {program.client_geometry(window)}") from None

    def slow_run(self, program):
        """Position 4 of the track bar, 80 ms a step: time to move the window during the run."""
        program.click("TrackBar")
        program.key("Home", "Down", "Down", "Down")
        program.wait_until_started_ticking()

    def test_both_windows_at_rest(self):
        p = self.start()
        p.click("Setting")
        self.move(p, p.draw, self.RIGHT, (1584, 546))
        wait_for(lambda: reduced(p.surface(), 2) == expected_picture("setting", STARTING_FIELDS), 10,
                 "the Setting picture in 2 x 2 blocks")
        self.move(p, p.draw, self.LEFT, (792, 273))
        wait_for(lambda: p.surface() == expected_picture("setting", STARTING_FIELDS), 10, "the Setting picture")
        self.move(p, p.panel, self.RIGHT, (812, 216))
        self.move(p, p.panel, self.LEFT, (406, 108))

    def test_a_size_given_by_hand_goes_along(self):
        """A drawing window resized by hand keeps the logical size it was given, not the one it
        started with, on the other screen and back."""
        p = self.start()
        self.desktop.x("xdotool", "windowsize", p.draw, "600", "200")
        wait_for(lambda: p.client_geometry(p.draw)[2:] == (600, 200), 5, "a client area of 600 x 200")
        # A person's next drag comes well after the program has taken the resize.
        time.sleep(1)
        self.move(p, p.draw, self.RIGHT, (1200, 400))
        self.move(p, p.draw, self.LEFT, (600, 200))

    def test_onto_the_screen_at_2_during_a_run(self):
        p = self.start()
        self.slow_run(p)
        p.click("Start")
        self.move(p, p.draw, self.RIGHT, (1584, 546))
        wait_for(lambda: reduced(p.surface(), 2) == expected_picture("run", STARTING_FIELDS), 20,
                 "the run's picture in 2 x 2 blocks")

    def test_back_during_a_run_with_the_top_edge_from_the_screen_at_2(self):
        p = self.start()
        self.move(p, p.draw, self.RIGHT, (1584, 546))
        self.slow_run(p)
        p.type_into("EditX2", "10")
        p.click("Start")  # the focus leaves the right edge: the top edge follows the client area
        self.move(p, p.draw, self.LEFT, (792, 273))
        wait_for(lambda: p.surface() == expected_picture("run", ("-1", "10", "-0.5", "1")), 20, "the run's picture")


class PlainWindow:
    """A plain Qt window of a given client size, started where the drawing window starts."""

    def __init__(self, desktop, size, env):
        self.desktop = desktop
        self.process = subprocess.Popen([PLAIN_WINDOW, *map(str, size)], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: desktop.x("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                                                 check=False).stdout.split(), START_SECONDS, "the plain window")[0]

    def end(self):
        self.process.kill()
        self.process.wait(10)

    client_geometry = Program.client_geometry
    move = Program.move


class MovedAnywhere:
    """Each window moved from where it starts along a route of places, as the window manager
    moves it when asked to, and a plain Qt window of its size moved alike. At each place
    the window settles where the plain one does, at its logical size at the factor of the
    monitor its centre is on; a centre on no monitor (in a gap between two, or past the
    desktop's edge) changes neither its place nor its size."""

    SCREEN = None
    MONITORS = None  # name: geometry as xrandr --setmonitor takes it
    FACTORS = None  # QT_SCREEN_SCALE_FACTORS
    ROUTES = None  # (what, "draw" or "panel", [(place of the frame, factor of the client size there)...])
    LOGICAL = {"draw": (792, 273), "panel": (406, 108)}

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(screen=cls.SCREEN)
        for index, (name, geometry) in enumerate(cls.MONITORS.items()):
            cls.desktop.x("xrandr", "--setmonitor", name, geometry, "none" if index else "screen")

    def test_each_route(self):
        for what, which, route in self.ROUTES:
            with self.subTest(what):
                self.follow(which, route)

    def follow(self, which, route):
        env = dict(self.desktop.env, QT_SCREEN_SCALE_FACTORS=self.FACTORS)
        p = Program(self.desktop, VINDREL, env=env)
        plain = PlainWindow(self.desktop, self.LOGICAL[which], env)
        try:
            window = getattr(p, which)
            for place, factor in route:
                p.move(window, place)
                plain.move(plain.window, place)
                shown = settled(lambda: p.client_geometry(window), 10)
                plain_shown = settled(lambda: plain.client_geometry(plain.window), 10)
                width, height = self.LOGICAL[which]
                self.assertEqual(shown, (*plain_shown[:2], factor * width, factor * height), f"moved to {place}")
        finally:
            plain.end()
            p.end()


class ThreeMonitorsAtOne(MovedAnywhere, ScaledDesktopTest):
    """Three monitors of 640 pixels side by side, all at factor 1."""

    SCREEN = "1920x1024"
    MONITORS = {"A": "640/169x1024/271+0+0", "B": "640/169x1024/271+640+0", "C": "640/169x1024/271+1280+0"}
    FACTORS = "A=1;B=1;C=1"
    ROUTES = (
        ("past the right and bottom edges", "draw", [((1800, 950), 1)]),
        ("past the bottom edge of the middle monitor", "draw", [((500, 900), 1)]),
        ("past the right edge, and back", "draw", [((1700, 300), 1), ((100, 100), 1)]),
        ("across two monitors, past the bottom edge", "draw", [((300, 900), 1)]),
        ("the panel past the right and bottom edges", "panel", [((1700, 980), 1)]),
    )


class AGapBetweenMonitors(MovedAnywhere, ScaledDesktopTest):
    """A monitor at factor 1 at x 0 to 639, one at 2 from x 1280, nothing between them."""

    SCREEN = "3200x1200"
    MONITORS = {"LEFT": "640/169x1200/317+0+0", "RIGHT": "1920/508x1200/317+1280+0"}
    FACTORS = "LEFT=1;RIGHT=2"
    ROUTES = (
        ("its centre in the gap", "draw", [((500, 300), 1)]),
        ("into the gap and back", "draw", [((500, 300), 1), ((10, 300), 1)]),
        ("into the gap, then onto the monitor at 2", "draw", [((500, 300), 1), ((1300, 100), 2)]),
        ("onto the monitor at 2", "draw", [((1300, 100), 2)]),
        ("the panel's centre in the gap", "panel", [((1000, 300), 1)]),
    )


class HigherFactorFirst(ScaledDesktopTest):
    """A monitor at 2 left of or above one at 1, as a laptop's panel beside an external monitor,
    with KDE's factors. A window that straddles their boundary settles at its logical size at the
    factor of the monitor its centre is on: sized from its top left corner, its centre would move
    back across the boundary, where it would be sized back, and so on for ever."""

    AXIS = None  # 0: the monitor at 1 is right of the one at 2; 1: below it
    MONITORS = None  # (the monitor at 2, the one at 1) as xrandr --setmonitor takes them
    SCREEN = "3200x2400"
    # How far each window's frame starts before the boundary, along the axis, when moved to
    # straddle it: its centre beyond at 2, before at 1 if it were sized from its top left corner.
    BEFORE = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(screen=cls.SCREEN)
        cls.desktop.x("xrandr", "--setmonitor", "TWO", cls.MONITORS[0], "screen")
        cls.desktop.x("xrandr", "--setmonitor", "ONE", cls.MONITORS[1], "none")
        cls.desktop.scale = 2  # the panel starts on the monitor at 2
        cls.boundary = int(re.search(r"\+(\d+)\+(\d+)$", cls.MONITORS[1])[1 + cls.AXIS])

    def start(self, **variables):
        return super().start(QT_SCREEN_SCALE_FACTORS="TWO=2;ONE=1", **variables)

    def settles(self, program, window, logical, seconds=4):
        """Waits until the window has its logical size at the factor of the monitor its centre is
        on, then sees that it stays so (a window sized back and forth changes within a second or
        two); returns that factor."""
        def factor_if_settled():
            geometry = program.client_geometry(window)
            centre = geometry[self.AXIS] + (geometry[2 + self.AXIS] - 1) // 2  # as QRect has it
            factor = 2 if centre < self.boundary else 1
            return geometry[2:] == (factor * logical[0], factor * logical[1]) and factor

        factor = wait_for(factor_if_settled, 10, f"a client area of {logical} at its monitor's factor")
        settled = program.client_geometry(window)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            now = program.client_geometry(window)
            if now != settled:
                raise AssertionError(f"the window went from {settled} to {now}")
            time.sleep(0.05)
        return factor

    def straddle(self, program, window, name):
        place = [500, 500]  # across the axis, clear of the other window
        place[self.AXIS] = self.boundary - self.BEFORE[name]
        program.move(window, place)
        return place


class MovedToStraddle:
    """Each window moved to straddle the boundary, its centre on the monitor at 1: there it
    settles, at rest and during a run."""

    def test_both_windows_at_rest(self):
        p = self.start()
        p.click("Setting")
        self.straddle(p, p.draw, "draw")
        self.assertEqual(self.settles(p, p.draw, (792, 273)), 1)
        wait_for(lambda: p.surface() == expected_picture("setting", STARTING_FIELDS), 10, "the Setting picture")
        self.straddle(p, p.panel, "panel")
        self.assertEqual(self.settles(p, p.panel, (406, 108)), 1)

    def test_moved_just_so_far_each_time(self):
        """Sized back, the drawing window is moved just so far that its centre is on the first
        pixel of the monitor at 1, and stays where it was put across the axis; so again when it
        comes back from the monitor at 2 and is moved the same way."""
        p = self.start()
        for time_round in ("first", "again"):
            with self.subTest(time_round):
                place = self.straddle(p, p.draw, "draw")
                self.assertEqual(self.settles(p, p.draw, (792, 273), seconds=1), 1)
                geometry = p.client_geometry(p.draw)
                self.assertEqual(geometry[self.AXIS] + (geometry[2 + self.AXIS] - 1) // 2, self.boundary)
                self.assertEqual(p.frame_origin(p.draw)[1 - self.AXIS], place[1 - self.AXIS])
                p.move(p.draw, (100, 100))
                self.assertEqual(self.settles(p, p.draw, (792, 273), seconds=1), 2)

    def test_resized_by_hand_where_it_was_moved(self):
        """Sized back and moved, the drawing window is resized by hand from its frame's corner:
        its client area stays where it is, as the window manager keeps any window's."""
        p = self.start()
        self.straddle(p, p.draw, "draw")
        self.assertEqual(self.settles(p, p.draw, (792, 273), seconds=1), 1)
        place = p.client_geometry(p.draw)[:2]
        p.resize(p.draw, (900, 300))  # its centre stays on the monitor at 1
        self.assertEqual(settled(lambda: p.client_geometry(p.draw), 10), (*place, 900, 300))

    def test_during_a_run(self):
        p = self.start()
        p.click("TrackBar")
        p.key("Home", "Down", "Down", "Down")  # 80 ms a step: time to move the window
        p.wait_until_started_ticking()
        p.click("Start")
        self.straddle(p, p.draw, "draw")
        self.assertEqual(self.settles(p, p.draw, (792, 273)), 1)
        wait_for(lambda: p.surface() == expected_picture("run", STARTING_FIELDS), 20, "the run's picture")


class HigherFactorLeft(MovedToStraddle, HigherFactorFirst):
    AXIS = 0
    MONITORS = ("1280/338x1024/270+0+0", "1920/508x1200/317+1280+0")
    BEFORE = {"draw": 600, "panel": 300}


class HigherFactorAbove(MovedToStraddle, HigherFactorFirst):
    AXIS = 1
    MONITORS = ("1920/508x1024/270+0+0", "1920/508x1200/317+0+1024")
    BEFORE = {"draw": 225, "panel": 100}


def columns_from(picture, first):
    """The picture less its first columns."""
    width, height, pixels = picture
    return width - first, height, b"".join(pixels[3 * (y * width + first):3 * (y + 1) * width] for y in range(height))


class StartedStraddling:
    """Started where it straddles the boundary, the drawing window settles too, and draws."""

    def test_the_drawing_window_settles_and_draws(self):
        p = self.start()
        factor = self.settles(p, p.draw, (792, 273))
        self.desktop.scale = self.settles(p, p.panel, (406, 108))  # clicks land where the panel is
        p.click("Setting")
        self.desktop.x("wmctrl", "-i", "-a", p.draw)  # in front of the panel, which may cover it
        # Kept on a monitor narrower than itself, a window reaches beyond the screen's left edge;
        # a picture of the window holds only what is on the screen.
        hidden = -(-max(0, -p.client_geometry(p.draw)[0]) // factor)
        expected = columns_from(expected_picture("setting", STARTING_FIELDS), hidden)
        wait_for(lambda: reduced(p.surface(), factor) == expected, 10, "the Setting picture")


class StartedStraddlingLeft(StartedStraddling, HigherFactorFirst):
    """A narrow monitor at 2: both windows straddle its boundary at the start."""
    AXIS = 0
    MONITORS = ("500/132x1024/270+0+0", "2000/529x1200/317+500+0")
    SCREEN = "2500x1200"


class StartedStraddlingAbove(StartedStraddling, HigherFactorFirst):
    """A low monitor at 2: the drawing window straddles its boundary at the start."""
    AXIS = 1
    MONITORS = ("1920/508x700/185+0+0", "1920/508x1200/317+0+700")
    SCREEN = "1920x1900"


class AResolutionFarAboveTheLargest(ScaledDesktopTest):
    """Xft.dpi 9999 asks for a factor of 104. openbox itself fails on such a resolution, so it
    is set once openbox runs. The screen holds the whole drawing window at the largest factor."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(screen="8192x4096")
        subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: 9999\n", text=True, check=True,
                       env=cls.desktop.env)
        cls.desktop.scale = LARGEST

    def test_lowered_to_the_largest_and_drawing(self):
        p = self.start()
        self.assertEqual(p.client_geometry(p.draw)[2:], (792 * LARGEST, 273 * LARGEST))
        p.click("Setting")
        # The base line, row 233 of the surface, as one block of LARGEST x LARGEST pixels.
        block = ["-crop", f"{LARGEST}x{LARGEST}+{400 * LARGEST}+{233 * LARGEST}"]
        wait_for(lambda: read_ppm(self.desktop.x_bytes("import", "-window", p.draw, *block, "-depth", "8", "ppm:-"))
                 == (LARGEST, LARGEST, bytes([255, 0, 0]) * LARGEST ** 2), 20, "the base line")
        self.assertIsNone(p.process.poll(), p.output())


if __name__ == "__main__":
    unittest.main(verbosity=2)
