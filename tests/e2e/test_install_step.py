# SPDX-License-Identifier: MIT
"""The install step, scripts/install-deps.sh, on the machines it meets: Debian with every
package there or some missing, as root, through sudo or with neither; another distribution
without Debian's tools; and a PATH so broken that it holds no tools at all.

Debian's tools are fakes in a folder that is the script's whole PATH, so nothing is
installed; the fake apt-get writes down how it was called.

Environment: SOURCE_DIR (the project).
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from plain_user import as_plain_user

SOURCE_DIR = os.environ["SOURCE_DIR"]
AS_ROOT = os.geteuid() == 0

NOT_INSTALLED = "exit 1"  # what dpkg-query says of a package it does not know
SUDO_REFUSES = 'echo "sudo: a password is required" >&2; exit 1'
SUDO_ACCEPTS = 'exec "$@"'
INSTALL = "-o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends cmake g++ make qt6-base-dev"
PROGRAM = ["cmake", "g++", "make", "qt6-base-dev", "libxcb1-dev", "fonts-liberation2"]


class InstallStep(unittest.TestCase):
    def setUp(self):
        top = tempfile.TemporaryDirectory()
        self.addCleanup(top.cleanup)
        os.chmod(top.name, 0o755)  # the plain user reads the fakes and writes the log
        self.top = top.name
        # The plain user runs a copy: the project may lie in a folder that only its owner can
        # enter, as a clone in root's home does.
        self.script = os.path.join(self.top, "install-deps.sh")
        shutil.copy(os.path.join(SOURCE_DIR, "scripts/install-deps.sh"), self.script)
        os.chmod(self.script, 0o755)
        self.empty = self.folder()
        self.other_distribution = self.folder()
        for name in os.listdir("/usr/bin"):  # the usual tools, less Debian's package tools
            if not name.startswith(("dpkg", "apt")):
                os.symlink(os.path.join("/usr/bin", name), os.path.join(self.other_distribution, name))

    def folder(self):
        folder = tempfile.mkdtemp(dir=self.top)
        os.chmod(folder, 0o755)
        return folder

    def debian(self, dpkg_query, sudo=None):
        """A new folder of fake Debian tools, to be the whole PATH: no grep, no id."""
        self.fake = self.folder()
        self.log = os.path.join(self.top, os.path.basename(self.fake) + ".log")
        open(self.log, "w").close()
        os.chmod(self.log, 0o666)
        tools = {
            "dpkg-query": dpkg_query,
            "apt-get": f'echo "DEBIAN_FRONTEND=${{DEBIAN_FRONTEND:-}} $*" >> {self.log}',
        }
        if sudo:
            tools["sudo"] = sudo
            # A real sudo finds env on its own secure path.
            os.symlink(shutil.which("env"), os.path.join(self.fake, "env"))
        for name, body in tools.items():
            with open(os.path.join(self.fake, name), "w") as script:
                script.write(f"#!/bin/sh\n{body}\n")
            os.chmod(os.path.join(self.fake, name), 0o755)
        return self.fake

    def run_script(self, path, *args, user=None):
        """As the test's own user, or as root or a plain user when the test runs as root."""
        command = ["/bin/bash", self.script, *args]
        if user == "root" and not AS_ROOT:
            self.skipTest("runs the script as root: needs root")
        if user == "plain":
            command = as_plain_user(command)
        return subprocess.run(command, env={"PATH": path}, capture_output=True, text=True, timeout=30,
                              stdin=subprocess.DEVNULL, start_new_session=True)

    def apt_get_calls(self):
        with open(self.log) as log:
            return log.read().splitlines()

    def test_without_debian_tools_names_what_is_needed_and_lets_the_build_go_on(self):
        # As root when the test runs as root: a broken PATH once made root's installed
        # packages look missing.
        cases = [
            ("broken PATH", self.empty, (), "Qt 6.4 or later"),
            ("other distribution", self.other_distribution, (), "Qt 6.4 or later"),
            ("other distribution, fuzz", self.other_distribution, ("fuzz",), "clang with libFuzzer"),
        ]
        for name, path, args, need in cases:
            with self.subTest(name):
                result = self.run_script(path, *args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn(f"dpkg-query and apt-get not found on PATH={path}", result.stderr)
                self.assertIn(need, result.stderr)
                self.assertIn("The build goes on", result.stderr)
                self.assertNotIn("missing", result.stderr)
                self.assertNotIn("Run this as root", result.stderr)
        program = ("C++20 compiler", "CMake 3.25 or later", "Widgets, and of xcb", "Liberation Sans")
        test_only = ("DejaVu Sans", "Python 3", "Xvfb", "XWayland", "mutter", "lintian")
        for group, named, not_named in ((), program, ("rsvg-convert", *test_only)), \
                                       (("test",), (*program, "rsvg-convert", *test_only), ()):
            with self.subTest(group=group):
                said = self.run_script(self.empty, *group).stderr
                for need in named:
                    self.assertIn(need, said)
                for need in not_named:
                    self.assertNotIn(need, said)

    def test_arm64_without_debian_tools_stops_in_one_line(self):
        result = self.run_script(self.other_distribution, "arm64")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        self.assertIn("dpkg-query and apt-get not found", result.stderr)
        self.assertIn("Debian only", result.stderr)

    def test_with_every_package_installed_says_nothing(self):
        for status in ("install ok installed", "hold ok installed"):
            with self.subTest(status):
                result = self.run_script(self.debian(f"printf '{status}'"))
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
                self.assertEqual(self.apt_get_calls(), [])

    def test_installs_what_is_missing_as_root_or_through_sudo(self):
        for user, sudo in (("root", None), ("plain", SUDO_ACCEPTS)):
            with self.subTest(user):
                result = self.run_script(self.debian(NOT_INSTALLED, sudo), user=user)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("Installing: cmake g++ make qt6-base-dev", result.stdout)
                update, install = self.apt_get_calls()
                self.assertEqual(update, "DEBIAN_FRONTEND= -o DPkg::Lock::Timeout=600 update -q")
                self.assertTrue(install.startswith(f"DEBIAN_FRONTEND=noninteractive {INSTALL}"), install)

    def test_each_group_installs_what_its_targets_need(self):
        test_only = ["xvfb", "mutter", "weston", "python3", "lintian", "fonts-dejavu-core"]
        for group, expected, not_expected in (
                ("program", PROGRAM, ["librsvg2-bin", *test_only]),
                ("build", PROGRAM + ["librsvg2-bin"], test_only),
                ("test", PROGRAM + ["librsvg2-bin", *test_only], [])):
            with self.subTest(group):
                result = self.run_script(self.debian(NOT_INSTALLED, SUDO_ACCEPTS), group)
                self.assertEqual(result.returncode, 0, result.stderr)
                installing = result.stdout.splitlines()[0].split()
                self.assertEqual(installing[0], "Installing:")
                self.assertEqual(installing[1:len(PROGRAM) + 1], PROGRAM)
                for package in expected:
                    self.assertIn(package, installing)
                for package in not_expected:
                    self.assertNotIn(package, installing)
        result = self.run_script(self.debian(NOT_INSTALLED), "everything")
        self.assertEqual((result.returncode, result.stdout), (2, ""))
        self.assertIn("no group everything", result.stderr)
        self.assertEqual(self.apt_get_calls(), [])

    def test_a_plain_user_without_sudo_is_told_the_command_to_run_as_root(self):
        for name, sudo, says in (("no sudo", None, "sudo not found on PATH="),
                                 ("sudo refuses", SUDO_REFUSES, "sudo: a password is required")):
            with self.subTest(name):
                result = self.run_script(self.debian(NOT_INSTALLED, sudo), user="plain")
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(says, result.stderr)
                self.assertIn("These packages are missing: cmake g++ make qt6-base-dev", result.stderr)
                self.assertIn("Run this as root", result.stderr)
                self.assertIn("    apt-get install cmake g++ make qt6-base-dev", result.stderr)
                self.assertEqual(self.apt_get_calls(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
