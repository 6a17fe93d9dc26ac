#!/usr/bin/env python3
"""Quiet when idle, quick on a copy: hidden and idle the program does not wake by itself, a copy after a long
quiet spell is saved at once, and an owner that changes the clipboard 1000 times a second does not make it spin.
Prints the figures it sees.

Run: python3 tests/e2e/test_idle.py /path/to/vellumax
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

IDLE_S = 20.0


def voluntary_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                total += next(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches:"))
        except (OSError, StopIteration):
            pass
    return total


class IdleTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.prog = self.start()
        self.prog.wait_started()

    def copy_and_time(self, text):
        t0 = time.monotonic()
        self.x.copy(text)
        wait_until(lambda: (lambda e: isinstance(e, list) and e[:1] == [text])(harness.read_list(self.home.clip_file)),
                   10, f"{text!r} to be saved as Clip entry 0", interval=0.002)
        return (time.monotonic() - t0) * 1000

    def test_hidden_and_idle_it_sleeps_and_a_copy_after_it_is_saved_at_once(self):
        time.sleep(2.0)  # the start's own work is over
        v0 = voluntary_switches(self.prog.pid)
        time.sleep(IDLE_S)
        woke = voluntary_switches(self.prog.pid) - v0
        log(f"hidden and idle {IDLE_S:.0f} s: {woke} voluntary context switches of all threads")
        self.assertEqual(self.x.main_windows(), [], "the window stays hidden")
        # The poll and the clock used to wake 8 times a second (160 in this spell).
        self.assertLess(woke, 20, "no periodic wakeups while hidden and idle")
        took = self.copy_and_time("copied after a long quiet spell")
        log(f"copy after {IDLE_S:.0f} s idle -> saved: {took:.0f} ms")
        self.assertLess(took, 800, "recorded and saved within a few hundred ms")
        time.sleep(1.0)  # the flash of the first is still under way
        took = self.copy_and_time("copied a moment later")
        log(f"the next copy, 1 s later -> saved: {took:.0f} ms")

    def test_a_storm_of_clipboard_changes_keeps_the_cpu_bounded(self):
        storm = harness.spawn([harness.clipowner(), "storm", "storm text", "1000"], env=self.x.env(),
                              stdout=subprocess.DEVNULL)
        time.sleep(1.0)
        c0, t0 = self.prog.cpu_ns(), time.monotonic()
        time.sleep(8.0)
        c1, t1 = self.prog.cpu_ns(), time.monotonic()
        share = 100 * (c1 - c0) / 1e9 / (t1 - t0)
        log(f"storm of 1000 clipboard changes a second: {share:.2f} % of a core")
        self.assertTrue(self.prog.running())
        self.assertLess(share, 25.0, "the program must not spin on a storm of changes")
        harness.end_process(storm)
        time.sleep(0.5)
        took = self.copy_and_time("copied after the storm")
        log(f"copy after the storm -> saved: {took:.0f} ms")


if __name__ == "__main__":
    harness.main(IdleTest)
