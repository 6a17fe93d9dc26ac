#!/usr/bin/env python3
"""Wakeups and copy latency of the built program under a private Xvfb; prints figures, asserts nothing.

  1. hidden and idle for IDLE seconds (default 60): the voluntary context switches of all the program's
     threads (/proc/<pid>/task/*/status) and its CPU time;
  2. COPIES copies (default 50) with xclip: copy -> entry 0 saved in ClipData.vlm, median and p95;
     the resident memory after the start and after the copies;
  3. a storm of 1000 clipboard changes a second for 10 s: the CPU share and the number of clipboard reads.

Run: python3 bench/idle_and_copy.py build/vellumax [IDLE] [COPIES]
     (VELLUMAX_COPYQ=1 also measures `copyq` in the same run when it is installed.)
"""

import os
import shutil
import statistics
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

IDLE_S = float(sys.argv.pop(2)) if len(sys.argv) > 2 else 60.0
COPIES = int(sys.argv.pop(2)) if len(sys.argv) > 2 else 50


def voluntary_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError):
            pass
    return total


def per_thread(pid):
    """{thread id: (name, CPU ns, voluntary switches)}"""
    threads = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            base = f"/proc/{pid}/task/{task}"
            with open(f"{base}/comm") as f:
                name = f.read().strip()
            with open(f"{base}/schedstat") as f:
                ns = int(f.read().split()[0])
            with open(f"{base}/status") as f:
                vol = next(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches:"))
            threads[task] = (name, ns, vol)
        except (OSError, ValueError, StopIteration):
            pass
    return threads


def thread_split(before, after, seconds):
    parts = []
    for task, (name, ns, vol) in sorted(after.items()):
        if task in before and (ns - before[task][1] > 0 or vol - before[task][2] > 0):
            parts.append(f"{name}[{task}] {100 * (ns - before[task][1]) / 1e9 / seconds:.2f} % / "
                         f"{vol - before[task][2]} switches")
    return ", ".join(parts)


def idle_figures(pid, seconds):
    v0, c0, t0 = voluntary_switches(pid), cpu_ns(pid), time.monotonic()
    time.sleep(seconds)
    v1, c1, t1 = voluntary_switches(pid), cpu_ns(pid), time.monotonic()
    return v1 - v0, (c1 - c0) / 1e6, 100 * (c1 - c0) / 1e9 / (t1 - t0)


def clipowner():
    try:
        return harness.clipowner()
    except unittest.SkipTest:
        return None


class Measure(unittest.TestCase):
    def test_print_figures(self):
        x = harness.display()
        home = harness.Home()
        prog = harness.start_program(home)
        prog.wait_started()
        time.sleep(3.0)  # the start's own work is over
        log(f"FIGURE RSS after the start {prog.rss_kib() / 1024:.1f} MiB (a bare Qt 6 tray program ~26 MB)")
        switches, cpu_ms, share = idle_figures(prog.pid, IDLE_S)
        log(f"FIGURE hidden and idle {IDLE_S:.0f} s: {switches} voluntary context switches (all threads), "
            f"CPU {cpu_ms:.2f} ms ({share:.4f} % of a core)")

        took = []
        owners = []
        for i in range(COPIES):
            text = f"bench copy {i} {time.time()}"
            t0 = time.monotonic()
            owners.append(x.copy(text))

            def saved():
                entries = harness.read_list(home.clip_file)
                return isinstance(entries, list) and entries and entries[0] == text
            wait_until(saved, 10, f"copy {i} to be saved", interval=0.001)
            took.append((time.monotonic() - t0) * 1000)
            if len(owners) > 2:
                harness.end_process(owners.pop(0))
            time.sleep(0.3 + 0.037 * (i % 7))  # quiet between copies, spread over any poll phase
        took.sort()
        p95 = took[min(len(took) - 1, int(round(0.95 * len(took))) - 1)]
        log(f"FIGURE copy (xclip) -> saved in ClipData.vlm over {len(took)} copies: median "
            f"{statistics.median(took):.1f} ms, p95 {p95:.1f} ms, min {took[0]:.1f}, max {took[-1]:.1f} "
            f"(includes starting xclip)")
        log(f"FIGURE RSS after {len(took)} copies {prog.rss_kib() / 1024:.1f} MiB")
        for o in owners:
            harness.end_process(o)

        storm = clipowner()
        if storm:
            reads0 = voluntary_switches(prog.pid)
            threads0 = per_thread(prog.pid)
            c0, t0 = cpu_ns(prog.pid), time.monotonic()
            owner = harness.spawn([storm, "storm", "storm text", "1000"], env=x.env(), stdout=subprocess.DEVNULL)
            time.sleep(10.0)
            c1, t1 = cpu_ns(prog.pid), time.monotonic()
            switches = voluntary_switches(prog.pid) - reads0
            split = thread_split(threads0, per_thread(prog.pid), t1 - t0)
            harness.end_process(owner)
            log(f"FIGURE storm of 1000 changes/s for {t1 - t0:.0f} s: CPU {100 * (c1 - c0) / 1e9 / (t1 - t0):.2f} % "
                f"of a core, {switches} voluntary context switches ({split})")
        prog.stop()

        if os.environ.get("VELLUMAX_COPYQ") and shutil.which("copyq"):
            env = dict(home.env(x.name))
            cq = harness.spawn(["copyq"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(5.0)
            switches, cpu_ms, share = idle_figures(cq.pid, IDLE_S)
            log(f"FIGURE copyq hidden and idle {IDLE_S:.0f} s: {switches} voluntary context switches, "
                f"CPU {cpu_ms:.2f} ms ({share:.4f} % of a core)")
            harness.end_process(cq)


if __name__ == "__main__":
    harness.main(Measure)
