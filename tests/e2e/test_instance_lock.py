#!/usr/bin/env python3
"""Single-instance lock, end to end: a start that cannot make its lock says why on stderr and exits 1 before it
adds a tray icon or writes a list; without XDG_RUNTIME_DIR the lock lies in a private folder of its own, which
keeps a second start out; a clean-up that removes the lock file lets no second start in either.

Run: python3 tests/e2e/test_instance_lock.py /path/to/vellumax
"""

import os
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402


class InstanceLockTest(harness.TestCase):
    def test_no_lock_no_start(self):
        cases = [
            ("runtime folder where no file can be made", {"XDG_RUNTIME_DIR": "/proc/self"}, None),
            ("fallback folder writable by all", {"XDG_RUNTIME_DIR": None}, 0o1777),
        ]
        for label, changes, fallback_mode in cases:
            with self.subTest(label):
                home = harness.Home("nolock")
                tmp = os.path.join(home.path, "tmp")
                os.makedirs(tmp)
                changes = dict(changes, TMPDIR=tmp)
                if fallback_mode is not None:
                    folder = os.path.join(tmp, f"vellumax-{os.geteuid()}")
                    os.mkdir(folder)
                    os.chmod(folder, fallback_mode)
                # Twice: neither start may run without the lock.
                for attempt in (1, 2):
                    prog = self.start(home, changes)
                    status = prog.wait_exit(15)
                    message = prog.stderr()
                    log(f"{label}, start {attempt}: status {status}, stderr {message.strip()!r}")
                    self.assertEqual(status, 1)
                    self.assertIn("the single-instance lock cannot be made", message)
                self.assertEqual(self.x.tray_icons(), [], "a start without the lock added a tray icon")
                self.assertFalse(os.path.exists(home.user_data), "a start without the lock made the data folder")

    def test_without_a_runtime_folder_the_private_fallback_keeps_one_instance(self):
        home = harness.Home("fallback")
        tmp = os.path.join(home.path, "tmp")
        os.makedirs(tmp)
        changes = {"XDG_RUNTIME_DIR": None, "TMPDIR": tmp}
        first = self.start(home, changes)
        first.wait_tray_icon()
        folder = os.path.join(tmp, f"vellumax-{os.geteuid()}")
        self.assertEqual(stat.S_IMODE(os.lstat(folder).st_mode), 0o700)
        second = self.start(home, changes)
        box = wait_until(lambda: (self.x.visible_named("^Vellumax already running$") or [None])[0], 15,
                         'the message box "Vellumax already running"')
        self.x.key(box, "Return")
        self.assertEqual(second.wait_exit(10), 0)
        self.assertTrue(first.running())
        self.assertEqual(first.terminate(), 0)

    def test_a_removed_lock_file_lets_no_second_start_in(self):
        home = harness.Home("removed")
        first = self.start(home, {})
        first.wait_tray_icon()
        os.remove(os.path.join(home.runtime, "vellumax.lock"))
        second = self.start(home, {})
        box = wait_until(lambda: (self.x.visible_named("^Vellumax already running$") or [None])[0], 15,
                         'the message box "Vellumax already running"')
        self.assertEqual(len(self.x.tray_icons()), 1, "the refused start added a tray icon")
        self.x.key(box, "Return")
        self.assertEqual(second.wait_exit(10), 0)
        self.assertTrue(first.running())
        self.assertEqual(first.terminate(), 0)
        # With the first one gone the next start runs.
        third = self.start(home, {})
        third.wait_tray_icon()
        self.assertEqual(third.terminate(), 0)


if __name__ == "__main__":
    harness.main(InstanceLockTest)
