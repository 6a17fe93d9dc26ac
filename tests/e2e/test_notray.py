#!/usr/bin/env python3
"""No tray, end to end: a start with no tray host says so once (on stderr and in a message box) and shows the main
window instead of an icon nobody could see; a tray that starts later gets the icon, which answers its click.

Run: python3 tests/e2e/test_notray.py /path/to/vellumax
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

MAIN_W, MAIN_H = 357, 387
TEXT = "No system tray was found. Vellumax shows its window instead; its icon appears when a tray starts."


class NoTrayTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        log("ending trayer: this desktop has no tray for now")
        harness.end_process(self.x.trayer)

    def start_tray(self):
        log("starting trayer")
        self.x.trayer = harness.spawn(
            ["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", str(harness.PANEL_W),
             "--height", str(harness.PANEL_H)], env=self.x.env(), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)

    def message_box(self):
        """The box titled "Vellumax": a window of that title that is not of the main window's size."""
        for w in self.x.visible_named("^Vellumax$"):
            g = self.x.geometry(w)
            if g and (abs(g[2] - MAIN_W) > 3 or abs(g[3] - MAIN_H) > 3):
                return w
        return None

    def test_without_a_tray_it_says_so_and_the_icon_comes_with_the_tray(self):
        home = self.home
        harness.write_returning_user(home.hkcu)
        self.prog = self.start()
        wid, _ = wait_until(lambda: (self.x.main_windows() or [None])[0], 15, "the main window")
        box = wait_until(self.message_box, 5, "the message box")
        err = self.prog.stderr()
        self.assertEqual(err.count(f"vellumax: {TEXT}\n"), 1, err)
        log(f"box {box} beside the main window {wid}")
        self.x.key(box, "Return")
        wait_until(lambda: not self.message_box(), 5, "the box to close")

        self.x.key(wid, "Escape")
        wait_until(lambda: not self.x.main_windows(), 5, "the main window to hide")
        self.start_tray()
        icon = self.prog.wait_tray_icon()
        x, y, w, h = icon[1]
        self.x.click(x + w // 2, y + h // 2)
        wait_until(lambda: self.x.main_windows(), 10, "the main window after a click on the icon")
        time.sleep(0.5)
        self.assertEqual(self.prog.stderr().count(TEXT), 1, "said more than once")
        self.assertEqual(self.prog.terminate(), 0)


if __name__ == "__main__":
    harness.main(NoTrayTest)
