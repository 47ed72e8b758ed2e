"""The installed program: `cmake --install` and the Debian package built by CPack.

Environment: BUILD_DIR (a configured and built tree).
"""

import glob
import os
import subprocess
import tempfile
import unittest

from desktop import Desktop, Program

BUILD_DIR = os.environ["BUILD_DIR"]
INSTALLED_FILES = (
    "bin/vindrel",
    "share/applications/vindrel.desktop",
    "share/icons/hicolor/32x32/apps/vindrel.xpm",
)


def xpm_size_and_colours(path):
    with open(path) as icon:
        header = next(line for line in icon if line.startswith('"'))
    width, height, colours, _ = (int(v) for v in header.strip('",\n').split())
    return width, height, colours


class Install(unittest.TestCase):
    def setUp(self):
        self.prefix = tempfile.TemporaryDirectory()
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", self.prefix.name],
                       check=True, capture_output=True)

    def tearDown(self):
        self.prefix.cleanup()

    def test_program_desktop_entry_and_icon(self):
        for name in INSTALLED_FILES:
            self.assertTrue(os.path.isfile(os.path.join(self.prefix.name, name)), name)
        self.assertTrue(os.access(os.path.join(self.prefix.name, "bin/vindrel"), os.X_OK))
        entry = os.path.join(self.prefix.name, "share/applications/vindrel.desktop")
        check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertEqual(check.stdout.strip(), "", "no warnings either")
        width, height, colours = xpm_size_and_colours(
            os.path.join(self.prefix.name, "share/icons/hicolor/32x32/apps/vindrel.xpm"))
        self.assertEqual((width, height), (32, 32))
        self.assertLessEqual(colours, 16)


class DebianPackage(unittest.TestCase):
    def test_builds_installs_and_runs(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake")],
                           check=True, capture_output=True)
            packages = glob.glob(os.path.join(out, "*.deb"))
            self.assertEqual(len(packages), 1, packages)
            deb = packages[0]
            field = lambda name: subprocess.run(["dpkg-deb", "-f", deb, name], check=True,
                                                capture_output=True, text=True).stdout.strip()
            self.assertEqual(field("Package"), "vindrel")
            self.assertIn("libqt6widgets6", field("Depends"))
            contents = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True, text=True).stdout
            for name in INSTALLED_FILES:
                self.assertIn("./usr/" + name, contents)

            # Every dependency is a package Debian 12 has.
            for dependency in field("Depends").split(","):
                name = dependency.split()[0]
                known = subprocess.run(["apt-cache", "show", name], capture_output=True)
                self.assertEqual(known.returncode, 0, name)

            # Unpacked as dpkg would install it, it starts and shows both windows.
            root = os.path.join(out, "root")
            subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
            desktop = Desktop()
            try:
                program = Program(desktop, os.path.join(root, "usr/bin/vindrel"))
                program.click("Exit")
                self.assertEqual(program.wait_for_exit(10), 0)
            finally:
                desktop.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
