# SPDX-License-Identifier: MIT
"""The program on a Wayland session: through XWayland where it is there, as X windows that
ask for their places; on Wayland itself where the user chose it or no X server is reachable.

Environment: VINDREL (the program).
"""

import os
import re
import subprocess
import tempfile
import unittest

from desktop import DRAW_TITLE, PANEL_TITLE, Program, WestonDesktop, wait_for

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
                              ("no X server", {"DISPLAY": None}),
                              ("an X screen that no server has", {"DISPLAY": self.desktop.env["DISPLAY"] + ".-1"})):
            with self.subTest(name):
                env = dict(self.desktop.env, WAYLAND_DEBUG="client", **changes)
                env = {key: value for key, value in env.items() if value is not None}
                # A file, not a pipe: the protocol log must never hold the program up.
                with tempfile.TemporaryFile() as log:
                    process = subprocess.Popen([VINDREL], env=env, stdout=subprocess.DEVNULL, stderr=log)
                    try:
                        wait_for(lambda: shown_on_wayland(written(log)) >= {DRAW_TITLE, PANEL_TITLE}, 10,
                                 "both windows shown on Wayland")
                        self.assertIsNone(process.poll(), written(log)[-2000:])
                        self.assertEqual(self.x_windows_titled(DRAW_TITLE) + self.x_windows_titled(PANEL_TITLE), [])
                    finally:
                        process.kill()
                        process.wait(10)
                    self.assertNotIn("could not connect to display", written(log))


def written(log):
    """All that has been written to a file so far, without moving its offset, which the
    program writing to it shares."""
    return os.pread(log.fileno(), os.fstat(log.fileno()).st_size, 0).decode(errors="replace")


def shown_on_wayland(protocol_log):
    """The titles of the top-level windows whose surfaces have been given a picture, read from
    the requests in a client's WAYLAND_DEBUG log. An object is `interface@id` there up to
    libwayland 1.22 (Debian 12), `interface#id` from 1.23 (Debian 13)."""
    surface_of_role, role_of_toplevel, title, pictured = {}, {}, {}, set()
    for line in protocol_log.splitlines():
        if match := re.search(r"-> xdg_wm_base[@#]\d+\.get_xdg_surface\(new id xdg_surface[@#](\d+), wl_surface[@#](\d+)\)", line):
            surface_of_role[match[1]] = match[2]
        elif match := re.search(r"-> xdg_surface[@#](\d+)\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)", line):
            role_of_toplevel[match[2]] = match[1]
        elif match := re.search(r'-> xdg_toplevel[@#](\d+)\.set_title\("(.*)"\)', line):
            title[match[1]] = match[2]
        elif match := re.search(r"-> wl_surface[@#](\d+)\.attach\(wl_buffer[@#]", line):
            pictured.add(match[1])
    return {title[toplevel] for toplevel, role in role_of_toplevel.items()
            if toplevel in title and surface_of_role.get(role) in pictured}


if __name__ == "__main__":
    unittest.main(verbosity=2)
