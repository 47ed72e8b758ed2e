# SPDX-License-Identifier: MIT
"""The README's set-up, as a newcomer meets it: `make run` on a fresh copy of the project,
as a plain user.

Environment: SOURCE_DIR (the project).
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from desktop import Desktop, Program, wait_for

SOURCE_DIR = os.environ["SOURCE_DIR"]
NOBODY = 65534


def copy_project(into):
    """The files a clone would have: those git tracks, and new ones it does not ignore."""
    listed = subprocess.run(["git", "-C", SOURCE_DIR, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            check=True, capture_output=True).stdout.split(b"\0")
    for name in filter(None, (n.decode() for n in listed)):
        source = os.path.join(SOURCE_DIR, name)
        if os.path.isfile(source):
            os.makedirs(os.path.dirname(os.path.join(into, name)), exist_ok=True)
            shutil.copy2(source, os.path.join(into, name))


def as_plain_user(command):
    """The command as the unprivileged user `nobody` when the tests run as root."""
    if os.geteuid() != 0:
        return command
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]


def chown_tree(top):
    if os.geteuid() == 0:
        for folder, _, files in os.walk(top):
            os.chown(folder, NOBODY, NOBODY)
            for name in files:
                os.chown(os.path.join(folder, name), NOBODY, NOBODY)


class MakeRun(unittest.TestCase):
    def setUp(self):
        self.desktop = Desktop()
        self.home = tempfile.TemporaryDirectory()
        self.project = os.path.join(self.home.name, "vindrel")
        runtime = os.path.join(self.home.name, "runtime")
        os.mkdir(runtime, 0o700)
        copy_project(self.project)
        chown_tree(self.home.name)
        # What the user's shell would have; nothing of the make that runs this test.
        self.env = {key: value for key, value in self.desktop.env.items()
                    if key not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "CI")}
        self.env.update(HOME=self.home.name, XDG_RUNTIME_DIR=runtime)

    def tearDown(self):
        self.desktop.close()
        self.home.cleanup()

    def make_run(self, seconds):
        program = Program(self.desktop, as_plain_user(["make", "-C", self.project, "run"]), self.env, seconds)
        self.addCleanup(program.end)
        return program

    def close_and_expect_status_zero(self, program):
        program.close_window(program.draw)
        self.assertEqual(program.wait_for_exit(30), 0, program.output())

    def test_builds_only_the_program_starts_it_and_starts_it_again_without_building(self):
        first = self.make_run(900)
        build = os.path.join(self.project, "build")
        with open(os.path.join(build, "vindrel-location")) as location:
            binary = location.read().strip()
        self.assertTrue(binary.startswith(build), binary)
        for not_needed in ("tests/tst_arithmetic", "tests/program_driver", "bench/vindrel_bench"):
            self.assertFalse(os.path.exists(os.path.join(build, not_needed)), not_needed)
        self.close_and_expect_status_zero(first)

        built = os.stat(binary).st_mtime_ns
        second = self.make_run(60)
        self.close_and_expect_status_zero(second)
        self.assertEqual(os.stat(binary).st_mtime_ns, built)
        self.assertNotIn("Building CXX", second.output())
        self.assertNotIn("Configuring", second.output())


if __name__ == "__main__":
    unittest.main(verbosity=2)
