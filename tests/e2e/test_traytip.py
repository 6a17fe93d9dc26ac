#!/usr/bin/env python3
"""The tray icon's tool tip on an XEmbed tray, end to end: hovering the icon shows the current clip with its
"&" as it is, in the one-line and in the multi-line mode. A tip that took "&" as an access-key mark would draw
"a&b" as wide as "ab" (an underlined "b" in place of "&b"), so each text is hovered beside its twin without the
ampersand.

Run: python3 tests/e2e/test_traytip.py /path/to/vellumax
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402


class TrayTipTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.owners = []

    def start(self, mode):
        # Not a first start, so the start-up help stays away: its window would take part in every hover.
        harness.write_returning_user(self.home.hkcu, {"TrayTipMode": mode})
        for name, kind in (("ClipData.vlm", "CLIP"), ("PadData.vlm", "PAD"), ("ToDoData.vlm", "TODO")):
            harness.write_list_file(self.home.data_file(name), kind=kind, entries=[])
        _, self.icon = super().start().wait_tray_icon()

    def tips(self):
        """The program's visible windows that are neither its tray icon nor its main window."""
        found = []
        for wid in self.x.search("--onlyvisible", "--class", "vellumax"):
            g = self.x.geometry(wid)
            if g and not self.x.in_panel(g) and g[3] < 120:
                found.append(g)
        return found

    def tip_width(self, text):
        """Copies text, waits until it is Clip entry 0, hovers the tray icon and returns the width of its tip."""
        for o in self.owners:
            harness.end_process(o)
        self.owners = [self.x.copy(text)]
        wait_until(lambda: (harness.read_list(self.home.clip_file) or [None])[0] == text, 10,
                   f"{text!r} to become Clip entry 0")
        x, y, w, h = self.icon
        self.x.xdotool("mousemove", str(x - 300), str(y - 300))
        wait_until(lambda: not self.tips(), 10, "no tip on show")
        self.x.xdotool("mousemove", str(x + w // 2), str(y + h // 2))
        # Under load Qt can lose the tip of a pointer that came to rest (it shows at the next move), so the pointer
        # moves by a pixel now and then as a hand on the mouse does.
        for nudge in range(4):
            step = "1" if nudge % 2 == 0 else "-1"
            self.x.xdotool("mousemove_relative", "--", step, step)
            try:
                tip = wait_until(lambda: (self.tips() or [None])[0], 3, f"the tray icon's tip for {text!r}",
                                 interval=0.05)
                break
            except AssertionError:
                if nudge == 3:
                    raise
                log(f"no tip for {text!r} after 3 s: the pointer moves by a pixel")
        log(f"tip for {text!r}: {tip}")
        return tip[2]

    def check(self, pairs):
        for text, twin in pairs:
            with self.subTest(text=text):
                self.assertGreater(self.tip_width(text), self.tip_width(twin),
                                   f"the tip of {text!r} is no wider than that of {twin!r}: its \"&\" is not drawn")

    def test_the_one_line_tip_shows_every_ampersand(self):
        self.start("1")
        self.check([("Tom & Jerry", "Tom  Jerry"), ("a&b", "ab"), ("x&&y", "x&y")])

    def test_the_multi_line_tip_shows_every_ampersand(self):
        self.start("2")
        self.check([("Tom & Jerry and friends", "Tom  Jerry and friends"), ("first line\r\nand & more text", "first line\r\nand  more text")])


if __name__ == "__main__":
    harness.main(TrayTipTest)
