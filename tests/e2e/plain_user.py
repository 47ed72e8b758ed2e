# SPDX-License-Identifier: MIT
"""The unprivileged account the tests of the set-up use when they run as root, so that what
they check is what a plain user meets."""

import os
import shutil

NOBODY = 65534
# By its full path: the command may run with a PATH that has no setpriv on it.
SETPRIV = shutil.which("setpriv")


def as_plain_user(command):
    """The command as the user `nobody` when the tests run as root; else as it is."""
    if os.geteuid() != 0:
        return command
    return [SETPRIV, f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]


def give_to_plain_user(top):
    """Hands a folder and all in it to `nobody` when the tests run as root."""
    if os.geteuid() == 0:
        for folder, _, files in os.walk(top):
            os.chown(folder, NOBODY, NOBODY)
            for name in files:
                os.chown(os.path.join(folder, name), NOBODY, NOBODY)
