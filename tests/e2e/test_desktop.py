# SPDX-License-Identifier: MIT
"""End-to-end tests: the built program on a real X server, driven as a person would.

Environment: VINDREL (the program), MODEL_PICTURE (works out the expected pictures),
SCREENSHOT (where to save a picture of both windows), WINDOW_MANAGER (openbox unless set).
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import (CONTROLS, DRAW_TITLE, PANEL_TITLE, START_SECONDS, STARTING_FIELDS, Desktop, Program,
                     expected_picture, nest_a_run, pixel, run, wait_for)
from plain_user import as_plain_user, give_to_plain_user

VINDREL = os.environ["VINDREL"]
SCREENSHOT = os.environ.get("SCREENSHOT")

RED, WHEEL_BLUE, WHITE = (255, 0, 0), (0, 0, 160), (255, 255, 255)

desktop = None


def setUpModule():
    global desktop
    desktop = Desktop(window_manager=os.environ.get("WINDOW_MANAGER", "openbox"))


def tearDownModule():
    desktop.close()


class DesktopTest(unittest.TestCase):
    def setUp(self):
        self.program = Program(desktop, VINDREL)

    def tearDown(self):
        self.program.end()

    def wait_for_picture(self, expected, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.program.surface() == expected:
                return time.monotonic()
            time.sleep(0.02)
        self.fail("the drawing window never showed the expected picture")


class StartUp(DesktopTest):
    def test_windows_at_their_places_with_a_white_surface(self):
        p = self.program
        self.assertEqual(p.frame_origin(p.panel), (85, 88))
        self.assertEqual(p.client_geometry(p.panel)[2:], (406, 108))
        self.assertEqual(p.frame_origin(p.draw), (3, 220))
        self.assertEqual(p.client_geometry(p.draw)[2:], (792, 273))
        width, height, pixels = p.surface()
        self.assertEqual((width, height), (792, 273))
        self.assertEqual(pixels, bytes([255]) * (3 * 792 * 273))
        active = desktop.x("xdotool", "getactivewindow").stdout.strip()
        self.assertEqual(active, p.panel)
        for window in (p.panel, p.draw):
            self.assertIn("Icon (32 x 32)", desktop.x("xprop", "-id", window, "_NET_WM_ICON").stdout)

    def test_minimising_the_drawing_window_takes_the_panel(self):
        p = self.program
        desktop.x("xdotool", "windowminimize", "--sync", p.draw)
        wait_for(lambda: not p.is_visible(p.panel), 5, "the panel to go with the drawing window")
        desktop.x("wmctrl", "-i", "-a", p.draw)
        wait_for(lambda: p.is_visible(p.panel) and p.is_visible(p.draw), 5, "both windows to come back")


class Setting(DesktopTest):
    def test_starting_values(self):
        self.program.click("Setting")
        expected = expected_picture("setting", STARTING_FIELDS)
        self.wait_for_picture(expected, 5)
        shown = self.program.surface()
        self.assertEqual(pixel(shown, 400, 233), RED)
        self.assertEqual(pixel(shown, 79, 154), WHITE)
        self.assertEqual(pixel(shown, 79, 100), WHEEL_BLUE)

    def test_another_window(self):
        p = self.program
        p.type_into("EditX1", "0")
        p.type_into("EditX2", "20")
        p.type_into("EditY1", "-1")
        p.type_into("EditR", "2.5")
        p.click("Setting")
        self.wait_for_picture(expected_picture("setting", ("0", "20", "-1", "2.5")), 5)


class Start(DesktopTest):
    def timed_run(self, seconds):
        """Clicks Start once the timer ticks at its set pace; how long the run took."""
        expected = expected_picture("run", STARTING_FIELDS)
        self.program.wait_until_started_ticking()
        clicked = time.monotonic()
        self.program.click("Start")
        return self.wait_for_picture(expected, seconds) - clicked

    def test_full_run_at_the_fastest_speed(self):
        took = self.timed_run(30)
        if SCREENSHOT:
            desktop.x("import", "-window", "root", "-crop", "800x500+0+80", SCREENSHOT)
        # 100 steps at 20 ms: never faster than the timer allows.
        self.assertGreaterEqual(took, 1.95)
        self.assertLess(took, 20)

    def test_track_bar_moved_with_the_keyboard_slows_the_run(self):
        self.program.click("TrackBar")  # a click on the groove below the thumb pages it down
        self.program.key("Home", "Down")  # position 2: 40 ms a step
        self.assertGreaterEqual(self.timed_run(40), 3.9)

    def test_typed_right_edge_then_start_uses_the_new_top_edge(self):
        p = self.program
        p.type_into("EditX2", "10")
        p.click("Start")
        self.wait_for_picture(expected_picture("run", ("-1", "10", "-0.5", "1")), 30)


class Pictures(DesktopTest):
    """The pictures after a whole run and after Setting, byte for byte as the model of the
    drawing rules works them out."""

    # The left, right and bottom edge and the radius as typed, and the drawing window's client
    # size while they are typed, which the top edge follows (792 x 273 where none is given).
    CASES = {
        "the panel's defaults": (STARTING_FIELDS, None),
        # Far from the origin the wheel's place after 100 steps is a sum of steps small against
        # it: its last pixel depends on every rounding of extended precision.
        "far at 6.4e12": (("6442800000000.01", "6442800000100.01", "-0.25", "0.3"), None),
        "far at 9.3e13": (("92569000000000.5", "92569000000020.5", "-0.001", "0.3"), None),
        "a huge radius": (("-1", "9", "-0.5", "1e6"), None),
        "a negative radius": (("-1", "9", "-0.5", "-1"), None),
        "a radius over half the width": (("-1", "9", "-0.5", "6"), None),
        "a wider drawing window": (STARTING_FIELDS, (1000, 273)),
        "a narrower, taller drawing window": (STARTING_FIELDS, (500, 300)),
    }

    def test_after_a_run_and_after_setting(self):
        for name, (fields, client) in self.CASES.items():
            with self.subTest(case=name):
                self.program.end()
                self.program = p = Program(desktop, VINDREL)
                if client:
                    p.resize(p.draw, client)
                p.type_fields(fields)
                if client:  # the surface shows whole again; the top edge stays
                    p.resize(p.draw, (792, 273))
                p.wait_until_started_ticking()
                p.click("Start")
                self.wait_for_picture(expected_picture("run", fields, client), 30)
                p.click("Setting")
                self.wait_for_picture(expected_picture("setting", fields, client), 10)

    def test_a_run_nested_in_a_run(self):
        nested = nest_a_run(self.program)
        self.assertIsInstance(nested, int, nested)


def open_equal_edges_box(program, caption):
    """Equal left and right edges, then Setting: the error box, found by its caption."""
    program.type_into("EditX2", "-1")
    program.click("Setting")
    return wait_for(lambda: program.window(caption), 10, f"the error box captioned {caption!r}")


def program_interpreter(executable):
    """The dynamic loader that an executable names, such as /lib64/ld-linux-x86-64.so.2; for
    another machine's program run through qemu-user, the one in the root qemu reads it from."""
    headers = run("readelf", "--program-headers", executable).stdout
    interpreter = re.search(r"Requesting program interpreter: (.*)\]", headers)[1]
    return os.environ.get("QEMU_LD_PREFIX", "") + interpreter


class Failures(DesktopTest):
    def test_error_box_after_equal_edges_and_again(self):
        p = self.program
        p.type_into("EditX2", "-1")
        for attempt in range(2):
            p.click("Setting")
            wait_for(lambda: p.window("vindrel"), 10, f"the error box, attempt {attempt + 1}")
            p.key("Return")
            wait_for(lambda: not p.window("vindrel"), 5, "the error box to close")
        self.assertIsNone(p.process.poll())

    def test_a_close_request_while_the_error_box_is_open_is_lost(self):
        # The box blocks the drawing window's close requests as it blocks its input.
        p = self.program
        p.type_into("EditX2", "-1")
        p.click("Setting")
        box = wait_for(lambda: p.window("vindrel"), 10, "the error box")
        p.close_window(p.draw)
        time.sleep(0.5)
        self.assertTrue(p.is_visible(box))
        p.key("Return")
        wait_for(lambda: not p.window("vindrel"), 5, "the error box to close")
        time.sleep(0.5)
        self.assertIsNone(p.process.poll(), "the program ended after OK")
        self.assertTrue(p.is_visible(p.draw))
        p.close_window(p.draw)
        self.assertEqual(p.wait_for_exit(10), 0)

    def test_an_open_error_box_goes_and_comes_back_with_the_windows(self):
        # Not under mutter, which minimises no dialog and no window that holds a modal one.
        p = self.program
        box = open_equal_edges_box(p, "vindrel")
        desktop.x("xdotool", "windowminimize", "--sync", p.draw)
        wait_for(lambda: not p.is_visible(p.panel) and not p.is_visible(box), 5, "the panel and the box to go")
        desktop.x("wmctrl", "-i", "-a", p.draw)
        wait_for(lambda: all(p.is_visible(w) for w in (p.draw, p.panel, box)), 5, "all three to come back")
        # The box still waits for its answer.
        p.key("Return")
        wait_for(lambda: not p.window("vindrel"), 5, "the box to close")
        self.assertIsNone(p.process.poll())


class Captions(unittest.TestCase):
    """The error box's caption is the title of the program's own file, however it was started,
    and empty where that title is: the name of a file that starts with "." is cut to nothing."""

    def caption_of_a_box(self, command, caption, env=None, after_start=None):
        p = Program(desktop, command, env=env)
        try:
            if after_start:
                after_start()
            open_equal_edges_box(p, caption)
            p.key("Return")
            wait_for(lambda: not p.window(caption), 5, "the error box to close")
        finally:
            p.end()

    def test_however_it_was_started(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        link = os.path.join(folder.name, "wheel")
        os.symlink(VINDREL, link)
        copy = os.path.join(folder.name, "vindrel")
        shutil.copy(VINDREL, copy)
        # A program's windows are found by their class, which follows argv[0] unless
        # RESOURCE_NAME names it.
        ways = (("through the dynamic loader", [program_interpreter(VINDREL), VINDREL], None, None),
                ("through a link of another name", link, None, None),
                ("under another argv[0]", ["bash", "-c", 'exec -a other "$0"', VINDREL],
                 dict(desktop.env, RESOURCE_NAME="vindrel"), None),
                ("its file deleted since", copy, None, lambda: os.remove(copy)))
        for way, command, env, after_start in ways:
            with self.subTest(way):
                self.caption_of_a_box(command, "vindrel", env, after_start)

    def test_from_its_file_name_as_the_kernel_lists_it(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        # A name with a newline, which the kernel's list of mappings writes as "\012".
        newline = os.path.join(folder.name, "Wheel\nDemo")
        shutil.copy(VINDREL, newline)
        # A file in memory, started as some launchers and self-extracting bundles do.
        from_memory = [sys.executable, "-c", """if True:
            import os, shutil, sys
            memory = os.memfd_create(sys.argv[1], 0)  # open after exec for qemu-user's binfmt
            with open(sys.argv[2], "rb") as program, os.fdopen(memory, "wb", closefd=False) as copy:
                shutil.copyfileobj(program, copy)
            os.execve(memory, ["vindrel"], os.environ)""", "DEMO.EXE", VINDREL]
        # A backslash and "012" of its own, which the kernel writes as they are.
        escape = os.path.join(folder.name, "a\\012b.bin")
        shutil.copy(VINDREL, escape)
        for way, command, caption in (("a newline in its name", newline, "Wheel\ndemo"),
                                      ("the kernel's escape in its name", escape, "a\\012b"),
                                      ("from a file in memory", from_memory, "Demo")):
            with self.subTest(way):
                self.caption_of_a_box(command, caption)

    def test_empty_where_the_file_name_starts_with_a_full_stop(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        hidden = os.path.join(folder.name, ".hidden")
        shutil.copy(VINDREL, hidden)
        self.caption_of_a_box(hidden, "")


class LostClick(DesktopTest):
    """"1e400" in the left edge: a click on Start moves the focus out of it, and the overflow box
    that the top edge's recompute opens takes the click. After the box Start is drawn as before
    the click, whether the mouse button went up during the box or after it."""

    def start_button(self):
        """Start as drawn under the mouse, which is moved off it and back so that it is drawn
        hovered however it was left."""
        p = self.program
        x, y = CONTROLS["Start"]
        for place in ((x, y + 30), (x, y)):
            desktop.x("xdotool", "mousemove", "--window", p.panel, str(place[0]), str(place[1]))
            time.sleep(0.2)
        return desktop.x_bytes("import", "-window", p.panel, "-crop", "59x27+78+13", "-depth", "8", "ppm:-")

    def test_no_button_stays_drawn_pressed(self):
        p = self.program
        released = self.start_button()  # it has the focus, as after the box
        for button_up in ("during the box", "after the box"):
            with self.subTest(button_up=button_up):
                p.type_into("EditX1", "1e400")
                self.start_button()
                desktop.x("xdotool", "mousedown", "1")
                if button_up == "during the box":
                    desktop.x("xdotool", "mouseup", "1")
                wait_for(lambda: p.window("vindrel"), 10, "the overflow box")
                p.key("Return")
                wait_for(lambda: not p.window("vindrel"), 5, "the box to close")
                if button_up == "after the box":
                    desktop.x("xdotool", "mouseup", "1")
                wait_for(lambda: self.start_button() == released, 5, "Start drawn released")


def click_start_again_and_again(program, clicks, milliseconds_apart):
    """Each click lands in the wait of the run before it and starts a run nested in it."""
    x, y = CONTROLS["Start"]
    desktop.x("xdotool", "mousemove", "--window", program.panel, str(x), str(y))
    time.sleep(0.1)
    desktop.x("xdotool", "click", "--repeat", str(clicks), "--delay", str(milliseconds_apart), "1")


def expect_it_ran_on_and_exits(test, program):
    test.assertIsNone(program.process.poll(), program.output())
    program.click("Exit")
    test.assertEqual(program.wait_for_exit(20), 0, program.output())


class HostileUse(DesktopTest):
    def test_thousands_of_start_clicks_then_exit(self):
        p = self.program
        p.wait_until_started_ticking()
        click_start_again_and_again(p, 3000, 1)
        time.sleep(1)
        expect_it_ran_on_and_exits(self, p)

    def test_a_megabyte_pasted_into_the_radius(self):
        p = self.program
        clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=desktop.env,
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(clipboard.wait, 10)
        self.addCleanup(clipboard.terminate)
        clipboard.stdin.write(b"0" * 1_000_000 + b"1")  # reads 1, the starting radius
        clipboard.stdin.close()
        p.type_into("EditR", "2")
        p.key("ctrl+a", "ctrl+v")
        p.click("Setting")
        self.wait_for_picture(expected_picture("setting", STARTING_FIELDS), 120)


class SmallStacks(unittest.TestCase):
    """Some desktops and IDEs start programs with a small stack."""

    def test_start_clicks_at_the_slowest_speed_under_small_stacks(self):
        # Each click nests a run that lasts 20 s; the stacks hold fewer than 256 of them.
        for kib in (768, 512):
            with self.subTest(stack=f"{kib} KiB"):
                p = Program(desktop, ["prlimit", f"--stack={kib * 1024}", VINDREL])
                self.addCleanup(p.end)
                p.click("TrackBar")
                p.key("End")
                p.wait_until_started_ticking()
                click_start_again_and_again(p, 400, 2)
                time.sleep(2)
                expect_it_ran_on_and_exits(self, p)


def shows_its_windows_or_ends_with(test, command, env, line):
    """Started by `command`, the program shows both windows and ends when the drawing window
    is closed, or it writes only a line that starts with `line` and ends with status 1."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    test.addCleanup(process.kill)

    def windows_or_end():
        if process.poll() is not None:
            return "ended"
        found = desktop.x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(process.pid), check=False)
        titles = {desktop.x("xdotool", "getwindowname", w, check=False).stdout.rstrip("\n"): w
                  for w in found.stdout.split()}
        return titles if PANEL_TITLE in titles and DRAW_TITLE in titles else None

    shown = wait_for(windows_or_end, START_SECONDS, "the windows or the end")
    if shown != "ended":
        desktop.x("wmctrl", "-i", "-c", shown[DRAW_TITLE])
    output, said = process.communicate(timeout=20)
    if shown == "ended":
        test.assertEqual((output, said.count("\n"), said.endswith("\n"), said.startswith(line), process.returncode),
                         ("", 1, True, True, 1), said)
    else:
        test.assertEqual(process.returncode, 0, said)


def built_with_address_sanitizer():
    """Whether the program reserves terabytes of address space, which no limit on memory allows."""
    return "libasan" in run("readelf", "--dynamic", VINDREL).stdout


@unittest.skipIf("QEMU_LD_PREFIX" in os.environ, "qemu-user's own files, threads and memory count against the limits")
class LowLimits(unittest.TestCase):
    """Under a low limit on open files, memory, threads or processes, the program shows its
    windows, or says in one line which limit is too low and ends with status 1: never a signal,
    never a process left without windows."""

    def test_open_files_and_memory(self):
        rows = [(f"--nofile={files}", f"vindrel: too few open files allowed (ulimit -n {files}; ")
                for files in range(4, 13)]
        if not built_with_address_sanitizer():
            rows += [(f"--as={100000 * 1024}", "vindrel: too little memory allowed (ulimit -v 100000"),
                     (f"--data={20000 * 1024}", "vindrel: too little memory allowed (ulimit -d 20000")]
        for limit, line in rows:
            with self.subTest(limit=limit):
                shows_its_windows_or_ends_with(self, ["prlimit", limit, VINDREL], desktop.env, line)

    def test_threads_and_processes(self):
        # The limit does not bind root, who starts the program as the plain user, in a runtime
        # folder of that user's, so that Qt does not say that the desktop's is not theirs. The
        # plain user may not reach the build folder (a clone in a folder only root can read):
        # the program is a copy in that folder.
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        os.chmod(home.name, 0o700)
        program = shutil.copy2(VINDREL, home.name)
        give_to_plain_user(home.name)
        for processes in (1, 2, 3):
            with self.subTest(processes=processes):
                shows_its_windows_or_ends_with(
                    self, as_plain_user(["prlimit", f"--nproc={processes}", program]),
                    dict(desktop.env, XDG_RUNTIME_DIR=home.name),
                    f"vindrel: too many processes for another thread (ulimit -u {processes})")


class Ending(DesktopTest):
    def test_exit_during_a_run(self):
        p = self.program
        p.wait_until_started_ticking()
        p.click("Start")
        time.sleep(0.5)
        clicked = time.monotonic()
        p.click("Exit")
        self.assertEqual(p.wait_for_exit(5), 0)
        self.assertLess(time.monotonic() - clicked, 1.0)

    def test_closing_the_drawing_window_during_a_run(self):
        p = self.program
        p.wait_until_started_ticking()
        started = time.monotonic()
        p.click("Start")
        time.sleep(0.5)
        p.close_window(p.draw)
        time.sleep(0.3)
        self.assertIsNone(p.process.poll(), "the run must finish its steps first")
        self.assertTrue(p.is_visible(p.draw))
        self.assertEqual(p.wait_for_exit(30), 0)
        self.assertGreaterEqual(time.monotonic() - started, 1.95)

    def test_closing_the_panel_first(self):
        p = self.program
        p.close_window(p.panel)
        wait_for(lambda: not p.is_visible(p.panel), 5, "the panel to hide")
        time.sleep(0.5)
        self.assertIsNone(p.process.poll())
        p.close_window(p.draw)
        self.assertEqual(p.wait_for_exit(10), 0)


def has_wayland_plugin():
    """Whether the Qt the program loads can open a Wayland display at all: a machine may have
    only the X11 plugin (the arm64 root of the cross check has no other)."""
    if "QT_PLUGIN_PATH" in os.environ:
        folders = os.environ["QT_PLUGIN_PATH"].split(":")
    else:
        folders = glob.glob("/usr/lib/*/qt6/plugins")
    return any(os.path.exists(os.path.join(f, "platforms", "libqwayland-generic.so")) for f in folders)


class NoDisplayToOpen(unittest.TestCase):
    """Beside an X display that works: one line names the display that was tried and could not
    be opened, and the status is 1."""

    def test_the_line_names_what_was_tried(self):
        unused = next(f":{n}" for n in range(900, 1000) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        cases = (({"QT_QPA_PLATFORM": "wayland"}, [], "the Wayland display wayland-0"),
                 ({}, ["-platform", "wayland"], "the Wayland display wayland-0"),
                 ({}, ["-display", unused], f"the display {unused}"),
                 ({"QT_FATAL_WARNINGS": "1"}, ["-display", unused], f"the display {unused}"),
                 # Screens that the X libraries read as -1, on a server that is there.
                 ({"DISPLAY": f"{desktop.display}.-1"}, [], f"the display {desktop.display}.-1"),
                 ({}, ["-display", f"{desktop.display}.4294967295"], f"the display {desktop.display}.4294967295"),
                 # Qt's other spellings of the same.
                 ({}, ["--display", f"{desktop.display}.4294967295"], f"the display {desktop.display}.4294967295"),
                 *(({"DISPLAY": f"{desktop.display}.4294967295", **platform}, arguments,
                    f"the display {desktop.display}.4294967295")
                   for platform, arguments in (({"QT_QPA_PLATFORM": "XCB"}, []),
                                               ({"QT_QPA_PLATFORM": "xcb:nograb"}, []),
                                               ({"QT_QPA_PLATFORM": "offscreen"}, ["--platform", "xcb"]),
                                               ({}, ["-platform", "Xcb"]))))
        for variables, arguments, tried in cases:
            with self.subTest(variables=variables, arguments=arguments):
                if "wayland" in tried.lower() and not has_wayland_plugin():
                    self.skipTest("this Qt has no Wayland platform plugin, so Qt itself ends the program")
                ended = subprocess.run([VINDREL, *arguments], env=dict(desktop.env, **variables),
                                       capture_output=True, text=True, timeout=30)
                self.assertEqual((ended.stderr, ended.returncode), (f"vindrel: cannot open {tried}\n", 1))

    def test_the_display_given_on_the_command_line_goes_before_DISPLAY(self):
        for option in ("-display", "--display"):
            with self.subTest(option=option):
                p = Program(desktop, [VINDREL, option, desktop.display],
                            env=dict(desktop.env, DISPLAY=f"{desktop.display}.4294967295"))
                self.addCleanup(p.end)
                self.assertTrue(p.is_visible(p.draw))
                p.close_window(p.draw)
                self.assertEqual(p.wait_for_exit(10), 0, p.output())

    def test_a_visual_the_server_lacks_gives_one_line(self):
        listed = desktop.x("xdpyinfo").stdout
        has = re.search(r"default visual id:\s*(0x[0-9a-f]+)", listed)[1]
        lacks = next(v for v in range(0xdead, 0x10000) if f"visual id:    {v:#x}\n" not in listed)
        for option, visual in (("-visual", f"{lacks:#x}"), ("--visual", str(lacks)), ("-visual", f" {lacks:#X}")):
            with self.subTest(option=option, visual=visual):
                ended = subprocess.run([VINDREL, option, visual], env=desktop.env, capture_output=True, text=True,
                                       timeout=30)
                self.assertEqual((ended.stderr, ended.returncode),
                                 (f"vindrel: the display {desktop.display} has no visual {visual.strip()}\n", 1))
        with self.subTest("a visual the server has"):
            p = Program(desktop, [VINDREL, "-visual", has])
            self.addCleanup(p.end)
            p.close_window(p.draw)
            self.assertEqual(p.wait_for_exit(10), 0, p.output())

    def test_one_line_that_names_the_program_whatever_argv0_holds(self):
        unused = next(f":{n}" for n in range(900, 1000) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        for argv0, named in (("", "vindrel"), ("vin\ndrel", "vin?drel")):
            with self.subTest(argv0=argv0):
                # A new session keeps Python off posix_spawn, which refuses an empty argv[0].
                ended = subprocess.run([argv0, "-display", unused], executable=VINDREL, env=desktop.env,
                                       capture_output=True, text=True, timeout=30, start_new_session=True)
                self.assertEqual((ended.stderr, ended.returncode), (f"{named}: cannot open the display {unused}\n", 1))


if __name__ == "__main__":
    unittest.main(verbosity=2)
