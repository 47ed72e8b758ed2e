# SPDX-License-Identifier: MIT
"""The installed program: `cmake --install` and the Debian package built by CPack.

Environment: BUILD_DIR (a configured and built tree).
"""

import glob
import os
import re
import struct
import subprocess
import tempfile
import unittest

from desktop import Desktop, Program

BUILD_DIR = os.environ["BUILD_DIR"]
APP_ID = "org.vindrel.Vindrel"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
INSTALLED_FILES = {
    "bin/vindrel",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    *(f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES),
    "share/man/man1/vindrel.1.gz",
    "share/doc/vindrel/copyright",
    "share/doc/vindrel/changelog.gz",
}


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


def project_version():
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise AssertionError("no project version in the cache")


class Install(unittest.TestCase):
    def setUp(self):
        self.prefix = tempfile.TemporaryDirectory()
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", self.prefix.name],
                       check=True, capture_output=True)

    def tearDown(self):
        self.prefix.cleanup()

    def path(self, name):
        return os.path.join(self.prefix.name, name)

    def test_installs_exactly_its_files(self):
        installed = {os.path.relpath(os.path.join(folder, name), self.prefix.name)
                     for folder, _, names in os.walk(self.prefix.name) for name in names}
        self.assertEqual(installed, INSTALLED_FILES)
        self.assertTrue(os.access(self.path("bin/vindrel"), os.X_OK))

    def test_desktop_entry_and_metainfo_validate(self):
        entry = run("desktop-file-validate", self.path(f"share/applications/{APP_ID}.desktop"))
        self.assertEqual((entry.returncode, entry.stdout + entry.stderr), (0, ""))
        with open(self.path(f"share/applications/{APP_ID}.desktop")) as desktop_file:
            self.assertRegex(desktop_file.read(), r"(?m)^Keywords=.+;$")
        metainfo = run("appstreamcli", "validate", "--no-net", self.path(f"share/metainfo/{APP_ID}.metainfo.xml"))
        self.assertEqual(metainfo.returncode, 0, metainfo.stdout + metainfo.stderr)
        with open(self.path(f"share/metainfo/{APP_ID}.metainfo.xml")) as xml:
            self.assertIn(f'<release version="{project_version()}"', xml.read())

    def test_its_windows_belong_to_its_menu_entry(self):
        # Desktops tie windows to a menu entry by the class that the entry names.
        with open(self.path(f"share/applications/{APP_ID}.desktop")) as entry:
            wm_class = re.search(r"(?m)^StartupWMClass=(.+)$", entry.read())[1]
        link = self.path("wheel")
        os.symlink(self.path("bin/vindrel"), link)
        desktop = Desktop()
        self.addCleanup(desktop.close)
        for way, binary in (("as installed", self.path("bin/vindrel")), ("through a link of another name", link)):
            with self.subTest(way):
                program = Program(desktop, binary)
                try:
                    for window in (program.panel, program.draw):
                        said = desktop.x("xprop", "-id", window, "WM_CLASS").stdout
                        self.assertEqual(re.findall(r'"([^"]*)"', said)[1:], [wm_class])
                finally:
                    program.end()

    def test_icons_at_every_size(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                self.assertEqual(png_size(self.path(f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")),
                                 (size, size))

    def test_manual_page_renders_without_warnings(self):
        page = subprocess.run(["man", "--warnings", "-l", self.path("share/man/man1/vindrel.1.gz")],
                              capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
        self.assertEqual(page.returncode, 0)
        self.assertEqual(page.stderr, "")
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES"):
            self.assertRegex(page.stdout, rf"(?m)^{section}$")
        self.assertIn(project_version(), page.stdout)


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory()
        subprocess.run(["cpack", "-G", "DEB", "-B", cls.out.name, "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake")],
                       check=True, capture_output=True)
        packages = glob.glob(os.path.join(cls.out.name, "*.deb"))
        assert len(packages) == 1, packages
        cls.deb = packages[0]

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    def test_lintian_finds_no_error_and_no_warning(self):
        report = run("lintian", "--pedantic", "--fail-on", "error,warning", self.deb)
        self.assertEqual(report.returncode, 0, report.stdout)
        self.assertNotRegex(report.stdout, r"(?m)^[EW]: ")

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "vindrel")
        self.assertEqual(self.field("Version"), project_version())
        architecture = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                                      text=True).stdout.strip()
        self.assertEqual(self.field("Architecture"), architecture)
        self.assertEqual(os.path.basename(self.deb), f"vindrel_{project_version()}_{architecture}.deb")
        depends = [d.split()[0] for d in self.field("Depends").split(",")]
        # Computed from the binary, and what Qt loads at run time.
        for needed in ("libc6", "libstdc++6", "libqt6widgets6", "qt6-qpa-plugins", "fonts-liberation2"):
            self.assertIn(needed, depends)
        for name in depends:
            self.assertEqual(run("apt-cache", "show", name).returncode, 0, name)

    def test_files_and_a_stripped_binary_that_runs(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True, text=True).stdout
        files = {line.split()[-1].removeprefix("./usr/") for line in listing.splitlines() if not line.startswith("d")}
        self.assertEqual(files, INSTALLED_FILES)

        # Unpacked as dpkg would install it, it starts and shows both windows.
        root = os.path.join(self.out.name, "root")
        subprocess.run(["dpkg-deb", "-x", self.deb, root], check=True)
        binary = os.path.join(root, "usr/bin/vindrel")
        self.assertIn(", stripped", run("file", binary).stdout)
        desktop = Desktop()
        try:
            program = Program(desktop, binary)
            self.addCleanup(program.end)
            program.click("Exit")
            self.assertEqual(program.wait_for_exit(10), 0)
        finally:
            desktop.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
