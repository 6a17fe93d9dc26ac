#!/usr/bin/env python3
"""Restarts, end to end: whatever the run before left behind on the same X server and tray (an Esc sent to the
window as a synthetic event, whose release may go astray and leave the key held down in the X server, a real Esc,
none), every start answers its icon: the click shows the main window and it stays, the tray menu stays open, and
the start-up help is there where the settings ask for it. No window manager runs, as on a bare tray.

Run: python3 tests/e2e/test_restart.py /path/to/vellumax
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

START_HELP = "^General Starting Information on Vellumax$"
STAYS = 0.5  # a held key repeats every 40 ms or so: a window it closes is gone well within this


class RestartTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.watch = harness.XWatch(self.x.name)
        self.addCleanup(self.watch.close)
        self.addCleanup(self.release_esc)

    def release_esc(self):
        self.x.xdotool("keyup", "Escape")  # a key left down would follow the next case

    def click_icon(self, icon):
        x, y, w, h = icon[1]
        self.x.click(x + w // 2, y + h // 2)

    def main_window(self):
        return (self.x.main_windows() or [None])[0]

    def hide_with(self, how, wid):
        if how == "synthetic Esc":
            # xdotool presses the key of the focused window through the X server and sends the release after
            # the window has hidden, as an event of its own to the window: the key may stay down. A key the X
            # server holds down already cannot be pressed again (the press is one more repeat): the run before
            # may have left it so, and what follows a key's release is pressed afresh.
            self.x.xdotool("keyup", "Escape")
            self.x.xdotool("key", "--window", str(wid), "Escape")
        elif how == "real Esc":
            self.x.key(wid, "Escape")
        elif how == "Esc left down":
            # What the synthetic Esc leaves when its release goes astray, every time.
            self.x.xdotool("keyup", "Escape")
            self.x.xdotool("windowfocus", "--sync", str(wid))
            self.x.xdotool("keydown", "Escape")
        else:
            return
        wait_until(lambda: not self.x.main_windows(), 10, f"the main window to hide after the {how}")

    def check_start_answers(self, prog, home, label):
        icon = prog.wait_tray_icon()
        asks_for_help = harness.hive_value(harness.read_hive(home.hkcu), harness.settings_key("Intern"),
                                           "StartHelp") != "No"
        if asks_for_help:
            wait_until(lambda: self.x.visible_named(START_HELP), 10, f"{label}: the start-up help")
        self.click_icon(icon)
        wid, _ = wait_until(self.main_window, 10, f"{label}: the main window after a click on the icon")
        time.sleep(STAYS)
        self.assertEqual([w for w, _ in self.x.main_windows()], [wid], f"{label}: the main window did not stay")
        self.assertEqual(bool(self.x.visible_named(START_HELP)), asks_for_help, f"{label}: the start-up help")

        _, menu, _ = self.watch.right_click(icon)
        time.sleep(STAYS)
        self.assertNotIn(menu, [w for _, w in self.watch.popups(harness.UNMAP_NOTIFY)],
                         f"{label}: the tray menu closed by itself")
        self.watch.press(5, 5, 1)  # a click beside the menu closes it
        self.watch.wait_unmapped(menu)
        return wid

    def test_every_start_answers_its_icon(self):
        # (case, how the window is hidden before each end, starts)
        cases = [
            ("synthetic Esc", "synthetic Esc", 2),
            ("real Esc", "real Esc", 2),
            ("no Esc", None, 2),
            ("Esc left down", "Esc left down", 2),
            ("synthetic Esc, several restarts", "synthetic Esc", 4),
        ]
        for label, how, starts in cases:
            with self.subTest(label):
                home = harness.Home("restart")
                try:
                    for run in range(1, starts + 1):
                        prog = self.start(home)
                        wid = self.check_start_answers(prog, home, f"{label}, start {run}")
                        self.hide_with(how, wid)
                        self.assertEqual(prog.terminate(), 0)
                        log(f"{label}: start {run} answered")
                finally:
                    self.end_started()
                    self.release_esc()


if __name__ == "__main__":
    harness.main(RestartTest)
