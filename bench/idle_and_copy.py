#!/usr/bin/env python3
"""Wakeups and copy latency of the built program under a private Xvfb; prints figures, asserts nothing.

  1. hidden and idle for IDLE seconds (default 60): the voluntary context switches of all the program's
     threads (/proc/<pid>/task/*/status) and its CPU time;
  2. COPIES copies (default 50) with xclip: copy -> entry 0 saved in ClipData.vlm, median and p95;
     the resident memory after the start and after the copies;
  3. a storm of 1000 clipboard changes a second for 10 s: the CPU share, split by thread.
When CopyQ (Debian's `copyq`) is installed, the same run measures it too, idle and in the same storm, so that the
figures stand side by side: its main process (the one with the tray icon) and all its processes (the main process
also starts a clipboard monitor and a helper process).

Run: python3 bench/idle_and_copy.py build/vellumax [IDLE] [COPIES]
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
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return 0
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError):
            pass
    return total


def children(pid):
    """The processes that pid started (directly)."""
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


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


def storm(x, storm_tool, groups, seconds=10.0):
    """Runs the storm owner for `seconds` after a second's start; returns (seconds, {name: CPU % of a core}) for
    each group of processes ({name: function giving the pids})."""
    owner = harness.spawn([storm_tool, "storm", "storm text", "1000"], env=x.env(), stdout=subprocess.DEVNULL)
    time.sleep(1.0)
    pids = {name: pids_of() for name, pids_of in groups.items()}
    c0, t0 = {name: sum(map(cpu_ns, p)) for name, p in pids.items()}, time.monotonic()
    time.sleep(seconds)
    c1, t1 = {name: sum(map(cpu_ns, p)) for name, p in pids.items()}, time.monotonic()
    harness.end_process(owner)
    return t1 - t0, {name: 100 * (c1[name] - c0[name]) / 1e9 / (t1 - t0) for name in pids}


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

        storm_tool = clipowner()
        if storm_tool:
            switches0, threads0 = voluntary_switches(prog.pid), per_thread(prog.pid)
            seconds, shares = storm(x, storm_tool, {"vellumax": lambda: [prog.pid]})
            switches = voluntary_switches(prog.pid) - switches0
            split = thread_split(threads0, per_thread(prog.pid), seconds)
            log(f"FIGURE storm of 1000 changes/s for {seconds:.0f} s: CPU {shares['vellumax']:.2f} % of a core, "
                f"{switches} voluntary context switches ({split})")
        prog.stop()

        if shutil.which("copyq"):
            cq_home = harness.Home("copyq")
            env = dict(cq_home.env(x.name))
            cq = harness.spawn(["copyq"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(5.0)
            switches, cpu_ms, share = idle_figures(cq.pid, IDLE_S)
            log(f"FIGURE copyq hidden and idle {IDLE_S:.0f} s: {switches} voluntary context switches (main process), "
                f"CPU {cpu_ms:.2f} ms ({share:.4f} % of a core)")
            if storm_tool:
                seconds, shares = storm(x, storm_tool, {"main": lambda: [cq.pid],
                                                        "all": lambda: [cq.pid] + children(cq.pid)})
                log(f"FIGURE copyq, the same storm for {seconds:.0f} s: CPU {shares['main']:.2f} % of a core (main "
                    f"process), {shares['all']:.2f} % (all its processes)")
            try:
                subprocess.run(["copyq", "exit"], env=env, capture_output=True, timeout=20)
            except subprocess.TimeoutExpired:
                pass
            harness.end_process(cq)


if __name__ == "__main__":
    harness.main(Measure)
