# SPDX-License-Identifier: MIT
"""What a screen reader gets of the program over AT-SPI, as Orca asks for it: the pieces of a
field's text, each answered at once, and the drawing's description, told when it changes.

The test runs on a session bus of its own (dbus-run-session), on which AT-SPI's bus starts when
first asked for; the program is started with its accessibility always on, as a screen reader
running would have it.

Environment: VINDREL (the program).
"""

import os
import sys

if os.environ.get("VINDREL_OWN_SESSION_BUS") != "1":
    os.environ["VINDREL_OWN_SESSION_BUS"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])

import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

from desktop import DESCRIBED, Desktop, Program, wait_for

VINDREL = os.environ["VINDREL"]

# Far longer than any answer takes, far shorter than a request that never returns: AT-SPI's
# calls give up after this, with an error, where they would wait 25 s.
ANSWER_MILLISECONDS = 3000

# What the left edge field holds and the pieces that Unicode's rules (UAX #29) cut it into,
# written out by hand, as (text, {boundary: cuts}); cuts run from 0 to the length.
MEGABYTE = "7" * (1 << 20)
TEXTS = [
    ("", {"char": [0], "word": [0], "sentence": [0], "line": [0]}),
    ("-1", {"char": [0, 1, 2], "word": [0, 1, 2], "sentence": [0, 2], "line": [0, 2]}),
    (" 1", {"char": [0, 1, 2], "word": [0, 1, 2], "sentence": [0, 2], "line": [0, 2]}),
    ("1e5", {"char": [0, 1, 2, 3], "word": [0, 3], "sentence": [0, 3], "line": [0, 3]}),
    ("e\u0301 1", {"char": [0, 2, 3, 4], "word": [0, 2, 3, 4], "sentence": [0, 4], "line": [0, 4]}),
    ("2 words. More", {"char": list(range(14)), "word": [0, 1, 2, 7, 8, 9, 13], "sentence": [0, 9, 13],
                       "line": [0, 13]}),
    (MEGABYTE, {"word": [0, len(MEGABYTE)], "sentence": [0, len(MEGABYTE)], "line": [0, len(MEGABYTE)]}),
]
BOUNDARIES = {
    "char": [Atspi.TextBoundaryType.CHAR],
    "word": [Atspi.TextBoundaryType.WORD_START, Atspi.TextBoundaryType.WORD_END],
    "sentence": [Atspi.TextBoundaryType.SENTENCE_START, Atspi.TextBoundaryType.SENTENCE_END],
    "line": [Atspi.TextBoundaryType.LINE_START, Atspi.TextBoundaryType.LINE_END],
}


def piece_at(cuts, offset, characters):
    """(start, end) of the piece at `offset`: at the end of the text, the last piece, but for
    characters; outside the text, none."""
    length = cuts[-1]
    if offset < 0 or offset > length:
        return -1, -1
    if offset == length and (characters or length == 0):
        return length, length
    holding = min(offset, length - 1)
    return next((a, b) for a, b in zip(cuts, cuts[1:]) if a <= holding < b)


def find(accessible, role, name):
    """The first accessible below `accessible` with this role and name, depth first."""
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role() == role and child.get_name() == name:
            return child
        found = find(child, role, name)
        if found:
            return found
    return None


desktop = None


def setUpModule():
    global desktop
    desktop = Desktop()
    Atspi.set_timeout(ANSWER_MILLISECONDS, -1)


def tearDownModule():
    desktop.close()


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.program = Program(desktop, VINDREL, env=dict(desktop.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.addCleanup(self.program.end)
        pid = self.program.process.pid
        self.application = wait_for(lambda: next(
            (a for a in self.applications() if a.get_process_id() == pid), None), 20, "the program on AT-SPI")

    @staticmethod
    def applications():
        root = Atspi.get_desktop(0)
        return [root.get_child_at_index(i) for i in range(root.get_child_count())]

    def control(self, role, name):
        return wait_for(lambda: find(self.application, role, name), 10, f"the {name} on AT-SPI")

    def test_every_piece_of_a_fields_text_answered_at_once(self):
        field = self.control(Atspi.Role.TEXT, "x left edge")
        editable = field.get_editable_text_iface()
        text = field.get_text_iface()
        for content, pieces in TEXTS:
            self.assertTrue(editable.set_text_contents(content))
            wait_for(lambda: text.get_character_count() == len(content), 10, "the field to take the text")
            length = len(content)
            offsets = range(-1, length + 2) if length < 100 else (0, 1, length // 2, length - 1, length, length + 1)
            for kind, cuts in pieces.items():
                for boundary in BOUNDARIES[kind]:
                    for offset in offsets:
                        asked = time.monotonic()
                        try:
                            answer = text.get_text_at_offset(offset, boundary)
                        except GLib.Error as error:
                            # A program stuck in one request answers no other: the test ends here.
                            self.fail(f"{content[:8]!r} (length {length}), {boundary.value_nick} at {offset}: no "
                                      f"answer after {time.monotonic() - asked:.1f} s: {error.message}")
                        with self.subTest(text=content[:8], length=length, boundary=boundary.value_nick,
                                          offset=offset):
                            start, end = piece_at(cuts, offset, kind == "char")
                            self.assertEqual((answer.start_offset, answer.end_offset), (start, end))
                            self.assertEqual(answer.content, content[start:end] if start >= 0 else "")

    def test_the_drawing_described_after_setting_and_after_a_run(self):
        surface = self.control(Atspi.Role.IMAGE, "Drawing surface")
        self.assertEqual(surface.get_description(), DESCRIBED["none"])
        told = []
        # The surface's own changes; the drawing window's description changes with them.
        listener = Atspi.EventListener.new(
            lambda event: told.append(event.source.get_description())
            if event.source.get_role() == Atspi.Role.IMAGE else None)
        listener.register("object:property-change:accessible-description")
        self.addCleanup(listener.deregister, "object:property-change:accessible-description")

        def heard(description):
            context = GLib.MainContext.default()
            deadline = time.monotonic() + 40
            while description not in told and time.monotonic() < deadline:
                context.iteration(False)
                time.sleep(0.01)
            return description in told

        self.program.click("Setting")
        self.assertTrue(heard(DESCRIBED["setting"]), told)
        self.assertEqual(surface.get_description(), DESCRIBED["setting"])
        self.program.click("Start")
        self.assertTrue(heard(DESCRIBED["run"]), told)
        self.assertEqual(surface.get_description(), DESCRIBED["run"])
        # Once after Setting and once at the end of the run, not at its steps.
        self.assertEqual(told, [DESCRIBED["setting"], DESCRIBED["run"]])


if __name__ == "__main__":
    unittest.main(verbosity=2)
