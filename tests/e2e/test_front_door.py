# SPDX-License-Identifier: MIT
"""The README's set-up, as a newcomer meets it: `make run` on a fresh copy of the project,
as a plain user, in a folder whose name has a space, the settings it configures with, and a
configure on a machine that has only what the program needs.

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
        # What the user's shell would have; nothing of the make that runs this test, nor CI's
        # compiler cache.
        self.env = {key: value for key, value in self.desktop.env.items()
                    if key not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "CI", "CXX", "BUILD_DIR", "BUILD_TYPE", "JOBS")
                    and not key.startswith("CCACHE_") and not key.endswith("_COMPILER_LAUNCHER")}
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
    given later is honoured, a failed configure is done again, a part left out for want of what
    it needs is configured again by the targets that build it, and nothing else configures."""

    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)
        self.project = os.path.join(self.home.name, "a folder", "vindrel")
        copy_project(self.project)
        tools = os.path.join(self.home.name, "tools")
        os.mkdir(tools)
        self.calls = os.path.join(self.home.name, "calls")
        # Records each configure; fails it when CXX names no file, as cmake does; leaves out
        # the parts named in LEAVE_OUT; points `make run` at a program that only says it ran;
        # and leaves a benchmark that writes down how it was called. A configure or build
        # takes BUSY_SECONDS and fails when another is at work in the same folder.
        with open(os.path.join(tools, "cmake"), "w") as cmake:
            cmake.write(f"""#!/bin/bash
busy() {{
  mkdir "$1/busy" 2>/dev/null || {{ echo "another cmake is at work in $1" >&2; exit 1; }}
  sleep "${{BUSY_SECONDS:-0}}"
  rmdir "$1/busy"
}}
if [ "$1" = --build ]; then busy "$2"; exit 0; fi
printf '%s|' "$@" >> '{self.calls}'; echo "CXX=$CXX" >> '{self.calls}'
if [ -n "$CXX" ] && [ ! -e "$CXX" ]; then echo "no compiler $CXX" >&2; exit 1; fi
while [ "$1" != -B ]; do shift; done
mkdir -p "$2" && busy "$2" && printf '%s\\n' /bin/true > "$2/vindrel-location"
printf '%s' "$LEAVE_OUT" > "$2/vindrel-left-out"
mkdir -p "$2/bench" && printf '#!/bin/sh\\necho "$@" >> "{self.calls}.bench"\\n' > "$2/bench/vindrel_bench"
chmod +x "$2/bench/vindrel_bench"
""")
        os.chmod(os.path.join(tools, "cmake"), 0o755)
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "CI", "CXX", "BUILD_DIR", "BUILD_TYPE", "JOBS")}
        self.env["PATH"] = tools + os.pathsep + os.environ["PATH"]

    def configures(self, target, settings, variables):
        """The status of one `make`, and the configures it did, each as its arguments and CXX."""
        before = self.read_calls()
        result = subprocess.run(["make", "-C", self.project, target, "BUILD_DIR=b d", *settings],
                                env=dict(self.env, **variables), capture_output=True, text=True, timeout=120)
        return result.returncode, self.read_calls()[len(before):]

    def read_calls(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as calls:
            return calls.read().splitlines()

    def test_each_make_configures_exactly_when_it_must(self):
        def configure(werror, build_type, cxx=""):
            return f"--fresh|-S|.|-B|b d|-DVINDREL_WERROR={werror}|-DCMAKE_BUILD_TYPE={build_type}|CXX={cxx}"

        debug = ["BUILD_TYPE=Debug"]
        steps = (  # (what changes, target, make's arguments, environment, status, configures)
            ("a failed configure", "run", [], {"CXX": "/nonexistent/g++"}, 2,
             [configure("OFF", "RelWithDebInfo", "/nonexistent/g++")]),
            ("the cause mended", "run", [], {}, 0, [configure("OFF", "RelWithDebInfo")]),
            ("nothing", "run", [], {}, 0, []),
            ("warnings as errors", "run", [], {"CI": "true"}, 0, [configure("ON", "RelWithDebInfo")]),
            ("a build type", "run", debug, {"CI": "true"}, 0, [configure("ON", "Debug")]),
            ("nothing again", "run", debug, {"CI": "true"}, 0, []),
            ("CI=false: no warnings as errors", "run", debug, {"CI": "false"}, 0, [configure("OFF", "Debug")]),
            ("a failed configure after a good one", "run", debug, {"CXX": "/nonexistent/g++"}, 2,
             [configure("OFF", "Debug", "/nonexistent/g++")]),
            ("the good settings again", "run", debug, {}, 0, [configure("OFF", "Debug")]),
            ("a part left out", "run", [], {"LEAVE_OUT": "VINDREL_BENCH"}, 0, [configure("OFF", "RelWithDebInfo")]),
            ("left out: not wanted by make run", "run", [], {}, 0, []),
            ("left out: wanted by make build", "build", [], {}, 0, [configure("OFF", "RelWithDebInfo")]),
            ("nothing left out", "build", [], {}, 0, []),
        )
        for change, target, settings, variables, status, configures in steps:
            with self.subTest(change=change):
                self.assertEqual(self.configures(target, settings, variables), (status, configures))

    def test_a_build_folder_of_any_name_is_built_in_or_refused_in_one_line(self):
        built = ("it's $HOME & `date` {x} $$ 100% *!", "tab\there")
        # Each as the line spells it, a newline too.
        refused = {"new\nline": "$'new\\nline'", 'double "quotes"': 'double\\ \\"quotes\\"',
                   "back\\slash": "back\\\\slash", "hash#": "hash#", "semi;colon": "semi\\;colon",
                   "$(date)": "\\$\\(date\\)", "${HOME}": "\\$\\{HOME\\}"}
        for name in (*built, *refused):
            with self.subTest(name=name):
                before = self.read_calls()
                result = subprocess.run(["make", "-C", self.project, "run", f"BUILD_DIR={name}"], env=self.env,
                                        capture_output=True, text=True, timeout=120)
                if name in built:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual([call.split("|")[4] for call in self.read_calls()[len(before):]], [name])
                    self.assertTrue(os.path.isfile(os.path.join(self.project, name, "vindrel-location")))
                else:
                    said = [line for line in result.stderr.splitlines() if not line.startswith("make: *** ")]
                    self.assertEqual((result.returncode, said, self.read_calls()[len(before):]),
                                     (2, [f"The build folder {refused[name]} cannot be used: CMake builds in no path "
                                          "that holds a newline, \", \\, #, ;, $( or ${"], []))
                    self.assertFalse(os.path.lexists(os.path.join(self.project, name)))

    def test_two_makes_at_once_in_one_checkout_take_turns(self):
        makes = [subprocess.Popen(["make", "-C", self.project, "run", "BUILD_DIR=b d"],
                                  env=dict(self.env, BUSY_SECONDS="2"), stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True) for _ in range(2)]
        said = [make.communicate(timeout=120)[0] for make in makes]
        self.assertEqual([make.returncode for make in makes], [0, 0], said)
        self.assertEqual(len(self.read_calls()), 1, "configured once")
        self.assertEqual(sum("Waiting for the other build of b d to end" in output for output in said), 1, said)

    def test_the_benchmarks_run_from_a_build_folder_given_by_its_full_path(self):
        build = os.path.join(self.home.name, "full path")
        for target, arguments in (("bench", ""), ("bench-quick", "--quick")):
            with self.subTest(target):
                result = subprocess.run(["make", "-C", self.project, target, f"BUILD_DIR={build}"], env=self.env,
                                        capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(self.calls + ".bench") as calls:
                    self.assertEqual(calls.read().splitlines()[-1], arguments)


class ProgramAlone(unittest.TestCase):
    """A configure where only the compiler, CMake and Qt's Core, Gui and Widgets are found:
    the program can be built, and each part it does not need is left out with one message."""

    # Of the programs in /usr/bin and /bin, CMake finds only the compiler and make, as given.
    ONLY_COMPILER_AND_MAKE = ("-DCMAKE_IGNORE_PATH=/usr/bin;/bin", "-DCMAKE_MAKE_PROGRAM=/usr/bin/make",
                              "-DCMAKE_CXX_COMPILER=/usr/bin/c++")

    def configure(self, *settings):
        """A configure in a new folder: what it said, the parts it left out, its folder."""
        build = tempfile.TemporaryDirectory()
        self.addCleanup(build.cleanup)
        result = subprocess.run(["cmake", "-S", SOURCE_DIR, "-B", build.name, *settings], capture_output=True,
                                text=True, timeout=300, stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(build.name, "vindrel-left-out")) as left_out:
            return " ".join(result.stderr.split()), left_out.read(), build.name

    def test_what_is_missing_leaves_out_only_what_needs_it(self):
        said, left_out, build = self.configure("-DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON", *self.ONLY_COMPILER_AND_MAKE)
        for message in ("The icons at fixed sizes (for the installation and the package) are left out, "
                        "for want of rsvg-convert (Debian: librsvg2-bin).",
                        # The PATH of only the compiler and make has no fonttools either.
                        "The tests are left out, for want of Qt Test (Debian: qt6-base-dev) and fonttools "
                        "(Debian: fonttools)."):
            self.assertEqual(said.count(message), 1, said)
        self.assertEqual(left_out, "VINDREL_ICONS;BUILD_TESTING")
        targets = subprocess.run(["cmake", "--build", build, "--target", "help"], capture_output=True, text=True,
                                 timeout=60).stdout.split()
        for built in ("vindrel", "vindrel_bench"):
            self.assertIn(built, targets)
        for not_built in ("tst_arithmetic", "model_picture"):
            self.assertNotIn(not_built, targets)

        said, left_out, build = self.configure("-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON")
        self.assertIn("The tests in Python (the end-to-end suite, the install step) are left out, for want of "
                      "Python 3", said)
        self.assertEqual(left_out, "VINDREL_E2E")
        tests = subprocess.run(["ctest", "-N"], cwd=build, capture_output=True, text=True, timeout=60).stdout
        self.assertIn("tst_arithmetic", tests)
        self.assertNotIn("e2e_", tests)

    def test_a_part_turned_off_is_left_out_without_a_message(self):
        said, left_out, _ = self.configure("-DVINDREL_BENCH=OFF", "-DVINDREL_ICONS=OFF", "-DBUILD_TESTING=OFF",
                                           *self.ONLY_COMPILER_AND_MAKE)
        self.assertEqual(left_out, "")
        self.assertNotIn("left out", said)


if __name__ == "__main__":
    unittest.main(verbosity=2)
