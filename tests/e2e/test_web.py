# SPDX-License-Identifier: MIT
"""The program for web browsers (`make web`) in headless chromium, driven as a person would,
beside the model of the drawing rules that the Linux program is checked against.

Every check runs on both of the page's forms: the folder `make web` makes (SITE) served on
127.0.0.1, and the one file Vindrel.html in it opened from the disk. MODEL_PICTURE is the
model's program.
"""

import time
import unittest

from fontTools.ttLib import TTFont

from browser import crop
from desktop import DESCRIBED, STARTING_FIELDS, TOP_EDGE, expected_picture, expected_top_edge, nest_a_run, wait_for
from web_page import DRAW_CLIENT, FORMS, PANEL_CLIENT, Page


class ProgramPage(Page):
    def top_edge_field(self):
        x, y = TOP_EDGE
        return crop(self.browser.screenshot(), PANEL_CLIENT[0] + x - 20, PANEL_CLIENT[1] + y - 10, 40, 21)

    def error_icon_shows(self):
        """Whether the red of the error icon shows anywhere above the drawing window's surface,
        where the panel is and the box opens (the surface has the red base line)."""
        _, _, pixels = crop(self.browser.screenshot(), 0, 0, 1024, DRAW_CLIENT[1])
        return any(r > 180 and g < 80 and b < 80 for r, g, b in zip(pixels[0::3], pixels[1::3], pixels[2::3]))


class WebTest:
    """The checks of a class below, made a test case for each of the page's forms at the end."""

    form = None

    def open_page(self):
        return ProgramPage(FORMS[self.form]())

    def setUp(self):
        self.page = self.open_page()
        self.addCleanup(lambda: self.page.close())

    def wait_for_picture(self, expected, seconds):
        wait_for(lambda: self.page.surface() == expected, seconds, "the expected picture")


class Pictures(WebTest):
    """After a whole run and after Setting, byte for byte as the model of the drawing rules
    works them out, as the Linux program draws them. Whatever is typed, a field gives the value
    of the number-field rule: a text that breaks it, the digits before the break, with no sign,
    point or exponent; the model is given the plain number."""

    # The left, right and bottom edge and the radius as typed, and as the rule reads them.
    CASES = {
        "the panel's defaults": (STARTING_FIELDS, STARTING_FIELDS),
        "far at 6.4e12": (("6442800000000.01", "6442800000100.01", "-0.25", "0.3"),) * 2,
        "far at 9.3e13": (("92569000000000.5", "92569000000020.5", "-0.001", "0.3"),) * 2,
        "junk after a number": (("-1", "9 metres", "-0.5", "1.e0x"), ("-1", "9", "-0.5", "1")),
        "letters beyond ASCII": (("−1", "9é", "-0.5", "1½"), ("0", "9", "-0.5", "1")),
        "an exponent cut short": (("-1e", "9", "-0.5", "1e+"), ("1", "9", "-0.5", "1")),
    }

    def test_after_a_run_and_after_setting(self):
        for name, (typed, read) in self.CASES.items():
            with self.subTest(case=name):
                self.page.close()
                self.page = p = self.open_page()
                p.type_fields(typed)
                p.wait_until_started_ticking()
                p.click("Start")
                self.wait_for_picture(expected_picture("run", read), 30)
                p.click("Setting")
                self.wait_for_picture(expected_picture("setting", read), 10)


class TopEdge(WebTest):
    """The top edge field's text against the same field showing a text that leaves no doubt:
    fields whose top edge is plainly that text."""

    CASES = {
        # 2.946969…, after the focus left the bottom edge.
        "2.95": (STARTING_FIELDS, ("0", "792", "-270.05", "1")),
        # 10341.125 less half a unit in the last place of a double, which the two-decimal form
        # must not round up twice.
        "10341.13": (("0", "30002", "-0.4734848484857579795", "3000"), ("0", "792", "10068.13", "1")),
    }

    def test_cases(self):
        shown = {}
        for text, (fields, plain_fields) in self.CASES.items():
            with self.subTest(text=text):
                for typed in (fields, plain_fields):
                    self.assertEqual(expected_top_edge(typed), text, f"the model's top edge for {typed}")
                self.page.type_fields(fields)
                shown[text] = self.page.top_edge_field()
                self.page.type_fields(plain_fields)
                self.assertEqual(self.page.top_edge_field(), shown[text], f"the top edge does not read {text}")
        self.assertNotEqual(*shown.values(), "the two texts look alike")


class Pace(WebTest):
    def test_a_run_at_the_fastest_speed_takes_2_seconds(self):
        """100 steps at 20 ms, from the click to the final wheel on the screen, within 1 %: the
        first tick comes within 20 ms of the click, so at least 99 ticks; the picture reaches
        the screen with the browser's next frame, at most a 60th of a second later."""
        b = self.page.browser
        # For some seconds after loading the page the browser compiles the program a second
        # time, optimised, beside it; on two processors its steps then come late.
        time.sleep(5)
        self.page.click("Start")
        self.wait_for_picture(expected_picture("run", STARTING_FIELDS), 30)
        time.sleep(0.5)  # nothing more is drawn
        clicked = b.evaluate("window.vindrelLastRelease")
        last = b.evaluate("window.vindrelUploads.at(-1)[0]")
        took = (last - clicked) / 1000
        self.assertGreaterEqual(took, 1.98)
        self.assertLessEqual(took, 2.02 + 1 / 60)


class StartDuringARun(WebTest):
    def test_a_run_nested_in_a_run(self):
        nested = nest_a_run(self.page)
        self.assertIsInstance(nested, int, nested)


class StormOfStarts(WebTest):
    def test_starts_faster_than_runs_end_nest_as_deep_as_the_program_allows(self):
        """Each Start nests a run in the wait of the one before, up to the program's 256; at
        every wait the page keeps all of their stacks while the browser has control."""
        p = self.page
        p.wait_until_started_ticking()
        p.click("Start", times=300)
        time.sleep(6)  # the innermost runs go on waiting for their ticks
        self.assertEqual(p.status(), "", p.browser.console)
        # The error box, opened in the innermost wait, with its own event loop on top.
        p.type_into("EditX2", "-1")
        p.click("Setting")
        wait_for(p.error_icon_shows, 10, "the error box")
        p.browser.key("Return")
        wait_for(lambda: not p.error_icon_shows(), 10, "the box to close")
        self.assertEqual(p.status(), "", p.browser.console)


class Described(WebTest):
    def test_the_drawing_described_in_the_pages_live_region(self):
        """Qt shows screen readers one unnamed canvas; the page's live region, as chromium's
        accessibility tree has it, says what the drawing shows, as the Linux program does."""
        p = self.page
        b = p.browser
        b.call("Accessibility.enable")

        def live_text():
            nodes = {n["nodeId"]: n for n in b.call("Accessibility.getFullAXTree")["nodes"]}
            live = [n for n in nodes.values()
                    if {"name": "live", "value": {"type": "token", "value": "polite"}} in n.get("properties", [])]
            self.assertEqual(len(live), 1, "one live region")
            return "".join(nodes[c]["name"]["value"] for c in live[0].get("childIds", []) if c in nodes)

        self.assertEqual(live_text(), DESCRIBED["none"])
        p.click("Setting")
        wait_for(lambda: live_text() == DESCRIBED["setting"], 10, "the description after Setting")
        p.wait_until_started_ticking()
        p.click("Start")
        wait_for(lambda: live_text() == DESCRIBED["run"], 30, "the description after a run")


class ErrorBox(WebTest):
    def test_a_radius_of_0_then_ok_and_the_page_goes_on(self):
        p = self.page
        self.assertFalse(p.error_icon_shows(), "a red mark before the box")
        p.type_into("EditR", "0")
        p.click("Start")
        wait_for(p.error_icon_shows, 10, "the error box")
        p.browser.key("Return")
        wait_for(lambda: not p.error_icon_shows(), 10, "the box to close")
        p.type_into("EditR", "1")
        p.click("Setting")
        self.wait_for_picture(expected_picture("setting", STARTING_FIELDS), 10)


class PanelFont(WebTest):
    """The panel's captions in Liberation Sans, as the Linux program draws them: "Circle
    Radius" as wide as that font's glyphs at 15 pixels lay it out (fontTools reads their
    metrics from the font file), clear of the "x" beside it."""

    FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
    CAPTION, CAPTION_LEFT, X_LEFT, TOP, HEIGHT = "Circle Radius", 105, 202, 46, 20

    def expected_ink(self):
        """From the first glyph's left edge of ink to the last one's right edge, in pixels: the
        advances unrounded and each rounded to a whole pixel, as hinting may make them."""
        font = TTFont(self.FONT)
        scale = 15 / font["head"].unitsPerEm
        glyphs = [font.getBestCmap()[ord(c)] for c in self.CAPTION]
        advances = [font["hmtx"][g][0] * scale for g in glyphs[:-1]]
        edges = (font["glyf"][glyphs[-1]].xMax - font["glyf"][glyphs[0]].xMin) * scale
        return sum(round(a) for a in advances) + edges, sum(advances) + edges

    def test_circle_radius_is_drawn_in_liberation_sans_clear_of_the_x(self):
        left = PANEL_CLIENT[0] + self.CAPTION_LEFT - 5
        width, height, pixels = crop(self.page.browser.screenshot(), left, PANEL_CLIENT[1] + self.TOP,
                                     self.X_LEFT + 15 - self.CAPTION_LEFT, self.HEIGHT)
        ink = [x for x in range(width)
               if any(min(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) < 160 for y in range(height))]
        split = self.X_LEFT - self.CAPTION_LEFT + 5 - 2
        caption, x = [c for c in ink if c < split], [c for c in ink if c >= split]
        self.assertTrue(caption and x, f"ink columns {ink}")
        low, high = self.expected_ink()
        self.assertGreaterEqual(caption[-1] - caption[0] + 1, int(low) - 1, f"ink columns {ink}")
        self.assertLessEqual(caption[-1] - caption[0] + 1, int(high) + 2, f"ink columns {ink}")
        self.assertGreater(x[0] - caption[-1], 3, "the caption runs into the x")


for _checks in WebTest.__subclasses__():
    for _form in FORMS:
        _name = f"{_checks.__name__}_{_form.replace(' ', '_')}"
        globals()[_name] = type(_name, (_checks, unittest.TestCase), {"form": _form})

if __name__ == "__main__":
    unittest.main()
