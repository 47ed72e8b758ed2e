# SPDX-License-Identifier: MIT
"""The Windows program, vindrel.exe, under wine on a real X server with a window manager, as a
person would use it: beside the Linux program, driven alike, the same pictures byte for byte;
and on its own, how it starts, reports a failure, ends, and honours a launch that asks for it
maximised or minimised.

The packages as Windows users and their administrators get them: the zip, unpacked; the
installer, installed, upgraded and removed silently; and the program file's own icon,
version and manifest.

Environment: VINDREL (the Linux program), VINDREL_EXE (the Windows program), VINDREL_ZIP (the
Windows package), VINDREL_MSI (the installer) and VINDREL_OLDER_MSI (one of a lower version),
MODEL_PICTURE (the Linux build's), and wine's own as scripts/test-windows.sh sets it
(WINEPREFIX, WINEPATH, QT_PLUGIN_PATH).
"""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
import zipfile

from desktop import (STARTING_FIELDS, Desktop, Program, expected_picture, expected_top_edge, pixel, side_by_side,
                     wait_for)

VINDREL = os.environ["VINDREL"]
VINDREL_EXE = os.environ["VINDREL_EXE"]
PROJECT = os.path.join(os.path.dirname(__file__), "..", "..")
with open(os.path.join(PROJECT, "CMakeLists.txt"), encoding="utf-8") as cmake:
    VERSION = re.search(r"project\(Vindrel VERSION ([0-9.]+)", cmake.read()).group(1)
with open(os.path.join(PROJECT, "LICENSE"), encoding="utf-8") as licence:
    COPYRIGHT = next(line.strip() for line in licence if line.startswith("Copyright "))

# wine takes a few seconds to start a program on a prefix it has just started.
WINE_START_SECONDS = 60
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
    model of the drawing rules works out, after Setting and after a whole run."""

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
            expected = expected_picture(action, fields)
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
                for typed in (fields, plain_fields):
                    self.assertEqual(expected_top_edge(typed), text, f"the model's top edge for {typed}")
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
            expected = expected_picture("setting", STARTING_FIELDS, client)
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


def fresh_wine(folder):
    """The environment of a wine prefix in `folder` that has never seen Qt or MinGW: nothing
    of the build's own wine reaches it."""
    env = {name: value for name, value in desktop.env.items()
           if name not in ("WINEPATH", "QT_PLUGIN_PATH", "QT_QPA_FONTDIR")}
    env["WINEPREFIX"] = os.path.join(folder, "wine")
    subprocess.run(["wineboot", "--init"], env=env, check=True, capture_output=True)
    return env


def files_under(folder):
    """Every file below `folder`, by its path relative to it, links not followed (a wine
    prefix links drive Z: to the root)."""
    found = set()
    for top, folders, files in os.walk(folder):
        folders[:] = [f for f in folders if not os.path.islink(os.path.join(top, f))]
        found.update(os.path.relpath(os.path.join(top, f), folder) for f in files)
    return found


def draws_the_defaults_run(test, exe, env):
    p = WineProgram(exe, env=env)
    try:
        p.wait_until_started_ticking()
        p.click("Start")
        expected = expected_picture("run", STARTING_FIELDS)
        test.assertTrue(wait_for_picture(p, expected, 60) == expected, "the run drew another picture")
    finally:
        p.end()


class Package(unittest.TestCase):
    """The zip a Windows user unpacks, on a wine that has never seen Qt or MinGW."""

    ZIP_MB, UNPACKED_MB = 14, 35

    def test_starts_from_where_it_is_unpacked(self):
        with tempfile.TemporaryDirectory() as folder:
            with zipfile.ZipFile(os.environ["VINDREL_ZIP"]) as package:
                names = {name.split("/", 1)[1] for name in package.namelist()}
                package.extractall(folder)
            for licence in ("NOTICE.txt", "licenses/Vindrel.txt", "licenses/Qt.txt", "licenses/LGPL-3.txt",
                            "licenses/GPL-3.txt", "licenses/GCC-runtime.txt", "licenses/MinGW-w64.txt"):
                self.assertIn(licence, names)
            (top,) = os.listdir(folder)
            env = fresh_wine(folder)
            p = WineProgram(os.path.join(folder, top, "vindrel.exe"), env=env)
            try:
                p.click("Setting")
                expected = expected_picture("setting", STARTING_FIELDS)
                self.assertTrue(wait_for_picture(p, expected, 20) == expected, "Setting drew another picture")
            finally:
                p.end()

    def test_small_and_stripped(self):
        package = os.environ["VINDREL_ZIP"]
        self.assertLessEqual(os.path.getsize(package), self.ZIP_MB * 10**6)
        with tempfile.TemporaryDirectory() as folder:
            with zipfile.ZipFile(package) as opened:
                opened.extractall(folder)
            files = [os.path.join(folder, name) for name in files_under(folder)]
            self.assertLessEqual(sum(os.path.getsize(f) for f in files), self.UNPACKED_MB * 10**6)
            binaries = [f for f in files if f.endswith((".exe", ".dll"))]
            self.assertEqual(len(binaries), 9)
            for binary in binaries:
                headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", binary], check=True,
                                         capture_output=True, text=True).stdout
                with self.subTest(file=os.path.basename(binary)):
                    self.assertNotIn(".debug", headers)


def version_strings(exe):
    """The string table of the program file's version resource, and its fixed file version,
    read as Windows lays them out: each entry its length, its value's length, its type, its
    key in UTF-16, then its value, each aligned to 4 bytes."""
    data = subprocess.run(["wrestool", "--extract", "--raw", "--type=16", exe], check=True,
                          capture_output=True).stdout
    if not data:
        raise AssertionError(f"{exe} has no version resource")

    def entry(offset):
        length, value_length, text = struct.unpack_from("<HHH", data, offset)
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        return key, length, value_length, text, value_at

    key, length, value_length, _, value_at = entry(0)
    assert key == "VS_VERSION_INFO", key
    signature, _, file_ms, file_ls = struct.unpack_from("<IIII", data, value_at)
    assert signature == 0xFEEF04BD, hex(signature)
    strings = {}
    child = (value_at + value_length + 3) & ~3
    while child < length:
        name, child_length, _, _, inner = entry(child)
        if name == "StringFileInfo":
            table_name, table_length, _, _, item = entry(inner)
            while item < inner + table_length:
                key, item_length, item_value_length, _, value = entry(item)
                strings[key] = data[value:value + 2 * item_value_length].decode("utf-16-le").rstrip("\0")
                item = (item + item_length + 3) & ~3
        child = (child + child_length + 3) & ~3
    return strings, (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF)


class ProgramFile(unittest.TestCase):
    """What Explorer, the taskbar and Properties read from vindrel.exe itself."""

    def test_icon_from_16_to_256_pixels(self):
        with tempfile.TemporaryDirectory() as folder:
            icon = os.path.join(folder, "vindrel.ico")
            subprocess.run(["wrestool", "--extract", "--type=group_icon", "--output", icon, VINDREL_EXE],
                           check=True, capture_output=True)
            listed = subprocess.run(["icotool", "--list", icon], check=True, capture_output=True, text=True).stdout
        sizes = {int(width) for width, height in re.findall(r"--width=(\d+) --height=(\d+)", listed) if width == height}
        self.assertTrue({16, 24, 32, 48, 256} <= sizes, sizes)
        self.assertEqual((min(sizes), max(sizes)), (16, 256))

    def test_version(self):
        strings, fixed = version_strings(VINDREL_EXE)
        numbers = tuple(int(n) for n in VERSION.split("."))
        self.assertEqual(fixed, numbers + (0,) * (4 - len(numbers)))
        for key, value in (("ProductName", "Vindrel"), ("FileVersion", VERSION), ("ProductVersion", VERSION),
                           ("LegalCopyright", COPYRIGHT), ("OriginalFilename", "vindrel.exe")):
            with self.subTest(key=key):
                self.assertEqual(strings.get(key), value)
        self.assertIn("Vindrel", strings.get("FileDescription", ""))

    def test_manifest(self):
        manifest = subprocess.run(["wrestool", "--extract", "--raw", "--type=24", VINDREL_EXE], check=True,
                                  capture_output=True, text=True).stdout
        for wanted in ('level="asInvoker"',
                       'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"',  # Windows 10 and 11
                       ">PerMonitorV2</dpiAwareness>"):
            with self.subTest(wanted=wanted):
                self.assertIn(wanted, manifest)


class Installer(unittest.TestCase):
    """The .msi, installed and removed silently as administrators deploy it, on a wine that
    has never seen Qt or MinGW."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.env = fresh_wine(self.folder)
        self.drive_c = os.path.join(self.env["WINEPREFIX"], "drive_c")
        self.installed = os.path.join(self.drive_c, "Program Files", "Vindrel")

    def tearDown(self):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False)
        shutil.rmtree(self.folder)

    def msiexec(self, action, msi):
        result = subprocess.run(["wine", "msiexec", action, msi, "/qn"], env=self.env, capture_output=True,
                                check=False)
        subprocess.run(["wineserver", "-w"], env=self.env, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)

    def registry(self, key):
        """The key's values and those of its subkeys, as `reg query` lists them; None where
        there is no such key."""
        result = subprocess.run(["wine", "reg", "query", key, "/s"], env=self.env, capture_output=True, text=True,
                                check=False)
        return result.stdout if result.returncode == 0 else None

    def entries(self):
        """The installed programs' entries named Vindrel, as {value name: data}."""
        listing = self.registry(r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall") or ""
        entries = []
        for block in re.split(r"\n(?=HKEY_)", listing):
            values = dict(re.findall(r"^\s+(\S+)\s+REG_\w+\s+(.*?)\s*$", block, re.M))
            if values.get("DisplayName") == "Vindrel":
                entries.append(values)
        return entries

    def shortcuts(self):
        return [name for name in files_under(self.drive_c)
                if name.endswith(os.path.join("Start Menu", "Programs", "Vindrel.lnk"))]

    def test_installs_runs_and_leaves_nothing_once_removed(self):
        self.msiexec("/i", os.environ["VINDREL_MSI"])
        with zipfile.ZipFile(os.environ["VINDREL_ZIP"]) as package:
            in_zip = {os.path.normpath(name.split("/", 1)[1]) for name in package.namelist() if not name.endswith("/")}
        self.assertEqual(files_under(self.installed), in_zip)

        (shortcut,) = self.shortcuts()
        with open(os.path.join(self.drive_c, shortcut), "rb") as link:
            self.assertIn(b"C:\\Program Files\\Vindrel\\vindrel.exe", link.read())
        (entry,) = self.entries()
        self.assertEqual((entry["DisplayVersion"], entry["Publisher"]), (VERSION, "The Vindrel developers"))
        products = self.registry(r"HKLM\Software\Classes\Installer\Products")
        icon = re.search(r"ProductIcon\s+REG_SZ\s+C:\\(.*\.ico)", products)
        self.assertTrue(icon, "no icon for the entry")
        self.assertTrue(os.path.isfile(os.path.join(self.drive_c, icon.group(1).replace("\\", "/"))))

        draws_the_defaults_run(self, os.path.join(self.installed, "vindrel.exe"), self.env)

        self.msiexec("/x", os.environ["VINDREL_MSI"])
        self.assertFalse(os.path.exists(self.installed))
        self.assertEqual(self.shortcuts(), [])
        self.assertEqual(self.entries(), [])
        self.assertIsNone(self.registry(r"HKLM\Software\Vindrel"))

    def test_a_newer_version_replaces_an_older_one(self):
        self.msiexec("/i", os.environ["VINDREL_OLDER_MSI"])
        self.assertEqual([entry["DisplayVersion"] for entry in self.entries()], ["0.9"])
        self.msiexec("/i", os.environ["VINDREL_MSI"])
        self.assertEqual([entry["DisplayVersion"] for entry in self.entries()], [VERSION])
        self.assertEqual(len(self.shortcuts()), 1)
        self.msiexec("/x", os.environ["VINDREL_MSI"])
        self.assertFalse(os.path.exists(self.installed))
        self.assertEqual(self.entries(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
