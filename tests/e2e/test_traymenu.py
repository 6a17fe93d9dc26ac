#!/usr/bin/env python3
"""Tray menu, end to end: a right click on the tray icon shows exactly one menu at the cursor, quickly (a
screenshot of it is kept), its access key "3" makes Clip entry 2 the clipboard text and Clip entry 0 of the
file, and "E&xit Vellumax" ends the program with all three list files written. On a desktop whose tray is a
StatusNotifierItem host (a stand-in host on a private session bus), the host shows the menu it is given, up to
date when it opens it, the program pops up no menu of its own, and a choice there runs its command.

Run: python3 tests/e2e/test_traymenu.py /path/to/vellumax
Screenshots go to test-artifacts/ beside the program.
"""

import os
import select
import shutil
import statistics
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

MENU_LATENCY_LIMIT = 0.100


class TrayMenuTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.watch = harness.XWatch(self.x.name)
        self.addCleanup(self.watch.close)

    def start_with(self, clips):
        """A user whose Clip-List holds clips (entry 0 first) and whose Pad and ToDo lists are empty starts the
        program; returns it once its icon is docked and entry 0 is back on the clipboard."""
        harness.write_returning_user(self.home.hkcu)
        harness.write_list_file(self.home.clip_file, kind="CLIP", entries=clips)
        harness.write_list_file(self.home.data_file("PadData.vlm"), kind="PAD", entries=[])
        harness.write_list_file(self.home.data_file("ToDoData.vlm"), kind="TODO", entries=[])
        prog = self.start()
        self.icon = prog.wait_tray_icon()
        if clips:
            wait_until(lambda: self.x.paste() == clips[0], 10, "Clip entry 0 on the clipboard after the start")
        return prog

    def close_menu(self, window):
        self.x.xdotool("key", "Escape")
        self.watch.wait_unmapped(window)

    def test_a_right_click_shows_one_menu_at_the_cursor_quickly(self):
        clips = ["current & clip", "older\tclip", "oldest"]
        self.start_with(clips)
        latencies = []
        for attempt in range(5):
            # Apart by more than the double-click time: a second press within it is a double click, which
            # shows no menu (as the right double click of the platform's icon callback does not).
            time.sleep(0.5)
            took, window, (cx, cy) = self.watch.right_click(self.icon)
            latencies.append(took)
            self.x.settle_owner(clips[0])  # the program has handled the click: a second menu would be mapped
            maps = self.watch.popups()
            self.assertEqual(len(maps), 1, f"right click {attempt + 1} mapped {len(maps)} popup windows")
            g = self.x.geometry(window)
            self.assertIsNotNone(g, "the menu window went away by itself")
            mx, my, mw, mh = g
            log(f"menu {window} at {g} for a click at {(cx, cy)}, mapped {took * 1000:.1f} ms after the press")
            self.assertTrue(mx - 2 <= cx <= mx + mw + 2 and my - 2 <= cy <= my + mh + 2,
                            f"the menu {g} does not reach the cursor {(cx, cy)}")
            self.assertTrue(abs(my - cy) <= 2 or abs(my + mh - cy) <= 2,
                            f"the menu {g} has no edge at the cursor's height {cy}")
            self.assertGreater(mh, 150, "the menu is too small to hold its items")
            if attempt == 0:
                harness.screenshot("traymenu_popup", settle=0.2)
            self.close_menu(window)
            self.x.settle_owner(clips[0])
            self.assertEqual(self.watch.popups(), [(maps[0][0], window)], "a menu showed again after Escape")
        median = statistics.median(latencies)
        log(f"menu shown after the right press: median {median * 1000:.1f} ms, "
            f"all {', '.join(f'{t * 1000:.1f}' for t in latencies)} ms")
        self.assertLess(median, MENU_LATENCY_LIMIT, "the menu took too long to show")
        self.assertEqual(self.x.main_windows(), [], "a right click must not show the main window")

    def test_access_key_3_makes_clip_entry_2_current(self):
        self.start_with(["three", "two", "one"])
        _, window, _ = self.watch.right_click(self.icon)
        self.x.xdotool("key", "3")
        self.watch.wait_unmapped(window)
        wait_until(lambda: self.x.paste() == "one", 10, "Clip entry 2 on the clipboard")
        wait_until(lambda: (harness.read_list(self.home.clip_file) or [None])[0] == "one", 10,
                   "Clip entry 2 to become entry 0 of the Clip file")
        self.assertEqual(harness.read_list(self.home.clip_file), ["one", "three", "two"])
        # A copy after the choice is recorded by a later poll, its read lasting two polls: by then the used entry,
        # or the clipboard's text before the choice, would have been recorded again.
        harness.copy_over_polls(self.x, "copied after the choice")
        states = harness.list_states_until(self.home.clip_file, lambda e: e[0] == "copied after the choice", 10,
                                           "the copy after the choice to be recorded")
        self.assertEqual(states, [["one", "three", "two"], ["copied after the choice", "one", "three", "two"]])
        self.assertEqual(self.watch.popups(), [self.watch.popups()[0]], "more than one menu showed")

    def test_exit_ends_the_program_with_the_three_files_written(self):
        prog = self.start_with(["kept"])
        for name in ("ClipData.vlm", "PadData.vlm", "ToDoData.vlm"):
            os.remove(self.home.data_file(name))
        _, window, _ = self.watch.right_click(self.icon)
        chosen = time.monotonic()
        self.x.xdotool("key", "x")
        status = prog.wait_exit(10, since=chosen)
        self.assertEqual(status, 0, f"exit status {status}; stderr: {prog.stderr()!r}")
        self.assertEqual(harness.read_list(self.home.clip_file), ["kept"])
        self.assertEqual(harness.read_list(self.home.data_file("PadData.vlm"), "PAD"), [])
        self.assertEqual(harness.read_list(self.home.data_file("ToDoData.vlm"), "TODO"), [])
        wait_until(lambda: not self.x.tray_icons(prog.pid), 5, "the tray icon to go")


class SniHost:
    """A private session bus with the stand-in StatusNotifierItem host on it."""

    def __init__(self, home):
        helper = os.path.join(os.path.dirname(harness.program()), "tests", "sni_host")
        if not (shutil.which("dbus-daemon") and os.access(helper, os.X_OK)):
            raise unittest.SkipTest(f"needs dbus-daemon and {helper}")
        self.address = "unix:path=" + os.path.join(home.path, "session-bus")
        self.bus = harness.spawn(["dbus-daemon", "--session", "--nofork", "--address=" + self.address],
                                 env={"PATH": os.environ.get("PATH", "/usr/bin:/bin")},
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(self.address[len("unix:path="):]), 10, "the session bus")
        self.proc = harness.spawn([helper], env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                                                 "DBUS_SESSION_BUS_ADDRESS": self.address},
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.buffer = b""
        self.expect("ready")

    def line(self, timeout=10):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            ready, _, _ = select.select([self.proc.stdout], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(self.proc.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                raise AssertionError("the stand-in tray host did not answer")
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\n", 1)
        return text.decode("utf-8", "replace")

    def expect(self, prefix, timeout=10):
        text = self.line(timeout)
        if not text.startswith(prefix):
            raise AssertionError(f"the stand-in tray host said {text!r}, not {prefix!r}")
        return text

    def command(self, text):
        self.proc.stdin.write((text + "\n").encode())
        self.proc.stdin.flush()

    def menu(self):
        """The menu as the host shows it after AboutToShow: [(id, label)] of the visible entries; the entries of a
        submenu are indented by two blanks."""
        self.command("menu")
        entries = []
        while True:
            text = self.line()
            if text == "end":
                return entries
            if text.startswith("error"):
                raise AssertionError(f"the host could not read the menu: {text}")
            _, ident, visible, label = text.split(" ", 3)
            if visible == "1":
                entries.append((int(ident), label))


class StatusNotifierTrayTest(harness.TestCase):
    home_label = "sni"

    def setUp(self):
        super().setUp()
        self.host = SniHost(self.home)
        self.watch = harness.XWatch(self.x.name)
        self.addCleanup(self.watch.close)

    def test_the_host_shows_the_menu_and_the_program_pops_up_none(self):
        harness.write_list_file(self.home.clip_file, kind="CLIP", entries=["three", "two", "one"])
        harness.write_list_file(self.home.data_file("PadData.vlm"), kind="PAD", entries=[])
        harness.write_list_file(self.home.data_file("ToDoData.vlm"), kind="TODO", entries=[])
        self.prog = harness.start_program(self.home, {"DBUS_SESSION_BUS_ADDRESS": self.host.address})
        self.host.expect("registered")
        wait_until(lambda: self.x.paste() == "three", 10, "Clip entry 0 on the clipboard after the start")
        self.assertEqual(self.x.tray_icons(self.prog.pid), [], "the icon docked in the XEmbed tray as well")

        labels = [label for _, label in self.host.menu()]
        self.assertEqual(labels[:5], ["Show _Vellumax", "Clear _ClipBoard", "-", "_1:  three", "_2:  two"])
        self.assertIn("E_xit Vellumax", labels)

        # A changed setting shows when the host next opens the menu: it is rebuilt on AboutToShow.
        harness.write_hive(self.home.hkcu, {harness.settings_key("Intern"): {"MenuEntriesMax": "2"}})
        time.sleep(0.1)
        entries = self.host.menu()
        labels = [label for _, label in entries]
        self.assertIn("_2:  two", labels)
        self.assertNotIn("_3:  one", labels)

        # The host asks for the context menu: the program pops up none of its own.
        self.watch.drain()
        self.watch.events.clear()
        self.host.command("context 1200 780")
        self.host.expect("context")
        self.x.settle_owner("three")  # the program has dealt with the request: a menu of its own would be mapped
        self.assertEqual(self.watch.popups(), [], "the program popped up a menu of its own on the host's request")

        # A choice in the host's menu runs the item's command.
        ident = dict((label, i) for i, label in entries)["_2:  two"]
        self.host.command(f"click {ident}")
        self.host.expect("clicked")
        wait_until(lambda: self.x.paste() == "two", 10, "Clip entry 1 on the clipboard after the choice")
        wait_until(lambda: (harness.read_list(self.home.clip_file) or [None])[0] == "two", 10,
                   "the chosen entry to become entry 0 of the Clip file")


if __name__ == "__main__":
    harness.main(TrayMenuTest, StatusNotifierTrayTest)
