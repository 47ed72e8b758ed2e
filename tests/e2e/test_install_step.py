# SPDX-License-Identifier: MIT
"""The install step, scripts/install-deps.sh, on an account that cannot install packages.

Environment: SOURCE_DIR (the project).
"""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ["SOURCE_DIR"]


class InstallStep(unittest.TestCase):
    """Packages missing, on an account that is not root and has no sudo it may use."""

    def run_without_root(self, sudo):
        with tempfile.TemporaryDirectory() as fake:
            tools = {
                "dpkg-query": "exit 1",  # nothing is installed
                "id": "echo 1000",       # a plain user
            }
            if sudo:
                tools["sudo"] = 'echo "sudo: a password is required" >&2; exit 1'
            for name, body in tools.items():
                path = os.path.join(fake, name)
                with open(path, "w") as script:
                    script.write(f"#!/bin/sh\n{body}\n")
                os.chmod(path, 0o755)
            for name in ("grep", "env"):
                os.symlink(shutil.which(name), os.path.join(fake, name))
            return subprocess.run(["/bin/bash", os.path.join(SOURCE_DIR, "scripts/install-deps.sh")],
                                  env={"PATH": fake}, capture_output=True, text=True, timeout=30,
                                  stdin=subprocess.DEVNULL, start_new_session=True)

    def test_names_the_packages_and_the_command_to_run_as_root(self):
        for sudo in (False, True):
            with self.subTest(sudo="refuses" if sudo else "absent"):
                result = self.run_without_root(sudo)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("These packages are missing: cmake g++ make qt6-base-dev", result.stderr)
                self.assertIn("Run this as root", result.stderr)
                self.assertIn("    apt-get install cmake g++ make qt6-base-dev", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
