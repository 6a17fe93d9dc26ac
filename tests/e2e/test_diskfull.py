#!/usr/bin/env python3
"""A full disk, end to end: the data folder lies on a tmpfs of 64 KB. The first copy of 30000 characters is
saved; the next ones cannot be. Twenty copies must open at most one message box at a time (never one per copy,
never nested), the old ClipData.vlm must stay whole, and after the box is closed the first failure shows again.

The tmpfs needs mount rights. The file runs itself again inside a user and mount namespace of its own
(`unshare -rm`), where it may mount without root and the mount vanishes with it; where no such namespace can
be had it skips (exit code 77) and says why.

Run: python3 tests/e2e/test_diskfull.py /path/to/vellumax
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

IN_NAMESPACE = "VELLUMAX_E2E_MOUNT_NAMESPACE"
TMPFS_SIZE = "64k"
TEXT_LENGTH = 30000
COPIES = 20
BOX_TITLE = "^Vellumax Message$"


def text_number(i):
    """A text of TEXT_LENGTH characters, different for every i."""
    line = f"copy {i:02d}: a long text that a full disk cannot take any more, line by line.\r\n"
    return (line * (TEXT_LENGTH // len(line) + 1))[:TEXT_LENGTH]


def _die_with_parent():
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def run_in_own_mount_namespace():
    """Runs this file again under `unshare -rm` and exits with its status; returns at once when already there."""
    if os.environ.get(IN_NAMESPACE) == "1":
        return
    unshare = shutil.which("unshare")
    if unshare is None:
        print("SKIP: the full-disk test needs unshare (util-linux) to mount a tmpfs of its own", flush=True)
        sys.exit(harness.SKIP)
    namespace = [unshare, "-rm", "--propagation", "private"]
    probe = tempfile.mkdtemp(prefix="vellumax-mount-probe-")
    try:
        r = subprocess.run(namespace + ["mount", "-t", "tmpfs", "-o", f"size={TMPFS_SIZE}", "tmpfs", probe],
                           capture_output=True, text=True, timeout=30)
    finally:
        os.rmdir(probe)
    if r.returncode != 0:
        print(f"SKIP: cannot mount a tmpfs in a user and mount namespace of our own (unshare -rm): "
              f"{(r.stderr or r.stdout).strip()}", flush=True)
        sys.exit(harness.SKIP)
    env = dict(os.environ, **{IN_NAMESPACE: "1"})
    status = subprocess.run(namespace + [sys.executable, os.path.abspath(__file__), *sys.argv[1:]], env=env,
                            preexec_fn=_die_with_parent).returncode
    sys.exit(status)


class DiskFullTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={TMPFS_SIZE},mode=0755", "tmpfs", self.home.data],
                       check=True, timeout=30)
        # After tearDown: the program writes its lists there at its end.
        self.addCleanup(subprocess.run, ["umount", "-l", self.home.data], timeout=30)
        fs = os.statvfs(self.home.data)
        log(f"data folder on a tmpfs of {fs.f_blocks * fs.f_frsize // 1024} KB")

    def boxes(self):
        return self.x.visible_named(BOX_TITLE)

    def watch_boxes(self, seconds):
        """The most boxes seen at once while watching for `seconds`."""
        most = 0
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            most = max(most, len(self.boxes()))
            time.sleep(0.05)
        return most

    def assert_old_file_whole(self, old):
        self.assertEqual(harness.read_bytes(self.home.clip_file), old, "ClipData.vlm changed on the full disk")
        self.assertEqual(sorted(os.listdir(self.home.user_data)), ["ClipData.vlm"],
                         "a failed write must leave no temporary file behind")

    def test_a_full_disk_opens_one_box_at_a_time_and_keeps_the_old_file(self):
        # A returning user: no start-up help stands beside the boxes this test counts.
        harness.write_returning_user(self.home.hkcu)
        self.prog = harness.start_program(self.home)
        self.prog.wait_started()

        first = text_number(0)
        self.x.copy(first)
        saved = wait_until(lambda: (lambda e: e if isinstance(e, list) and e and e[0] == first else None)(
            harness.read_list(self.home.clip_file)), 10, "the first long text to be saved")
        old = harness.read_bytes(self.home.clip_file)
        log(f"first copy saved: {len(saved)} entries, {len(old)} bytes")
        self.assertEqual(self.boxes(), [], "the first copy fits")

        rss_before = self.prog.rss_kib()
        most = 0
        first_box_after = None
        started = time.monotonic()
        for i in range(1, COPIES + 1):
            self.x.copy(text_number(i))
            most = max(most, self.watch_boxes(0.4))
            if first_box_after is None and self.boxes():
                first_box_after = time.monotonic() - started
        wait_until(self.boxes, 10, "the write-failure message")
        most = max(most, self.watch_boxes(1.0))
        log(f"{COPIES} copies on the full disk: at most {most} box(es) at once; the first after "
            f"{first_box_after if first_box_after is not None else float('nan'):.2f} s; RSS {rss_before} -> "
            f"{self.prog.rss_kib()} KiB")
        self.assertEqual(most, 1, "one box for the failing writes, never one per copy")
        self.assertTrue(self.prog.running())
        self.assert_old_file_whole(old)

        # Closed, the box comes back with the next failure: the text copied last is new, its write fails.
        for round_ in range(2):
            # xdotool's search can miss a window while other windows (xclip's) come and go: look again.
            box = wait_until(lambda: (self.boxes() or [None])[0], 5, "the write-failure message")
            self.x.key(box, "Return")
            wait_until(lambda: box not in self.boxes(), 10, "the box to close")
            wait_until(self.boxes, 10, "the message for the next failing write")
            self.assertEqual(self.watch_boxes(1.0), 1)
            self.assert_old_file_whole(old)
            if round_ == 0:
                self.x.copy(text_number(COPIES + 1))
        self.assertTrue(self.prog.running())


if __name__ == "__main__":
    run_in_own_mount_namespace()
    harness.main(DiskFullTest)
