# SPDX-License-Identifier: MIT
"""The program on a Wayland session: through XWayland where it is there, as X windows that
ask for their places; on Wayland itself where the user chose it or no X server is reachable.

Environment: VINDREL (the program).
"""

import os
import subprocess
import time
import unittest

from desktop import DRAW_TITLE, PANEL_TITLE, Program, WestonDesktop

VINDREL = os.environ["VINDREL"]


class WaylandSession(unittest.TestCase):
    def setUp(self):
        self.desktop = WestonDesktop()
        self.addCleanup(self.desktop.close)

    def x_windows_titled(self, title):
        return self.desktop.x("xdotool", "search", "--name", f"^{title}$", check=False).stdout.split()

    def test_runs_through_xwayland_with_windows_that_ask_for_their_places(self):
        program = Program(self.desktop, VINDREL)
        self.addCleanup(program.end)
        for window, place in ((program.draw, "3, 220"), (program.panel, "85, 88")):
            hints = self.desktop.x("xprop", "-id", window, "WM_NORMAL_HINTS").stdout
            self.assertIn(f"specified location: {place}", hints)

    def test_stays_on_wayland_where_chosen_or_without_x(self):
        for name, changes in (("QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}),
                              ("no X server", {"DISPLAY": None})):
            with self.subTest(name):
                env = dict(self.desktop.env, **changes)
                env = {key: value for key, value in env.items() if value is not None}
                process = subprocess.Popen([VINDREL], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                try:
                    time.sleep(3)
                    self.assertIsNone(process.poll(), process.stderr.read() if process.poll() is not None else "")
                    self.assertEqual(self.x_windows_titled(DRAW_TITLE) + self.x_windows_titled(PANEL_TITLE), [])
                finally:
                    process.kill()
                    _, errors = process.communicate(timeout=10)
                self.assertNotIn("could not connect to display", errors)


if __name__ == "__main__":
    unittest.main(verbosity=2)
