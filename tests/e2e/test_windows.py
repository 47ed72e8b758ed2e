# SPDX-License-Identifier: MIT
"""The Windows program, vindrel.exe, under wine on a real X server with a window manager, as a
person would use it: beside the Linux program, driven alike, the same pictures byte for byte;
and on its own, how it starts, reports a failure, ends, and honours a launch that asks for it
maximised or minimised.

Environment: VINDREL (the Linux program), VINDREL_EXE (the Windows program), VINDREL_ZIP (the
Windows package), REFERENCE_PICTURE (the Linux build's), and wine's own as scripts/test-windows.sh sets it (WINEPREFIX, WINEPATH,
QT_PLUGIN_PATH).
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

from desktop import Desktop, Program, pixel, reference, side_by_side, wait_for

VINDREL = os.environ["VINDREL"]
VINDREL_EXE = os.environ["VINDREL_EXE"]

# wine takes a few seconds to start a program on a prefix it has just started.
WINE_START_SECONDS = 60
STARTING_FIELDS = ("-1", "9", "-0.5", "1")
WHITE = (255, 255, 255)

# Where the Linux program's windows go, clear of the Windows program's (client origins).
LINUX_PANEL_AT = (830, 100)
LINUX_DRAW_AT = (3, 580)

desktop = None


def setUpModule():
    global desktop
    desktop = Desktop()


def tearDownModule():
    desktop.close()


class WineProgram(Program):
    """One vindrel.exe started by wine (`start` names how wine's start command launches it).
    Its windows are found by the class name wine gives them, the program file's name."""

    def __init__(self, exe=VINDREL_EXE, start=(), shown=True, env=None):
        command = ["wine", "start", "/wait", *start, "/unix", exe] if start else ["wine", exe]
        self.shown = shown
        self.wine_env = env or desktop.env
        try:
            super().__init__(desktop, command, env=env, seconds=WINE_START_SECONDS,
                             classname="^" + os.path.basename(exe).lower() + "$")
        except AssertionError:
            # Its windows never came: nothing of it may stay for the next test to find.
            subprocess.run(["wineserver", "-k"], env=self.wine_env, check=False)
            self.process.kill()
            raise

    def visible_windows(self):
        """Those of a program started minimised are found whether they are shown or not."""
        if self.shown:
            return super().visible_windows()
        return self.desktop.x("xdotool", "search", "--classname", self.classname, check=False).stdout.split()

    def end(self):
        # Ends the program and whatever wine runs beside it (`start`, its services), so that
        # the next test starts on a wine as fresh as this one did.
        subprocess.run(["wineserver", "-k"], env=self.wine_env, check=False)
        super().end()


def crop(picture, left, top, width, height):
    full_width, _, pixels = picture
    rows = (pixels[3 * ((top + y) * full_width + left):3 * ((top + y) * full_width + left + width)]
            for y in range(height))
    return width, height, b"".join(rows)


def wait_for_picture(program, expected, seconds, part=None):
    """Waits until the drawing window shows `expected` (in its `part`, a rectangle, if given);
    what it shows last if it never does."""
    deadline = time.monotonic() + seconds
    while True:
        shown = program.surface()
        if part:
            shown = crop(shown, *part)
        if shown == expected or time.monotonic() > deadline:
            return shown
        time.sleep(0.05)


def top_edge_field(program):
    """The picture of the greyed top edge field, in the panel."""
    return crop(program.surface_of(program.panel), 273, 72, 40, 21)


def net_wm_state(window):
    return desktop.x("xprop", "-id", window, "_NET_WM_STATE", check=False).stdout


class SameAsLinux(unittest.TestCase):
    """Both programs get the same fields; both must draw the picture the Linux build's
    reference draws, after Setting and after a whole run."""

    CASES = {
        "the panel's defaults": STARTING_FIELDS,
        # Far from the origin the wheel's place after 100 steps is a sum of steps small
        # against it: its last pixel depends on every rounding of extended precision.
        "far at 6.4e12": ("6442800000000.01", "6442800000100.01", "-0.25", "0.3"),
        "far at 9.3e13": ("92569000000000.5", "92569000000020.5", "-0.001", "0.3"),
    }

    def test_cases(self):
        for name, fields in self.CASES.items():
            with self.subTest(case=name):
                with side_by_side(WineProgram, lambda: Program(desktop, VINDREL)) as (windows, linux):
                    self.check(windows, linux, fields)

    def check(self, windows, linux, fields):
        linux.move(linux.panel, LINUX_PANEL_AT)
        linux.move(linux.draw, LINUX_DRAW_AT)
        for program in (windows, linux):
            program.type_fields(fields)
        for action, button in (("run", "Start"), ("setting", "Setting")):
            expected = reference(action, fields)
            for program in (windows, linux):
                program.wait_until_started_ticking()
                program.click(button)
            for program, system in ((windows, "Windows"), (linux, "Linux")):
                with self.subTest(action=action, program=system):
                    self.assertTrue(wait_for_picture(program, expected, 60) == expected,
                                    f"the {system} program's picture after {action} is not the reference")


class TopEdgeText(unittest.TestCase):
    """The whole top edge, as the Windows program's tooltip shows it, against its tooltip for
    the same text reached by fields that leave no doubt about it."""

    CASES = {
        # 2.946969…, after the focus left the bottom edge.
        "2.95": (STARTING_FIELDS, ("0", "792", "-270.05", "1")),
        # The top edge is 10341.125 less half a unit in the last place of a double: a tie after
        # rounding to 18 digits that the two-decimal form must not round up twice.
        "10341.13": (("0", "30002", "-0.4734848484857579795", "3000"), ("0", "792", "10068.13", "1")),
    }

    def test_cases(self):
        for text, (fields, plain_fields) in self.CASES.items():
            with self.subTest(text=text):
                self.assertTrue(self.tooltip_after(fields) == self.tooltip_after(plain_fields),
                                f"the top edge does not read {text}")

    @staticmethod
    def tooltip_after(fields):
        program = WineProgram()
        try:
            program.type_fields(fields)
            return program.top_edge_tooltip()
        finally:
            program.end()


class OnItsOwn(unittest.TestCase):
    """The Windows program as its own platform has it."""

    def test_windows_at_their_places_with_a_white_surface(self):
        """The program places the frames as Windows draws them; under wine the window manager
        draws other frames around the client areas, so the client areas must stand as the
        frames' places give, each moved alike by wine's frame."""
        p = WineProgram()
        try:
            panel, draw = p.client_geometry(p.panel), p.client_geometry(p.draw)
            self.assertEqual((panel[2:], draw[2:]), ((406, 108), (792, 273)))
            offset = (panel[0] - 85, panel[1] - 88)
            self.assertEqual((draw[0] - 3, draw[1] - 220), offset)
            self.assertTrue(0 <= offset[0] <= 8 and 0 <= offset[1] <= 40, f"client areas moved by {offset}")
            self.assertEqual(p.surface(), (792, 273, bytes([255]) * (3 * 792 * 273)))
            self.assertEqual(desktop.x("xdotool", "getactivewindow").stdout.strip(), p.panel)
        finally:
            p.end()

    def test_error_box_captioned_by_the_program_file(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("DEMO.EXE", "Demo.Test.exe"):
                with self.subTest(file=name):
                    exe = os.path.join(folder, name)
                    shutil.copyfile(VINDREL_EXE, exe)
                    p = WineProgram(exe)
                    try:
                        p.type_into("EditR", "0")
                        p.click("Start")
                        box = wait_for(lambda: p.window("Demo"), 20, "the error box captioned Demo")
                        p.key("Return")  # OK
                        wait_for(lambda: not p.is_visible(box), 10, "the box to close")
                        # The program goes on: the same again shows the same box.
                        p.click("Start")
                        box = wait_for(lambda: p.window("Demo"), 20, "the error box again")
                        p.key("Return")
                        wait_for(lambda: not p.is_visible(box), 10, "the box to close")
                    finally:
                        p.end()

    def test_ending_gives_status_0(self):
        for how in ("Exit", "close box"):
            with self.subTest(how=how):
                p = WineProgram()
                try:
                    if how == "Exit":
                        p.click("Exit")
                    else:
                        p.close_window(p.draw)
                    self.assertEqual(p.wait_for_exit(30), 0)
                finally:
                    p.end()


class Launch(unittest.TestCase):
    """`start /max` and `start /min`: the launch's wish, which Windows hands the program."""

    def test_maximised(self):
        p = WineProgram(start=["/max"])
        try:
            wait_for(lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in net_wm_state(p.draw), 20, "the drawing window maximised")
            self.assertTrue(p.is_visible(p.panel))
            # The panel, in front, away from the surface.
            p.move(p.panel, (830, 700))
            client = wait_for(lambda: (lambda size: size if size[0] > 792 and size[1] > 273 else None)(
                p.client_geometry(p.draw)[2:]), 10, "the larger client area")

            def white_to_its_corners():
                shown = p.surface()
                return all(pixel(shown, x, y) == WHITE for x, y in ((0, 0), (791, 272), (client[0] - 1, client[1] - 1)))

            wait_for(white_to_its_corners, 10, "a white client area")
            # The next top edge follows the maximised client area; the surface stays at the top left.
            p.type_into("EditX1", "-1")
            p.click("Setting")
            expected = reference("setting", STARTING_FIELDS, client)
            self.assertTrue(wait_for_picture(p, expected, 20, (0, 0, 792, 273)) == expected,
                            "Setting did not draw with the top edge of the maximised window")
        finally:
            p.end()

    def test_minimised_takes_both_windows(self):
        p = WineProgram(start=["/min"], shown=False)
        try:
            wait_for(lambda: "_NET_WM_STATE_HIDDEN" in net_wm_state(p.draw), 20, "the drawing window minimised")
            wait_for(lambda: not p.is_visible(p.panel) and not p.is_visible(p.draw), 20, "both windows to go")
            desktop.x("wmctrl", "-i", "-a", p.draw)  # restored from the task bar
            wait_for(lambda: p.is_visible(p.panel) and p.is_visible(p.draw), 20, "both windows to come back")
        finally:
            p.end()


class Package(unittest.TestCase):
    """The zip a Windows user unpacks, on a wine that has never seen Qt or MinGW."""

    def test_starts_from_where_it_is_unpacked(self):
        with tempfile.TemporaryDirectory() as folder:
            with zipfile.ZipFile(os.environ["VINDREL_ZIP"]) as package:
                names = {name.split("/", 1)[1] for name in package.namelist()}
                package.extractall(folder)
            for licence in ("NOTICE.txt", "licenses/Vindrel.txt", "licenses/Qt.txt", "licenses/LGPL-3.txt",
                            "licenses/GPL-3.txt", "licenses/GCC-runtime.txt", "licenses/MinGW-w64.txt"):
                self.assertIn(licence, names)
            (top,) = os.listdir(folder)
            env = {name: value for name, value in desktop.env.items()
                   if name not in ("WINEPATH", "QT_PLUGIN_PATH", "QT_QPA_FONTDIR")}
            env["WINEPREFIX"] = os.path.join(folder, "wine")
            subprocess.run(["wineboot", "--init"], env=env, check=True, capture_output=True)
            p = WineProgram(os.path.join(folder, top, "vindrel.exe"), env=env)
            try:
                p.click("Setting")
                expected = reference("setting", STARTING_FIELDS)
                self.assertTrue(wait_for_picture(p, expected, 20) == expected, "Setting drew another picture")
            finally:
                p.end()


if __name__ == "__main__":
    unittest.main(verbosity=2)
