#!/usr/bin/env python3
"""The secondary windows, end to end: the start-up help shows at the first start and not once its box was cleared,
its logo opens the information box, the settings dialog opened from the tray menu sets the Clip-List's size, and
a close box that a window manager draws on these windows (which have none) does what Esc does.
Screenshots of the three windows are kept in test-artifacts/ beside the program.

Run: python3 tests/e2e/test_dialogs.py /path/to/vellumax
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

HELP_TITLE = "^General Starting Information on Vellumax$"
ABOUT_TITLE = "^Vellumax 4.31 Info$"
SETTINGS_TITLE = "^Vellumax Settings$"


class DialogsTest(harness.TestCase):
    def click_close_box(self, wid):
        self.x.click(*harness.close_box_point(self.x, wid))

    def wait_window(self, title, what):
        wid = wait_until(lambda: (self.x.visible_named(title) or [None])[0], 15, what)
        g = wait_until(lambda: self.x.geometry(wid), 5, f"the geometry of {what}")
        log(f"{what}: window {wid} at {g}")
        return wid, g

    def intern(self, name):
        return harness.hive_value(harness.read_hive(self.home.hkcu), harness.settings_key("Intern"), name)

    def test_start_help_shows_at_the_first_start_and_not_after_its_box_was_cleared(self):
        prog = self.start()
        prog.wait_tray_icon()
        wid, (x, y, w, h) = self.wait_window(HELP_TITLE, "the start-up help")
        self.assertLess(abs(x + w // 2 - harness.SCREEN_W // 2), 8, "the help is centred")
        harness.screenshot("start-help")

        # The logo at the top left opens the information box over it.
        self.x.click(x + 38, y + 38)
        about, _ = self.wait_window(ABOUT_TITLE, "the information box")
        # Xvfb with Qt 6.4 leaves a window that opens over a text field unpainted until it moves (a plain
        # Qt program with two windows shows the same), so move it aside for the picture.
        self.x.xdotool("windowmove", str(about), "20", "20")
        harness.screenshot("information-box")
        self.x.key(about, "Escape")
        wait_until(lambda: not self.x.visible_named(ABOUT_TITLE), 10, "the information box to close")
        self.assertTrue(self.x.visible_named(HELP_TITLE), "closing the information box leaves the help open")

        # Clear the check box at the bottom left, then Enter presses OK.
        self.x.click(x + 24, y + h - 26)
        self.x.key(wid, "Return")
        wait_until(lambda: not self.x.visible_named(HELP_TITLE), 10, "the help to close")
        self.assertEqual(self.intern("StartHelp"), "No")
        prog.terminate()

        # The start opens the help, if at all, before it handles any click: once a click on the icon has shown
        # the main window, the help would have been mapped before it.
        again = self.start()
        ix, iy, iw, ih = again.wait_tray_icon()[1]
        self.x.click(ix + iw // 2, iy + ih // 2)
        wait_until(self.x.main_windows, 10, "the main window to show")
        self.assertEqual(self.x.visible_named(HELP_TITLE), [], "the help shows again although switched off")

    def test_the_clip_list_size_set_in_the_settings_keeps_the_newest_entries(self):
        harness.write_returning_user(self.home.hkcu)
        prog = self.start()
        icon = prog.wait_tray_icon()
        for i in range(15):
            owner = self.x.copy(f"entry {i:02d}")
            wait_until(lambda i=i: (harness.read_list(self.home.clip_file) or [None])[0] == f"entry {i:02d}", 10,
                       f"entry {i} to be recorded")
            harness.end_process(owner)

        # Right press on the icon, "&Settings..." by its access key.
        ix, iy, iw, ih = icon[1]
        self.x.click(ix + iw // 2, iy + ih // 2, button=3)
        menu = wait_until(lambda: self.x.search("--onlyvisible", "--class", "vellumax") and
                          [w for w in self.x.search("--onlyvisible", "--class", "vellumax")
                           if w != icon[0] and (self.x.geometry(w) or (0, 0, 0, 0))[3] > 60], 10, "the tray menu")
        log(f"tray menu {menu}")
        self.x.xdotool("key", "s")
        wid, _ = self.wait_window(SETTINGS_TITLE, "the settings dialog")
        # To the "MaxNumbers" tab; its first field is the Clip-List's size.
        self.x.xdotool("windowfocus", "--sync", str(wid))
        self.x.xdotool("key", "ctrl+Tab")
        self.x.xdotool("key", "Tab")
        harness.screenshot("settings-maxnumbers")
        self.x.xdotool("key", "ctrl+a")
        self.x.xdotool("type", "10")
        self.x.xdotool("key", "Tab")
        harness.screenshot("settings-edited")
        self.click_ok(wid)
        wait_until(lambda: not self.x.visible_named(SETTINGS_TITLE), 10, "the settings dialog to close")
        self.assertEqual(self.intern("ClipEntriesMax"), "9")

        owner = self.x.copy("newest")
        wait_until(lambda: (harness.read_list(self.home.clip_file) or [None])[0] == "newest", 10, "a new copy")
        harness.end_process(owner)
        entries = harness.read_list(self.home.clip_file)
        self.assertEqual(entries, ["newest"] + [f"entry {i:02d}" for i in range(14, 5, -1)])

    def test_a_close_box_that_the_window_manager_draws_does_what_esc_does(self):
        # Neither the start-up help nor the settings have a close box; openbox draws one anyway.
        harness.WindowManager.for_test(self, self.x)
        prog = self.start()
        icon = prog.wait_tray_icon()
        help_wid, _ = self.wait_window(HELP_TITLE, "the start-up help")
        self.click_close_box(help_wid)
        wait_until(lambda: not self.x.visible_named(HELP_TITLE), 10, "the help to close by the close box")
        self.assertEqual(self.intern("StartHelp"), "Yes", "the close box stores the help's box as Esc does")

        ix, iy, iw, ih = icon[1]
        self.x.click(ix + iw // 2, iy + ih // 2, button=3)
        wait_until(lambda: [w for w in self.x.search("--onlyvisible", "--class", "vellumax")
                            if w != icon[0] and (self.x.geometry(w) or (0, 0, 0, 0))[3] > 60], 10, "the tray menu")
        self.x.xdotool("key", "s")  # "&Settings..."
        wid, _ = self.wait_window(SETTINGS_TITLE, "the settings dialog")
        self.x.xdotool("windowfocus", "--sync", str(wid))
        self.x.xdotool("key", "ctrl+Tab")
        self.x.xdotool("key", "Tab")
        self.x.xdotool("key", "ctrl+a")
        self.x.xdotool("type", "10")
        self.click_close_box(wid)
        wait_until(lambda: not self.x.visible_named(SETTINGS_TITLE), 10, "the settings to close by the close box")
        self.assertIsNone(self.intern("ClipEntriesMax"), "the close box cancels the settings as Esc does")
        self.assertTrue(prog.running())

    def click_ok(self, wid):
        """Clicks OK, the left button of the dialog's bottom row (Enter does not press it)."""
        x, y, w, h = self.x.geometry(wid)
        self.x.click(x + w // 6, y + h - 22)


if __name__ == "__main__":
    harness.main(DialogsTest)
