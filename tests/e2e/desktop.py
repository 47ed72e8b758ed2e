# SPDX-License-Identifier: MIT
"""A real X server with a window manager, and the program driven on it as a person would.

Xvfb and a window manager (openbox, or GNOME's mutter) are started once for the whole
suite; every test launches its own `vindrel` and acts on it with xdotool and wmctrl.
Pictures are read back with ImageMagick's `import`, which gives a window's client area as a
PPM.
"""

import contextlib
import functools
import os
import re
import signal
import subprocess
import tempfile
import time

# How long a started program may take to show its windows; under emulation (qemu-user) it
# starts several times slower.
START_SECONDS = float(os.environ.get("VINDREL_START_SECONDS", "10"))

PANEL_TITLE = "Control panel"
DRAW_TITLE = "Vindrel"

# Centres of the panel's controls, in its client area.
CONTROLS = {
    "Setting": (37, 26),
    "Start": (107, 26),
    "Exit": (179, 26),
    "EditX1": (241, 56),
    "EditX2": (293, 56),
    "EditY1": (241, 82),
    "EditR": (160, 82),
    "TrackBar": (342, 62),
}
TOP_EDGE = (293, 82)  # the centre of the greyed top edge field, in the panel
# The left, right and bottom edge and the radius, as the panel starts.
STARTING_FIELDS = ("-1", "9", "-0.5", "1")
# What a screen reader is told the drawing shows with those fields: before anything is drawn,
# after Setting, after a whole run (8 radii rolled: 8 · 180 / π degrees).
_LINE_AND_WHEEL = ("A red base line along y = 0 from x = -1.00 to x = 9.00, and a wheel of radius 1.00 {} with its "
                   "centre at x = {}, y = 1.00; ")
DESCRIBED = {
    "none": "Nothing is drawn yet.",
    "setting": _LINE_AND_WHEEL.format("standing at its left end", "0.00") + "its marked diameter is turned 0.00 degrees.",
    "run": _LINE_AND_WHEEL.format("that rolled along it and stopped", "8.00") +
           "it turned 458.37 degrees clockwise on the way.",
}


# How each window manager starts on the desktop's display. mutter wants a session bus of its
# own, which dbus-run-session gives it and ends with it.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "mutter": ["dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"],
}


def run(*command, check=True, env=None):
    return subprocess.run(command, check=check, capture_output=True, text=True, env=env)


class Desktop:
    """Xvfb with a window manager (openbox unless named) on a free display; `dpi` sets the
    desktop's scale as Xft.dpi does (96 is 100 %, 192 is 200 %)."""

    def __init__(self, dpi=None, screen="1280x1024", window_manager="openbox"):
        self.scale = round((dpi or 96) / 96)  # the whole factor the program uses
        read_end, write_end = os.pipe()
        # -noreset: the resources set below outlive the client that sets them.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.runtime = tempfile.TemporaryDirectory()  # Qt wants a private runtime folder
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime.name)
        for chosen_elsewhere in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            self.env.pop(chosen_elsewhere, None)
        if dpi:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, check=True, env=self.env)
        # A process group of its own, so that closing ends the helpers it started too.
        self.wm = subprocess.Popen(WINDOW_MANAGERS[window_manager], env=self.env, start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: f"name: {window_manager}\n" in run("wmctrl", "-m", check=False, env=self.env).stdout.lower(),
                 30, window_manager)
        self.wait_until_windows_get_frames()

    def wait_until_windows_get_frames(self):
        """A window manager can name itself before it frames windows: mutter 48 draws frames
        in a helper that starts later and keeps a window hidden until its frame is there, and
        openbox can miss a window mapped in its first moments. Ready is when a new window
        gets its frame; a probe that does not is replaced by another."""
        def framed():
            found = self.x("xdotool", "search", "--classname", "^frame-probe$", check=False).stdout.split()
            return found and "=" in self.x("xprop", "-id", found[0], "_NET_FRAME_EXTENTS", check=False).stdout

        for seconds in (1, 2, 4, 8, 15):
            probe = subprocess.Popen(["xmessage", "-name", "frame-probe", "probe"], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_for(framed, seconds, "the window manager to frame a window")
                return
            except AssertionError:
                if seconds == 15:
                    raise
            finally:
                probe.terminate()
                probe.wait(10)

    def close(self):
        os.killpg(self.wm.pid, signal.SIGTERM)
        self.wm.wait(10)
        self.xvfb.terminate()
        self.xvfb.wait(10)
        self.runtime.cleanup()

    def x(self, *command, check=True):
        return run(*command, check=check, env=self.env)

    def managed_windows(self):
        """The windows the window manager has on its client list (_NET_CLIENT_LIST)."""
        listed = self.x("xprop", "-root", "_NET_CLIENT_LIST", check=False).stdout
        return {int(w, 16) for w in re.findall(r"0x[0-9a-f]+", listed)}

    def x_bytes(self, *command):
        return subprocess.run(command, check=True, capture_output=True, env=self.env).stdout


class WestonDesktop:
    """A headless Wayland session (Weston) with XWayland beside it, like a Wayland desktop.
    Weston starts XWayland on the first X client and names its display in its log."""

    scale = 1

    def __init__(self):
        self.runtime = tempfile.TemporaryDirectory()
        self.log = os.path.join(self.runtime.name, "weston.log")
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--xwayland", "--socket=wayland-test", f"--log={self.log}"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x_display = wait_for(self.x_display, 10, "Weston to start XWayland")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name, WAYLAND_DISPLAY="wayland-test",
                        DISPLAY=x_display)
        self.env.pop("QT_QPA_PLATFORM", None)

    def x_display(self):
        try:
            with open(self.log) as log:
                for line in log:
                    if "xserver listening on display" in line:
                        return line.split()[-1]
        except FileNotFoundError:
            pass
        return None

    def close(self):
        self.weston.terminate()
        self.weston.wait(10)
        self.runtime.cleanup()

    x = Desktop.x
    x_bytes = Desktop.x_bytes
    managed_windows = Desktop.managed_windows


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


class Program:
    """One running `vindrel` on the desktop.

    `command` starts it (the executable alone, or a command such as `make run` that starts it
    in turn); windows are then found by title alone rather than by the process that owns them.
    """

    def __init__(self, desktop, command, env=None, seconds=START_SECONDS, classname="^vindrel$"):
        self.desktop = desktop
        self.owned = isinstance(command, str)
        self.classname = classname
        self.log = tempfile.TemporaryFile()  # a pipe could fill up and stall a chatty build
        self.process = subprocess.Popen([command] if self.owned else command, env=env or desktop.env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.started = time.monotonic()
        self.panel = wait_for(lambda: self.window(PANEL_TITLE), seconds, "the control panel")
        self.draw = wait_for(lambda: self.window(DRAW_TITLE), START_SECONDS, "the drawing window")

    def visible_windows(self):
        """The program's visible windows. They are found by process or class, not by title:
        mutter's frame windows carry their client's title too."""
        owner = ["--pid", str(self.process.pid)] if self.owned else ["--classname", self.classname]
        return self.desktop.x("xdotool", "search", "--all", "--onlyvisible", *owner, check=False).stdout.split()

    def window(self, title):
        """The program's visible window with exactly this title (xdotool's search ignores case)."""
        for window in self.visible_windows():
            if self.desktop.x("xdotool", "getwindowname", window, check=False).stdout.rstrip("\n") == title:
                return window
        return None

    def is_visible(self, window):
        state = self.desktop.x("xwininfo", "-id", window, check=False).stdout
        return "IsViewable" in state

    def client_geometry(self, window):
        """Left, top, width, height of a window's client area on the screen."""
        info = self.desktop.x("xwininfo", "-id", window).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def frame_origin(self, window):
        left, top, _, _ = self.client_geometry(window)
        extents = self.desktop.x("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
        frame_left, _, frame_top, _ = (int(v) for v in extents.split("=")[1].split(","))
        return left - frame_left, top - frame_top

    def move(self, window, place):
        """Moves a window's client area to `place` as the window manager does, and waits until
        it is there."""
        before = self.client_geometry(window)[:2]
        self.desktop.x("xdotool", "windowmove", window, *map(str, place))
        wait_for(lambda: self.client_geometry(window)[:2] != before, 10, "the window to move")

    def resize(self, window, size):
        """Gives a window's client area `size`, as dragging its frame does, and waits until it
        has it."""
        self.desktop.x("xdotool", "windowsize", window, *map(str, size))
        wait_for(lambda: self.client_geometry(window)[2:] == tuple(size), 10, "the window to take its size")

    def type_fields(self, fields):
        """Types the left, right and bottom edge and the radius; leaving the bottom edge
        computes the top edge."""
        for field, text in zip(("EditX1", "EditX2", "EditY1", "EditR"), fields):
            self.type_into(field, text)

    def click(self, control):
        x, y = (self.desktop.scale * v for v in CONTROLS[control])
        # A click in the same call as the move can be lost; --sync to where the pointer
        # already is waits for a motion that never comes.
        self.desktop.x("xdotool", "mousemove", "--window", self.panel, str(x), str(y))
        time.sleep(0.1)
        self.desktop.x("xdotool", "click", "1")

    def type_into(self, field, text):
        """Clicks into a field, selects its text and types over it."""
        self.click(field)
        self.desktop.x("xdotool", "key", "--clearmodifiers", "ctrl+a")
        self.desktop.x("xdotool", "type", "--delay", "20", "--", text)

    def key(self, *keys):
        self.desktop.x("xdotool", "key", "--clearmodifiers", *keys)

    def close_window(self, window):
        """What the close box does: the window manager asks the window to close."""
        self.desktop.x("wmctrl", "-i", "-c", window)

    def surface(self):
        """The drawing window's client area as (width, height, RGB bytes)."""
        return read_ppm(self.desktop.x_bytes("import", "-window", self.draw, "-depth", "8", "ppm:-"))

    def top_edge_tooltip(self):
        """The picture of the tooltip that shows the whole top edge, as the pointer rests on it."""
        desktop = self.desktop
        # Tooltips show only in the active window.
        desktop.x("wmctrl", "-i", "-a", self.panel)
        # While the window manager passes the focus on, no window is active for a moment.
        wait_for(lambda: desktop.x("xdotool", "getactivewindow", check=False).stdout.strip() == self.panel, 10,
                 "the panel to be active")
        desktop.x("xdotool", "mousemove", "--window", self.panel, *(str(desktop.scale * v) for v in TOP_EDGE))

        def tooltip():
            others = [w for w in self.visible_windows() if w not in (self.panel, self.draw)]
            return others[0] if others else None

        window = wait_for(tooltip, 20, "the top edge's tooltip")
        time.sleep(0.2)  # shown, then painted
        picture = desktop.x_bytes("import", "-window", window, "-depth", "8", "ppm:-")
        desktop.x("xdotool", "mousemove", "0", "1023")
        wait_for(lambda: tooltip() is None, 20, "the tooltip to hide")
        return picture

    def wait_until_started_ticking(self):
        """The first tick comes a second after start-up; later ones follow the track bar."""
        remaining = 1.2 - (time.monotonic() - self.started)
        if remaining > 0:
            time.sleep(remaining)

    def wait_for_exit(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        """All that the command printed so far."""
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
        self.log.close()
        # The next program on this desktop must not meet these windows still on the window
        # manager's list: mutter 48 puts a new window somewhere else than where it asks to be
        # while a gone window that was there is still listed.
        wait_for(lambda: not {int(self.panel), int(self.draw)} & self.desktop.managed_windows(), 5,
                 "the window manager to let go of the program's windows")


@contextlib.contextmanager
def side_by_side(*starts):
    """Programs started one after another (each `start` makes one), all ended however the test
    goes, the last started first."""
    with contextlib.ExitStack() as stack:
        programs = []
        for start in starts:
            programs.append(start())
            stack.callback(programs[-1].end)
        yield programs


def settled(read, seconds):
    """What `read()` gives once it has not changed for a second; None if it never settled."""
    deadline = time.monotonic() + seconds
    shown, since = read(), time.monotonic()
    while time.monotonic() - since < 1:
        if time.monotonic() > deadline:
            return None
        time.sleep(0.05)
        latest = read()
        if latest != shown:
            shown, since = latest, time.monotonic()
    return shown


def nest_a_run(program):
    """Start, and Start again during the run: a whole run goes in the wait of the step the
    second click came in, and the first run then goes on from where the second left the wheel.
    Returns the k of the model's nested run run:k that the settled picture is (the one nearest
    the step the click came at), or a text that says why none is."""
    program.wait_until_started_ticking()
    program.click("Start")
    clicked = time.monotonic()
    time.sleep(0.6)
    program.click("Start")
    # A step every 20 ms: the step whose wait the click came in, about.
    step = round((time.monotonic() - clicked) / 0.02)
    shown = settled(program.surface, 30)
    if shown is None:
        return "the picture never settled"
    for k in sorted(range(1, 101), key=lambda k: abs(k - step)):
        if shown == expected_picture(f"run:{k}", STARTING_FIELDS):
            return k
    return f"the picture is that of no nested run (the click came at about step {step})"


def expected_picture(action, fields, client=None):
    """The surface that the program must show after `action` ("setting" or "run") with these
    texts in the left, right, bottom and radius fields, as the model of the drawing rules
    (MODEL_PICTURE) works it out; `client`, the drawing window's client width and height, gives
    the top edge (792 x 273 unless given)."""
    return _model(action, tuple(fields), tuple(client) if client else None)[0]


def expected_top_edge(fields, client=None):
    """The text that the top edge field must show once the focus has left an edge field with
    these texts in the left, right, bottom and radius fields, as the model works it out."""
    return _model("setting", tuple(fields), tuple(client) if client else None)[1]


@functools.lru_cache(maxsize=None)
def _model(action, fields, client):
    """(picture, top edge text) from the model, worked out once for each case: tests wait for a
    picture by comparing it again and again."""
    size = [f"{client[0]}x{client[1]}"] if client else []
    with tempfile.NamedTemporaryFile(suffix=".ppm") as out:
        text = subprocess.run([os.environ["MODEL_PICTURE"], action, *fields, out.name, *size], check=True,
                              capture_output=True, text=True).stdout.strip()
        with open(out.name, "rb") as picture:
            return read_ppm(picture.read()), text


def read_ppm(data):
    """(width, height, pixels) of a binary PPM with a maximum value of 255."""
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position:position + 3 * width * height]


def pixel(picture, x, y):
    width, _, pixels = picture
    offset = 3 * (y * width + x)
    return tuple(pixels[offset:offset + 3])
