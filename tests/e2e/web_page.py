# SPDX-License-Identifier: MIT
"""The program for web browsers (`make web`, in the folder SITE) open in headless chromium,
in either of its forms: served from a web server on 127.0.0.1, or the one file Vindrel.html
opened from the disk."""

import functools
import http.server
import math
import os
import pathlib
import sys
import threading
import time

from browser import Chromium, crop
from desktop import CONTROLS, wait_for

SITE = os.environ["SITE"]

# Where the browser's platform of Qt puts the windows' client areas in the page: the panel's
# and the drawing window's frames where the program places them, (85, 88) and (3, 220), and
# Qt's frame around each, 4 pixels wide below a title bar of 18.
PANEL_CLIENT = (89, 114)
DRAW_CLIENT = (7, 246)
SURFACE = (792, 273)
WHITE = (SURFACE[0], SURFACE[1], b"\xff" * (3 * SURFACE[0] * SURFACE[1]))
# Between a click and the keys that follow it. A click that activates a window of the page
# reaches Qt's platform for browsers before the activation does, and keys sent in the same
# instant go to the window that was active (after the error box, none of the program's).
PAUSE = 0.2


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that gives up a download (the page's wasm, where it cannot run) resets it.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    """A web server for a folder on 127.0.0.1, on a free port, until it is stopped."""

    def __init__(self, folder, port=0):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = QuietServer(("127.0.0.1", port), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.port = self.server.server_port
        self.address = f"http://127.0.0.1:{self.port}/"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


@functools.cache
def site_server():
    return Server(SITE)


# The page's two forms, as a school gets them: the folder on a web server, and Vindrel.html
# from a folder, a stick or a shared drive.
FORMS = {
    "served": lambda: site_server().address,
    "from disk": lambda: pathlib.Path(SITE, "Vindrel.html").resolve().as_uri(),
}


def click(browser, control, times=1, scroll=(0, 0)):
    """A click on a control of the panel, in its place in the page scrolled by (x, y) CSS
    pixels."""
    x, y = CONTROLS[control]
    browser.click(PANEL_CLIENT[0] + x - scroll[0], PANEL_CLIENT[1] + y - scroll[1], times)


def surface_on_screen(screenshot, ratio=1, scroll=(0, 0)):
    """The drawing window's surface as the screen shows it, at a device pixel ratio and with
    the page scrolled by (x, y) CSS pixels: for each of the surface's pixels the device pixel
    that holds its centre, None where that is out of sight. Where the ratio is whole, a pixel
    of the surface is a block of ratio × ratio device pixels; where it is not, a block one
    column or row more or less, which holds the centre."""
    width, height, pixels = screenshot
    columns = [math.floor((DRAW_CLIENT[0] - scroll[0] + x + 0.5) * ratio) for x in range(SURFACE[0])]
    shown = []
    for y in range(SURFACE[1]):
        row = math.floor((DRAW_CLIENT[1] - scroll[1] + y + 0.5) * ratio)
        for column in columns:
            inside = 0 <= row < height and 0 <= column < width
            shown.append(pixels[3 * (row * width + column):3 * (row * width + column) + 3] if inside else None)
    return shown


def as_pixels(picture):
    """A picture, (width, height, RGB bytes), as the list that surface_on_screen gives."""
    _, _, pixels = picture
    return [pixels[i:i + 3] for i in range(0, len(pixels), 3)]


class Page:
    """The page open in a browser of its own, the program started in it, its drawing window's
    white surface on the screen; `ratio`, the device pixel ratio the browser has."""

    def __init__(self, address, browser=None, ratio=1):
        self.ratio = ratio
        self.browser = browser or Chromium()
        try:
            self.browser.open(address)
            wait_for(lambda: self.surface() == WHITE, 60, "the drawing window with its white surface")
            self.started = time.monotonic()
        except BaseException:
            self.close()
            raise

    def surface(self):
        if self.ratio == 1:
            return crop(self.browser.screenshot(), *DRAW_CLIENT, *SURFACE)
        return SURFACE[0], SURFACE[1], b"".join(surface_on_screen(self.browser.screenshot(), self.ratio))

    def click(self, control, times=1):
        click(self.browser, control, times)

    def status(self):
        """What the page says in place of the program, once it has ended or failed; "" while
        it runs."""
        return self.browser.evaluate("(s => s.hidden ? '' : s.innerText)(document.getElementById('status'))")

    def type_into(self, field, text):
        """Clicks into a field, selects its text and types over it, after the pause a person
        makes between the click and the keys."""
        self.click(field)
        time.sleep(PAUSE)
        self.browser.key("ctrl+a")
        self.browser.type(text)

    def type_fields(self, fields):
        """The left, right and bottom edge and the radius; leaving the bottom edge computes the
        top edge."""
        for field, text in zip(("EditX1", "EditX2", "EditY1", "EditR"), fields):
            self.type_into(field, text)

    def wait_until_started_ticking(self):
        """The first tick comes a second after start-up; later ones follow the track bar."""
        remaining = 1.2 - (time.monotonic() - self.started)
        if remaining > 0:
            time.sleep(remaining)

    def close(self):
        self.browser.close()
