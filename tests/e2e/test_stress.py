#!/usr/bin/env python3
"""The poll under stress, end to end: for a few minutes, at random (seeded; the seed is printed), other programs
copy (xclip, short-lived and overlapping owners, storms and owners that empty the clipboard with tests/e2e/tools/
clipowner), the program writes the clipboard itself (tray menu entries, "Clear ClipBoard", Pad entries), message
boxes open (a script error, the warning for a text above 32 KB shown inside a poll), Pad scripts are typed while
the user types, and second starts are refused. Every copy that stays on the clipboard for 300 ms must be recorded
in the Clip-List; the program must keep running and end on SIGTERM within a second. Prints the copies recorded /
made.

Run: python3 tests/e2e/test_stress.py /path/to/vellumax
     VELLUMAX_STRESS_SEED=<n> repeats a run, VELLUMAX_STRESS_SECONDS=<s> sets its length (default 140).
"""

import os
import random
import shutil
import signal
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402
from test_pad import PAD_TAB, ROW0, ROW_H, TARGET_TCL  # noqa: E402  (the Pad tab's places, the target window)

SECONDS = float(os.environ.get("VELLUMAX_STRESS_SECONDS", "140"))
STAYED = 0.3          # a copy that owned the clipboard this long must be recorded
RECORD_GRACE = 2.0    # ... by now at the latest, while it still owns the clipboard
EXIT_LIMIT = 1.0
MAX_TEXT = 32000

# Pad entries: a plain text, a script that types into the target window, and one that fails (a box).
PAD_TEXT = "Pad text put on the clipboard"
SCRIPT_TEXT = "typed by a script "
PADS = [("plain", PAD_TEXT), ("script", "{SCRIPT}" + SCRIPT_TEXT + "{ENTER}"), ("bad", "{SCRIPT}x{NOSUCHKEY}")]


class OwnerWatch:
    """Polls the clipboard's owner window every 2 ms on a connection of its own and keeps when it last changed."""

    def __init__(self, x):
        self.x = harness.Display()  # the same X server, through an X connection of this thread's own
        self.x.name = x.name
        self.lock = threading.Lock()
        self.owner, self.since = self.x.selection_owner(), time.monotonic()
        self.stop = False
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while not self.stop:
            owner = self.x.selection_owner()
            with self.lock:
                if owner != self.owner:
                    self.owner, self.since = owner, time.monotonic()
            time.sleep(0.002)

    def current(self):
        """(owner window, monotonic time it became the owner)."""
        with self.lock:
            return self.owner, self.since

    def close(self):
        self.stop = True
        self.thread.join()


class StressTest(harness.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = harness.display()
        for tool in ("openbox", "wish", "xwininfo"):
            if shutil.which(tool) is None:
                raise unittest.SkipTest(f"needs {tool} (Debian: openbox tk8.6 x11-utils)")
        cls.clipowner = harness.clipowner()
        cls.wm = harness.WindowManager(cls.x).start(whole_file=True)

    @classmethod
    def tearDownClass(cls):
        cls.wm.stop()

    def setUp(self):
        seed = int(os.environ.get("VELLUMAX_STRESS_SEED") or time.time_ns() % 1_000_000)
        log(f"seed {seed} (VELLUMAX_STRESS_SEED={seed} repeats this run)")
        self.rng = random.Random(seed)
        super().setUp()
        harness.write_list_file(self.home.data_file("PadData.vlm"), PADS)
        harness.write_list_file(self.home.clip_file, [f"start clip {i}" for i in range(6)], "CLIP")
        harness.write_list_file(self.home.data_file("ToDoData.vlm"), [], "TODO")
        harness.write_returning_user(self.home.hkcu, {"Warning": "1", "Minimize": "1", "LastSort": "2"})
        self.prog = self.start()
        self.icon = self.prog.wait_tray_icon()
        wait_until(lambda: self.x.paste() == "start clip 0", 10, "Clip entry 0 on the clipboard after the start")
        self.target_log = os.path.join(self.home.path, "target.log")
        self.target = self.start_target()
        self.watch = OwnerWatch(self.x)
        self.xwatch = harness.XWatch(self.x.name)
        self.owners = []
        self.counter = 0
        self.timers = []
        self.last_right_click = 0.0
        self.made = 0          # copies made by other programs
        self.stayed = []       # (action, text) of copies that owned the clipboard for STAYED
        self.missed = []       # ... of those the ones not recorded
        self.done = {}         # action -> times run

    def tearDown(self):
        self.wait_storms()
        self.xwatch.close()
        self.watch.close()
        super().tearDown()

    # ---- helpers ----

    def start_target(self):
        script = os.path.join(self.home.path, "target.tcl")
        with open(script, "w") as f:
            f.write(TARGET_TCL)
        proc = harness.spawn(["wish", script], env=dict(self.x.env(), TARGET_LOG=self.target_log),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.target_wid = wait_until(lambda: (self.x.search("--onlyvisible", "--name", "^PadTarget$") or [None])[0],
                                     10, "the target window")
        self.focus_target()
        return proc

    def focus_target(self):
        self.x.xdotool("windowactivate", "--sync", str(self.target_wid))

    def typed(self):
        try:
            with open(self.target_log) as f:
                return f.read().count("\n")
        except FileNotFoundError:
            return 0

    def new_text(self, kind):
        self.counter += 1
        return f"{kind} copy {self.counter} {self.rng.randrange(10**9)}"

    def spawn_owner(self, args, stdin=None):
        proc = harness.spawn(args, env=self.x.env(), stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.owners.append(proc)
        self.owners = [o for o in self.owners if o.poll() is None or o is proc]
        return proc

    def copy(self, text, loops=None):
        """Another program copies text; returns its xclip process."""
        self.made += 1
        proc = self.x.copy(text, loops=loops)
        self.owners.append(proc)
        return proc

    def wait_owner_changed(self, before, timeout=3.0):
        try:
            return wait_until(lambda: (lambda o: o if o[0] != before else None)(self.watch.current()), timeout,
                              "a new clipboard owner", interval=0.001)
        except AssertionError:
            return None

    def owner_of(self, text, before):
        """(window, since) of the owner that took the clipboard after `before` if it offers `text`, else None (a
        storm took it back at once, or it is gone)."""
        owner = self.wait_owner_changed(before)
        if owner is None or self.x.paste(timeout=1) != text or self.watch.current() != owner:
            return None
        return owner

    def entries(self):
        entries = harness.read_list(self.home.clip_file)
        self.assertNotIsInstance(entries, harness.Damaged, f"ClipData.vlm is {entries}")
        return entries or []

    def hold(self, action, text, owner):
        """Lets a copy stay for a random while; one that stays STAYED must be recorded."""
        time.sleep(self.rng.choice([0.0, 0.05, 0.15, 0.35, 0.5, 0.8]))
        self.check_recorded(action, text, owner)

    def check_recorded(self, action, text, owner):
        if owner is None:
            return
        window, since = self.watch.current()
        if window != owner[0] or time.monotonic() - since < STAYED:
            return
        self.stayed.append((action, text))
        want = text[:MAX_TEXT]  # the texts are all different: one in the list has been recorded
        deadline = time.monotonic() + RECORD_GRACE
        while time.monotonic() < deadline:
            if want in self.entries():
                return
            time.sleep(0.01)
        self.missed.append((action, text))
        log(f"MISSED: {action} copy {text[:50]!r} owned the clipboard {STAYED * 1000:.0f} ms and more and is "
            f"not in the Clip-List (entry 0 is {str((self.entries() or [None])[0])[:50]!r})")

    def show_main_window(self):
        if not self.x.main_windows():
            ix, iy, iw, ih = self.icon[1]
            self.x.click(ix + iw // 2, iy + ih // 2)
        return wait_until(lambda: (self.x.main_windows() or [None])[0], 10, "the main window to show")[0]

    def client_origin(self, wid):
        info = harness.window_info(self.x, wid)
        return info["x"], info["y"]

    def use_pad_row(self, row):
        wid = self.show_main_window()
        ox, oy = self.client_origin(wid)
        self.x.click(ox + PAD_TAB[0], oy + PAD_TAB[1])
        time.sleep(0.2)
        self.x.xdotool("mousemove", str(ox + ROW0[0]), str(oy + ROW0[1] + row * ROW_H), "click", "--repeat", "2",
                       "--delay", "80", "1")

    def close_box(self, title, timeout=10):
        box = wait_until(lambda: (self.x.visible_named(f"^{title}$") or [None])[0], timeout, f"the box {title!r}")
        self.x.key(box, "Return")
        wait_until(lambda: not self.x.visible_named(f"^{title}$"), 5, f"the box {title!r} to close")

    def hide_main_window(self):
        windows = self.x.main_windows()
        if windows:
            self.x.key(windows[0][0], "Escape")
            wait_until(lambda: not self.x.main_windows(), 5, "the main window to hide")
        self.focus_target()

    def tray_menu_keys(self, *keys):
        # Two presses within the double-click time are a double click, which shows no menu.
        time.sleep(max(0.0, self.last_right_click + 0.7 - time.monotonic()))
        focused = int(self.x.xdotool("getwindowfocus").stdout.strip() or 0)
        if focused > 1:
            self.xwatch.watch_focus(focused)
        _, menu, _ = self.xwatch.right_click(self.icon)
        self.last_right_click = time.monotonic()
        if focused > 1:
            self.xwatch.wait_keyboard_taken(focused)  # the keys go to the menu from here on
        self.x.xdotool("key", "--delay", "20", *keys)
        self.xwatch.wait_unmapped(menu)

    # ---- the actions ----

    def act_copy(self):
        before = self.watch.current()[0]
        text = self.new_text("kept")
        self.copy(text)
        self.hold("kept", text, self.owner_of(text, before))

    def act_short_lived(self):
        # An owner that serves a request or two and ends: the clipboard empties, and the program takes the
        # text it read over (when it read one).
        self.copy(self.new_text("short-lived"), loops=self.rng.choice([1, 2, 3]))
        time.sleep(self.rng.uniform(0.0, 0.4))

    def act_overlapping(self):
        # Several owners in quick succession, each pushing the one before out; the last one stays.
        before = self.watch.current()[0]
        texts = [self.new_text("overlapping") for _ in range(self.rng.randint(2, 6))]
        for text in texts:
            self.copy(text)
            time.sleep(self.rng.uniform(0.0, 0.01))
        time.sleep(0.05)
        owner = self.wait_owner_changed(before)
        if owner:
            text = self.x.paste(timeout=1)
            if self.watch.current() == owner and text in texts:
                self.hold("overlapping", text, owner)

    def wait_storms(self):
        for t in self.timers:
            t.join()
        self.timers = []

    def act_storm(self):
        # An owner that takes the clipboard anew hundreds of times a second, in the background of the next
        # actions; now and then it stops answering (SIGSTOP) before it ends.
        storm = self.spawn_owner([self.clipowner, "storm", self.new_text("storm"), str(self.rng.choice([200, 1000]))])
        self.made += 1
        life = self.rng.uniform(0.2, 3.0)
        frozen = self.rng.uniform(0.3, 2.5) if self.rng.random() < 0.3 else 0.0

        def end():
            if frozen:
                storm.send_signal(signal.SIGSTOP)
                time.sleep(frozen)
                storm.send_signal(signal.SIGCONT)
            storm.terminate()
        timer = threading.Timer(life, end)
        timer.daemon = True
        timer.start()
        self.timers.append(timer)

    def act_clear_owner(self):
        # An owner that stays but empties the clipboard after a while.
        before = self.watch.current()[0]
        text = self.new_text("emptied")
        self.made += 1
        proc = self.spawn_owner([self.clipowner, "clear", text], stdin=subprocess.PIPE)
        self.hold("emptied", text, self.owner_of(text, before))
        proc.stdin.write(b"clear\n")
        proc.stdin.flush()
        time.sleep(self.rng.uniform(0.0, 0.4))

    def act_tray_entry(self):
        # The program's own write: a Clip entry chosen in the tray menu becomes the clipboard's text.
        self.tray_menu_keys(str(self.rng.randint(2, 5)))
        time.sleep(self.rng.uniform(0.0, 0.3))

    def act_tray_clear(self):
        self.tray_menu_keys("c")
        time.sleep(self.rng.uniform(0.0, 0.3))

    def act_pad_text(self):
        # The program's own write that becomes a new clip: a plain Pad entry.
        self.use_pad_row(0)
        wait_until(lambda: not self.x.main_windows(), 5, "the main window to hide after the Pad entry")
        self.focus_target()
        time.sleep(self.rng.uniform(0.0, 0.3))

    def act_script(self):
        # A Pad script types into the target while the user types there too, and a copy comes meanwhile.
        before = self.typed()
        self.use_pad_row(1)
        wait_until(lambda: not self.x.main_windows(), 5, "the main window to hide for the script")
        user = subprocess.Popen(["xdotool", "type", "--delay", "15", "user types"], env=self.x.env())
        copied = None
        if self.rng.random() < 0.5:
            prior = self.watch.current()[0]
            text = self.new_text("while typing")
            self.copy(text)
            copied = (text, self.owner_of(text, prior))
        user.wait(20)
        wait_until(lambda: self.typed() >= before + len(SCRIPT_TEXT) + 1, 20, "the script to be typed")
        if copied:
            self.check_recorded("while typing", *copied)

    def act_script_error(self):
        # A box of the main window: the poll goes on under it.
        self.use_pad_row(2)
        box = wait_until(lambda: (self.x.visible_named("^Vellumax Script Error$") or [None])[0], 10,
                         "the script error box")
        prior = self.watch.current()[0]
        text = self.new_text("under a box")
        self.copy(text)
        self.hold("under a box", text, self.owner_of(text, prior))
        self.x.key(box, "Return")
        wait_until(lambda: not self.x.visible_named("^Vellumax Script Error$"), 5, "the script error box to close")
        self.hide_main_window()

    def act_large(self):
        # A text above 32 KB: the poll that records it shows the warning inside itself; more copies come
        # while it is open.
        self.wait_storms()
        prior = self.watch.current()[0]
        text = self.new_text("large") + " " + "x" * (MAX_TEXT + 1000)
        self.copy(text)
        self.wait_owner_changed(prior)
        box = wait_until(lambda: (self.x.visible_named("^Vellumax: Entry larger than 32KB$") or [None])[0], 10,
                         "the warning for a text above 32 KB")
        if self.rng.random() < 0.5:
            prior = self.watch.current()[0]
            later = self.new_text("under the warning")
            self.copy(later)
            self.wait_owner_changed(prior)
        time.sleep(self.rng.uniform(0.0, 0.6))
        self.x.key(box, "Return")
        wait_until(lambda: not self.x.visible_named("^Vellumax: Entry larger than 32KB$"), 5, "the warning to close")
        self.focus_target()
        owner = self.watch.current()
        text = self.x.paste(timeout=3)
        if text and self.watch.current() == owner:
            self.hold("after the warning", text, owner)

    def act_second_start(self):
        second = self.start()
        self.close_box("Vellumax already running")
        self.assertEqual(second.wait_exit(10), 0, "the refused start ends with status 0")
        self.focus_target()

    ACTIONS = [(act_copy, 10), (act_short_lived, 4), (act_overlapping, 5), (act_storm, 3), (act_clear_owner, 3),
               (act_tray_entry, 5), (act_tray_clear, 2), (act_pad_text, 2), (act_script, 2), (act_script_error, 1),
               (act_large, 1), (act_second_start, 1)]

    def test_every_copy_that_stays_is_recorded_and_the_program_ends_in_time(self):
        actions, weights = zip(*self.ACTIONS)
        end = time.monotonic() + SECONDS
        while time.monotonic() < end:
            action = self.rng.choices(actions, weights)[0]
            self.done[action.__name__] = self.done.get(action.__name__, 0) + 1
            log(f"{sum(self.done.values())}: {action.__name__[4:]}")
            action(self)
            self.assertTrue(self.prog.running(), f"the program ended during {action.__name__}: "
                                                 f"{self.prog.stderr()[-2000:]!r}")
        log("actions: " + ", ".join(f"{name[4:]} {n}" for name, n in sorted(self.done.items())))
        recorded = len(self.stayed) - len(self.missed)
        log(f"FIGURE copies made by other programs: {self.made}; {len(self.stayed)} stayed {STAYED * 1000:.0f} ms; "
            f"recorded {recorded} / {len(self.stayed)}")
        started = time.monotonic()
        status = self.prog.terminate(10)
        took = time.monotonic() - started
        log(f"FIGURE SIGTERM -> ended: {took * 1000:.0f} ms, status {status}")
        self.assertEqual(self.missed, [], "copies that stayed on the clipboard were not recorded")
        self.assertEqual(status, 0, f"exit status; stderr: {self.prog.stderr()[-2000:]!r}")
        self.assertLess(took, EXIT_LIMIT, "the end after SIGTERM took too long")
        self.assertIsInstance(harness.read_list(self.home.clip_file), list)


if __name__ == "__main__":
    harness.main(StressTest)
