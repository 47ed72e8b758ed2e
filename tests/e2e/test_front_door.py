# SPDX-License-Identifier: MIT
"""The README's set-up, as a newcomer meets it: `make run` on a fresh copy of the project,
as a plain user, in a folder whose name has a space, and the settings it configures with.

Environment: SOURCE_DIR (the project).
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from desktop import Desktop, Program
from plain_user import as_plain_user, give_to_plain_user

SOURCE_DIR = os.environ["SOURCE_DIR"]


def copy_project(into):
    """The files a clone would have: those git tracks, and new ones it does not ignore."""
    listed = subprocess.run(["git", "-C", SOURCE_DIR, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            check=True, capture_output=True).stdout.split(b"\0")
    for name in filter(None, (n.decode() for n in listed)):
        source = os.path.join(SOURCE_DIR, name)
        if os.path.isfile(source):
            os.makedirs(os.path.dirname(os.path.join(into, name)), exist_ok=True)
            shutil.copy2(source, os.path.join(into, name))


class MakeRun(unittest.TestCase):
    """In a folder whose name has a space, with a build folder named likewise: a configure that
    fails, then the run that recovers from it, then a run that builds nothing."""

    BUILD_DIR = "b d"

    def setUp(self):
        self.desktop = Desktop()
        self.home = tempfile.TemporaryDirectory()
        self.project = os.path.join(self.home.name, "a folder", "vindrel")
        runtime = os.path.join(self.home.name, "runtime")
        os.mkdir(runtime, 0o700)
        copy_project(self.project)
        give_to_plain_user(self.home.name)
        # What the user's shell would have; nothing of the make that runs this test.
        self.env = {key: value for key, value in self.desktop.env.items()
                    if key not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "CI", "CXX")}
        self.env.update(HOME=self.home.name, XDG_RUNTIME_DIR=runtime)

    def tearDown(self):
        self.desktop.close()
        self.home.cleanup()

    def make_run(self, seconds):
        command = ["make", "-C", self.project, "run", f"BUILD_DIR={self.BUILD_DIR}"]
        program = Program(self.desktop, as_plain_user(command), self.env, seconds)
        self.addCleanup(program.end)
        return program

    def close_and_expect_status_zero(self, program):
        program.close_window(program.draw)
        self.assertEqual(program.wait_for_exit(30), 0, program.output())

    def test_recovers_from_a_failed_configure_builds_only_the_program_and_then_nothing(self):
        failed = subprocess.run(as_plain_user(["make", "-C", self.project, "run", f"BUILD_DIR={self.BUILD_DIR}"]),
                                env=dict(self.env, CXX="/nonexistent/g++"), capture_output=True, text=True,
                                timeout=300, stdin=subprocess.DEVNULL)
        self.assertNotEqual(failed.returncode, 0)
        self.assertIn("/nonexistent/g++", failed.stdout + failed.stderr)

        first = self.make_run(900)
        build = os.path.join(self.project, self.BUILD_DIR)
        with open(os.path.join(build, "vindrel-location")) as location:
            binary = location.read().strip()
        self.assertTrue(binary.startswith(build + "/"), binary)
        for not_needed in ("tests/tst_arithmetic", "tests/program_driver", "bench/vindrel_bench"):
            self.assertFalse(os.path.exists(os.path.join(build, not_needed)), not_needed)
        self.close_and_expect_status_zero(first)

        built = os.stat(binary).st_mtime_ns
        second = self.make_run(60)
        self.close_and_expect_status_zero(second)
        self.assertEqual(os.stat(binary).st_mtime_ns, built)
        self.assertNotIn("Building CXX", second.output())
        self.assertNotIn("Configuring", second.output())


class SettingsGivenLater(unittest.TestCase):
    """Which settings each `make` configures with, read from a stand-in for cmake: a setting
    given later is honoured, a failed configure is done again, and nothing else configures."""

    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)
        self.project = os.path.join(self.home.name, "a folder", "vindrel")
        copy_project(self.project)
        tools = os.path.join(self.home.name, "tools")
        os.mkdir(tools)
        self.calls = os.path.join(self.home.name, "calls")
        # Records each configure; fails it when CXX names no file, as cmake does; and points
        # `make run` at a program that only says it ran.
        with open(os.path.join(tools, "cmake"), "w") as cmake:
            cmake.write(f"""#!/bin/bash
if [ "$1" = --build ]; then exit 0; fi
printf '%s|' "$@" >> '{self.calls}'; echo "CXX=$CXX" >> '{self.calls}'
if [ -n "$CXX" ] && [ ! -e "$CXX" ]; then echo "no compiler $CXX" >&2; exit 1; fi
while [ "$1" != -B ]; do shift; done
mkdir -p "$2" && printf '%s\n' /bin/true > "$2/vindrel-location"
""")
        os.chmod(os.path.join(tools, "cmake"), 0o755)
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "CI", "CXX")}
        self.env["PATH"] = tools + os.pathsep + os.environ["PATH"]

    def configures(self, *settings, **variables):
        """The configures that one `make run` did, each as its arguments and CXX."""
        before = self.read_calls()
        result = subprocess.run(["make", "-C", self.project, "run", "BUILD_DIR=b d", *settings],
                                env=dict(self.env, **variables), capture_output=True, text=True, timeout=120)
        return result.returncode, self.read_calls()[len(before):]

    def read_calls(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as calls:
            return calls.read().splitlines()

    def test_each_make_run_configures_exactly_when_it_must(self):
        fresh = "--fresh|-S|.|-B|b d|"
        steps = (  # (what changes, make's arguments, environment, status, configures)
            ("a failed configure", [], {"CXX": "/nonexistent/g++"}, 2,
             [fresh + "-DVINDREL_WERROR=OFF|-DCMAKE_BUILD_TYPE=RelWithDebInfo|CXX=/nonexistent/g++"]),
            ("the cause mended", [], {}, 0, [fresh + "-DVINDREL_WERROR=OFF|-DCMAKE_BUILD_TYPE=RelWithDebInfo|CXX="]),
            ("nothing", [], {}, 0, []),
            ("warnings as errors", [], {"CI": "true"}, 0,
             [fresh + "-DVINDREL_WERROR=ON|-DCMAKE_BUILD_TYPE=RelWithDebInfo|CXX="]),
            ("a build type", ["BUILD_TYPE=Debug"], {"CI": "true"}, 0,
             [fresh + "-DVINDREL_WERROR=ON|-DCMAKE_BUILD_TYPE=Debug|CXX="]),
            ("nothing again", ["BUILD_TYPE=Debug"], {"CI": "true"}, 0, []),
        )
        for change, settings, variables, status, configures in steps:
            with self.subTest(change=change):
                self.assertEqual(self.configures(*settings, **variables), (status, configures))


if __name__ == "__main__":
    unittest.main(verbosity=2)
