# SPDX-License-Identifier: MIT
"""The page around the program for web browsers (`make web`, in the folder SITE) in headless
chromium: its words where the program cannot run, its progress while the wasm comes, the page
offline and installed, every screen and device pixel ratio, and the light page around the
windows. MODEL_PICTURE is the model's program, for the pictures."""

import math
import os
import pathlib
import re
import shutil
import tempfile
import time
import unittest

from PIL import Image

from browser import Chromium, crop
from desktop import CONTROLS, STARTING_FIELDS, expected_picture, wait_for
from web_page import DRAW_CLIENT, FORMS, PANEL_CLIENT, SITE, SURFACE, Page, Server, as_pixels, click, surface_on_screen

# The page's own colour, around the windows too.
PAGE_COLOUR = (0xF4, 0xF6, 0xF8)
# Where the panel's close button is, in the page: at the right of Qt's title bar above its
# client area.
PANEL_CLOSE = (488, 100)
# The program's desktop, which both windows lie within, in CSS pixels.
DESKTOP = (806, 526)


def text_of(browser, selector):
    """What an element of the page shows, its spaces as one, "" for one that is hidden or not
    there."""
    shown = browser.evaluate(f"(e => e && e.checkVisibility() ? e.innerText : '')(document.querySelector({selector!r}))")
    return " ".join(shown.split())


class Words(unittest.TestCase):
    """Where the page cannot run the program, it says why, and says "reload" only where a
    reload can help."""

    # Chromium's command line, what is done before the page opens, the forms of the page, where
    # its words show, and the words.
    CASES = {
        "no JavaScript": ((), lambda b: b.call("Emulation.setScriptExecutionDisabled", value=True),
                          ("served", "from disk"), "noscript p",
                          "Vindrel runs in a web browser only with JavaScript, which this browser has turned off "
                          "for this page."),
        # As Chrome leaves it where sites may not use its JavaScript optimiser.
        "no WebAssembly": (("--js-flags=--jitless",), lambda b: None, ("served", "from disk"), "#status",
                           "This web browser cannot run Vindrel: it has WebAssembly turned off, or has none."),
        "no WebGL": (("--disable-webgl", "--disable-3d-apis"), lambda b: None, ("served", "from disk"), "#status",
                     "This web browser cannot run Vindrel: it has WebGL turned off, or the computer's graphics "
                     "give it none."),
        "the served page opened from disk": ((), lambda b: None, ("index.html from disk",), "#status",
                                             "This page runs only from a web server. From a folder, a stick or a "
                                             "shared drive, open Vindrel.html beside it, the same page in one file."),
    }
    ADDRESSES = dict(FORMS, **{"index.html from disk": lambda: pathlib.Path(SITE, "index.html").resolve().as_uri()})

    def test_cases(self):
        for name, (flags, before, forms, where, words) in self.CASES.items():
            for form in forms:
                with self.subTest(case=name, form=form):
                    browser = Chromium(flags=flags)
                    try:
                        before(browser)
                        browser.open(self.ADDRESSES[form]())
                        time.sleep(1)  # what the page would do next, if it went on
                        shown = text_of(browser, where)
                        self.assertEqual(shown, words)
                        self.assertNotIn("reload", shown.lower())
                        self.assertTrue(browser.evaluate("document.querySelector('canvas') === null"),
                                        "the program's screen is there")
                    finally:
                        browser.close()

    def test_the_one_file_that_the_served_page_from_disk_points_to_is_beside_it(self):
        browser = Chromium()
        try:
            browser.open(pathlib.Path(SITE, "index.html").resolve().as_uri())
            link = browser.evaluate("document.querySelector('#status a').href")
            self.assertEqual(link, FORMS["from disk"]())
        finally:
            browser.close()

    def test_after_the_panel_is_closed_the_page_says_that_a_reload_brings_it_back(self):
        page = Page(FORMS["served"]())
        try:
            self.assertEqual(text_of(page.browser, "#note"), "")
            page.browser.click(*PANEL_CLOSE)
            wait_for(lambda: text_of(page.browser, "#note"), 10, "the note")
            self.assertEqual(text_of(page.browser, "#note"),
                             "The control panel is closed. Reloading the page starts Vindrel again with the panel.")
            page = Page(FORMS["served"](), page.browser)
            self.assertEqual(text_of(page.browser, "#note"), "")
            page.click("Setting")
            wait_for(lambda: page.surface() == expected_picture("setting", STARTING_FIELDS), 10, "the panel's Setting")
        finally:
            page.close()


# Every change of what the page says while it loads, from the time in ms when the page itself
# has come: (time, the words, the bar's value or None while it is hidden, the bar's maximum);
# the words "" once the program runs.
WATCH_STATUS = """
window.vindrelShown = [];
addEventListener("DOMContentLoaded", () => {
  const since = performance.getEntriesByType("navigation")[0].responseEnd;
  const status = document.getElementById("status");
  const words = document.getElementById("words");
  const bar = document.getElementById("loading");
  const note = () => vindrelShown.push([performance.now() - since, status.hidden ? "" : words.textContent,
                                        bar.hidden ? null : bar.value, bar.max]);
  new MutationObserver(note).observe(status, { subtree: true, childList: true, characterData: true, attributes: true });
  note();
});
"""


class Progress(unittest.TestCase):
    def test_on_a_slow_link_the_bar_and_the_figure_follow_the_bytes_then_the_program_starts(self):
        """At 4 MB/s and 40 ms: within half a second of the page's coming the bar and the
        figure show; they grow as the wasm comes, up to its size; then the page says that the
        program is starting."""
        wasm = os.path.getsize(pathlib.Path(SITE, "vindrel.wasm"))
        browser = Chromium()
        try:
            browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_STATUS)
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", offline=False, latency=40, downloadThroughput=4e6,
                         uploadThroughput=1e6)
            Page(FORMS["served"](), browser)
            shown = browser.evaluate("vindrelShown")
        finally:
            browser.close()
        figures = []
        for at, words, value, maximum in shown:
            figure = re.fullmatch(r"Vindrel is loading: (\d+\.\d) of (\d+\.\d) MB", words)
            if figure:
                self.assertIsNotNone(value, f"{words}, without the bar")
                self.assertEqual(maximum, wasm, "the bar's end")
                self.assertEqual(figure.groups(), (f"{value / 1e6:.1f}", f"{wasm / 1e6:.1f}"), "the figure and the bar")
                figures.append((at, float(figure[1]), value))
        self.assertLessEqual(figures[0][0], 500, "the first figure")
        for earlier, later in zip(figures, figures[1:]):
            self.assertLessEqual(earlier[1:], later[1:], "the figure and the bar go back")
        self.assertGreaterEqual(len({value for _, _, value in figures}), 5, "the bar does not move")
        self.assertEqual(figures[-1][2], wasm, "the bar's last place")
        after = [words for at, words, _, _ in shown if at > figures[-1][0]]
        self.assertEqual(after[:1], ["Vindrel is starting…"])
        self.assertEqual(after[-1], "", "the program does not run")


class Offline(unittest.TestCase):
    """The page in a folder of its own on a web server, which stops and starts again."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.site = pathlib.Path(folder.name, "site")
        shutil.copytree(SITE, self.site)
        self.server = Server(self.site)
        self.addCleanup(lambda: self.server.stop())
        self.browser = Chromium()
        self.addCleanup(self.browser.close)

    def visit(self):
        """Opens the page; returns once the program runs and the page's files are kept."""
        page = Page(self.server.address, self.browser)
        wait_for(lambda: self.browser.evaluate("navigator.serviceWorker.controller !== null"), 30, "the service worker")
        return page

    def kept_versions(self):
        return self.browser.evaluate("caches.keys()", wait=True)

    def test_after_one_visit_a_reload_runs_the_program_without_the_server(self):
        self.visit()
        self.server.stop()
        page = self.visit()
        page.click("Setting")
        wait_for(lambda: page.surface() == expected_picture("setting", STARTING_FIELDS), 10, "the panel's Setting")

    def test_a_new_version_replaces_the_old_at_the_next_visit(self):
        self.visit()
        old = self.kept_versions()
        self.assertEqual(len(old), 1, old)
        for name, before, after in (("index.html", "<title>Vindrel</title>", "<title>Vindrel, new</title>"),
                                    ("service-worker.js", old[0], old[0] + "-new")):
            path = self.site / name
            self.assertIn(before, path.read_text())
            path.write_text(path.read_text().replace(before, after))
        self.visit()  # the old version, which finds the new
        wait_for(lambda: self.kept_versions() == [old[0] + "-new"], 30, "the new version kept")
        self.visit()
        self.assertEqual(self.browser.evaluate("document.title"), "Vindrel, new")

    def test_it_can_be_installed_as_an_app_with_its_icon(self):
        self.visit()
        self.assertEqual(self.browser.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
        manifest = self.browser.call("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        self.assertIn('"src": "org.vindrel.Vindrel.svg"', manifest["data"])


class LightPage(unittest.TestCase):
    def test_the_page_around_the_windows_is_light_and_names_the_program(self):
        page = Page(FORMS["served"]())
        try:
            width, _, pixels = page.browser.screenshot()
            # Above the drawing window left of the panel, right of the panel, and right of the
            # drawing window.
            for x, y in ((40, 40), (700, 150), (900, 400)):
                self.assertEqual(tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]), PAGE_COLOUR, (x, y))
            self.assertEqual(page.browser.evaluate("document.title"), "Vindrel")
            self.assertTrue(text_of(page.browser, "footer").startswith("Vindrel — "), text_of(page.browser, "footer"))
        finally:
            page.close()


def on_screen(browser, width, height, ratio, mobile=False):
    """The browser's screen made `width` × `height` CSS pixels at a device pixel ratio; a
    phone's (with touch, and the page's own width for its layout) where `mobile`."""
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                 mobile=mobile)
    if mobile:
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    return browser


def whole_blocks(picture, ratio):
    """A picture with each of its pixels a block of ratio × ratio."""
    width, height, pixels = picture
    image = Image.frombytes("RGB", (width, height), pixels).resize((width * ratio, height * ratio), Image.NEAREST)
    return image.width, image.height, image.tobytes()


def device_pixels(screenshot, ratio):
    """The device pixels of the screen whose centres lie on the drawing window's surface."""
    first = [math.ceil(corner * ratio - 0.5) for corner in DRAW_CLIENT]
    end = [math.ceil((corner + size) * ratio - 0.5) for corner, size in zip(DRAW_CLIENT, SURFACE)]
    return crop(screenshot, *first, end[0] - first[0], end[1] - first[1])


class Screens(unittest.TestCase):
    def setUp(self):
        self.browser = Chromium()
        self.addCleanup(self.browser.close)

    def started(self, ratio=1):
        """Opens the page; returns once the program has started and the visible part of its
        surface is white."""
        b = self.browser
        b.open(FORMS["served"]())
        wait_for(lambda: b.evaluate("document.getElementById('status').hidden"), 60, "the program to start")
        white = [b"\xff\xff\xff"] * (SURFACE[0] * SURFACE[1])
        wait_for(lambda: self.visible(white, ratio), 30, "the white surface")

    def visible(self, expected, ratio, scroll=(0, 0)):
        """Whether every pixel of the surface in sight is the expected one; None where none is."""
        shown = surface_on_screen(self.browser.screenshot(), ratio, scroll)
        seen = [(a, b) for a, b in zip(shown, expected) if a is not None]
        return seen and all(a == b for a, b in seen)

    def test_at_each_device_pixel_ratio_the_surface_is_the_model_s_picture(self):
        """Where the ratio is whole, a pixel is a block of device pixels; where it is not, every
        pixel of the model's is there, and no device pixel has a colour the model has not."""
        expected = expected_picture("setting", STARTING_FIELDS)
        for ratio in (1, 1.25, 1.5, 2, 3):
            with self.subTest(ratio=ratio):
                on_screen(self.browser, 1024, 768, ratio)
                self.started(ratio)
                click(self.browser, "Setting")
                wait_for(lambda: self.visible(as_pixels(expected), ratio), 10, "the panel's Setting")
                device = device_pixels(self.browser.screenshot(), ratio)
                if ratio == int(ratio):
                    self.assertEqual(device, whole_blocks(expected, int(ratio)))
                else:
                    self.assertLessEqual(set(as_pixels(device)), set(as_pixels(expected)), "blurred")

    # The screen, CSS pixels wide and high, and its device pixel ratio.
    FRAMES = {
        "a frame of 640 × 480": (640, 480, 1),
        "200 % zoom": (512, 384, 2),
        "a tablet upright": (768, 1024, 1),
    }

    def test_in_a_smaller_frame_the_page_scrolls_to_every_part_of_both_windows(self):
        """The page scrolled a little, a click lands on the panel's Setting; scrolled as far as
        it goes, the far corner of the drawing is in sight."""
        expected = as_pixels(expected_picture("setting", STARTING_FIELDS))
        for name, (width, height, ratio) in self.FRAMES.items():
            with self.subTest(frame=name):
                on_screen(self.browser, width, height, ratio)
                self.started(ratio)
                self.browser.evaluate("scrollTo(60, 60)")
                scroll = self.browser.evaluate("[scrollX, scrollY]")
                click(self.browser, "Setting", scroll=scroll)
                wait_for(lambda: self.visible(expected, ratio, scroll), 10, "the panel's Setting")
                self.browser.evaluate("scrollTo(1e6, 1e6)")
                scroll = self.browser.evaluate("[scrollX, scrollY]")
                for moved, desktop, shown in zip(scroll, DESKTOP, (width, height)):
                    self.assertGreaterEqual(moved, desktop - shown, "the page does not scroll far enough")
                self.assertTrue(self.visible(expected, ratio, scroll), "the surface's far corner")
                self.assertIsNotNone(surface_on_screen(self.browser.screenshot(), ratio, scroll)[-1],
                                     "the surface's far corner out of sight")

    # A phone's screen, CSS pixels wide and high.
    PHONES = {"upright": (390, 844), "across": (844, 390)}

    def test_a_phone_shows_the_whole_desktop_and_a_tap_lands_on_each_button_and_field(self):
        for name, size in self.PHONES.items():
            with self.subTest(phone=name):
                self.on_a_phone(*size)

    def on_a_phone(self, width, height):
        b = on_screen(self.browser, width, height, 3, mobile=True)
        b.open(FORMS["served"]())
        wait_for(lambda: b.evaluate("document.getElementById('status').hidden"), 60, "the program to start")
        left, top, *in_sight, scale = b.evaluate(
            "[visualViewport.pageLeft, visualViewport.pageTop, visualViewport.width, visualViewport.height, visualViewport.scale]")
        self.assertEqual((left, top), (0, 0))
        for shown, desktop in zip(in_sight, DESKTOP):
            # The browser's zoom is a float: its width comes out a hair either side.
            self.assertGreaterEqual(shown, desktop - 0.01, "the part of the page in sight")

        def tap(control):
            x, y = CONTROLS[control]
            b.tap(PANEL_CLIENT[0] + x, PANEL_CLIENT[1] + y)

        def shows(expected):
            """Whether the phone's screen, the whole page in sight, shows the expected picture
            on the surface."""
            return surface_on_screen(b.screenshot(), 3 * scale) == as_pixels(expected)

        fields = ("-2", "8", "-0.75", "1.5")
        for field, text in zip(("EditX1", "EditX2", "EditY1", "EditR"), fields):
            tap(field)
            time.sleep(0.2)
            b.key("ctrl+a")
            b.type(text)
        for button, picture in (("Start", "run"), ("Setting", "setting")):
            tap(button)
            expected = expected_picture(picture, fields)
            wait_for(lambda: shows(expected), 30, f"the picture after {button}")
            self.assertLessEqual(set(as_pixels(device_pixels(b.screenshot(), 3 * scale))), set(as_pixels(expected)),
                                 "blurred")
        tap("Exit")
        wait_for(lambda: text_of(b, "#status") == "Vindrel has ended. Reloading the page starts it again.", 10, "the end")


if __name__ == "__main__":
    unittest.main()
