# SPDX-License-Identifier: MIT
"""How the checks of other machines keep what they make in /var/cache/vindrel:
scripts/cached-folder.sh, as root, in a folder whose name has a space. A removal never reaches
through a mount into the rest of the machine, and a folder is made once for each recipe, under
its name only when complete.

Environment: SOURCE_DIR (the project).
"""

import os
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ["SOURCE_DIR"]
LIBRARY = os.path.join(SOURCE_DIR, "scripts/cached-folder.sh")


def call(function, *arguments):
    """A function of the library, run by bash with errors fatal, as the scripts run it."""
    return subprocess.run(["bash", "-euo", "pipefail", "-c", f'source "$0"; {function} "$@"', LIBRARY, *arguments],
                          capture_output=True, text=True, timeout=60)


def mounted_under(folder):
    """The mount points in the folder, as the mount table writes them."""
    with open("/proc/self/mountinfo") as table:
        points = [line.split()[4] for line in table]
    escaped = folder.replace("\\", "\\134").replace(" ", "\\040")
    return [p for p in points if p == escaped or p.startswith(escaped + "/")]


def unmount_all(folder):
    """Whatever a failing check left mounted, so that its clean-up cannot reach the machine."""
    for point in sorted(mounted_under(folder), reverse=True):
        subprocess.run(["umount", "-l", point.replace("\\040", " ").replace("\\134", "\\")])


@unittest.skipUnless(os.geteuid() == 0, "mounts folders: needs root")
class CachedFolder(unittest.TestCase):
    def setUp(self):
        top = tempfile.TemporaryDirectory()
        self.addCleanup(top.cleanup)
        self.top = top.name
        self.addCleanup(unmount_all, self.top)
        self.cache = os.path.join(self.top, "rr test")
        # What the rest of the machine holds: a file that no removal may reach.
        self.outside = os.path.join(self.top, "outside")
        os.mkdir(self.outside)
        self.precious = os.path.join(self.outside, "precious")
        open(self.precious, "w").close()
        self.log = os.path.join(self.top, "made")
        open(self.log, "w").close()

    def maker(self, body):
        """A maker that notes each run and runs `body` with $1 the folder to make."""
        path = os.path.join(self.top, f"maker{len(os.listdir(self.top))}")
        with open(path, "w") as maker:
            maker.write(f'#!/bin/bash\nset -e\necho run >> "{self.log}"\nmkdir -p "$1"\n{body}\n')
        os.chmod(path, 0o755)
        return path

    def runs(self):
        with open(self.log) as log:
            return len(log.read().splitlines())

    def contents(self, folder):
        with open(os.path.join(folder, "contents")) as contents:
            return contents.read()

    def test_a_removal_unmounts_first_and_never_deletes_through_a_mount(self):
        folder = os.path.join(self.cache, "made by an interrupted run")
        os.makedirs(os.path.join(folder, "dev"))
        subprocess.run(["mount", "--bind", self.outside, os.path.join(folder, "dev")], check=True)

        result = call("remove_folder", folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.exists(folder))
        self.assertEqual(mounted_under(folder), [])
        self.assertTrue(os.path.exists(self.precious))

    def test_made_once_for_each_recipe_and_only_when_complete(self):
        folder = os.path.join(self.cache, "root")
        steps = (  # (what happens, recipe, what the maker does, status, runs so far, contents)
            ("made", "one", "echo one > \"$1/contents\"", 0, 1, "one\n"),
            ("kept for the same recipe", "one", "echo again > \"$1/contents\"", 0, 1, "one\n"),
            ("a failed making keeps the folder made before", "two", "echo half > \"$1/contents\"; exit 3", 3, 2,
             "one\n"),
            ("made again for another recipe", "two", "echo two > \"$1/contents\"", 0, 3, "two\n"),
        )
        for change, recipe, body, status, runs, contents in steps:
            with self.subTest(change):
                result = call("cached_folder", folder, recipe, self.maker(body))
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(self.runs(), runs)
                self.assertEqual(self.contents(folder), contents)
        self.assertEqual(sorted(os.listdir(self.cache)), ["root", "root.lock"])

    def test_what_a_maker_mounts_is_gone_with_it(self):
        folder = os.path.join(self.cache, "root")
        leaves_a_mount = f'mkdir "$1/dev" && mount --bind "{self.outside}" "$1/dev"; exit 1'
        self.assertEqual(call("cached_folder", folder, "one", self.maker(leaves_a_mount)).returncode, 1)
        self.assertEqual(mounted_under(self.cache), [])

        result = call("cached_folder", folder, "one", self.maker('echo one > "$1/contents"'))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.contents(folder), "one\n")
        self.assertTrue(os.path.exists(self.precious))


if __name__ == "__main__":
    unittest.main(verbosity=2)
