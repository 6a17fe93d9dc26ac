#!/usr/bin/env python3
"""The main window under a window manager (openbox) and without one: the title bar offers only the close box, also
after topmost switches, hand-overs and hiding, and so does a question box's; an iconify by a window manager is the
window's own minimise, the saved position is the outer frame's corner so hide-and-restart rounds keep the window
where it was, a saved position off the screen gives the centred window, and a tray click leaves a shown window where
it stands.

Run: python3 tests/e2e/test_window.py /path/to/vellumax
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

ROUNDS = 10


def intern_key():
    return harness.settings_key("Intern")


class WindowTest(harness.TestCase):
    def with_window_manager(self):
        self.wm = harness.WindowManager.for_test(self, self.x)

    def start(self, home):
        prog = super().start(home)
        return prog, prog.wait_tray_icon()

    def click_icon(self, icon):
        x, y, w, h = icon[1]
        self.x.click(x + w // 2, y + h // 2)

    def main_window(self):
        """The main window's id while it is shown, else None."""
        for wid in self.x.search("--name", "^Vellumax$"):
            info = harness.window_info(self.x, wid)
            if info and info.get("viewable") and info["width"] > 200:
                return wid
        return None

    def wait_shown(self, why):
        return wait_until(self.main_window, 10, f"the main window to show after {why}")

    def wait_hidden(self, why):
        wait_until(lambda: self.main_window() is None, 10, f"the main window to hide after {why}")

    def press_minimize(self, wid):
        """A click on "Minimize Vellumax", the wide button at the bottom left."""
        info = harness.window_info(self.x, wid)
        self.x.click(info["x"] + info["width"] // 5, info["y"] + info["height"] - 16)
        self.wait_hidden('a click on "Minimize Vellumax"')

    def assert_close_box_only(self, wid, when):
        """openbox offers the window moving and closing, and neither minimise, maximise nor resizing."""
        actions = wait_until(lambda: harness.window_property(self.x, wid, "_NET_WM_ALLOWED_ACTIONS"), 5,
                             f"openbox to publish the allowed actions ({when})")
        self.assertIn("_NET_WM_ACTION_CLOSE", actions, when)
        self.assertIn("_NET_WM_ACTION_MOVE", actions, when)
        for refused in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                        "_NET_WM_ACTION_RESIZE"):
            self.assertNotIn(refused, actions, when)
        return actions

    def returning_user(self):
        """A home whose user has seen the start-up help: no window but the ones a test opens."""
        home = harness.Home()
        harness.write_returning_user(home.hkcu)
        return home

    def tray_menu_command(self, icon, access_key):
        """Right press on the tray icon, then an item of the tray menu by its access key."""
        x, y, w, h = icon[1]
        self.x.click(x + w // 2, y + h // 2, button=3)
        wait_until(lambda: [w for w in self.x.search("--onlyvisible", "--class", "vellumax")
                            if w != icon[0] and (self.x.geometry(w) or (0, 0, 0, 0))[3] > 60], 10, "the tray menu")
        self.x.xdotool("key", access_key)

    def test_the_title_bar_offers_only_the_close_box(self):
        self.with_window_manager()
        prog, icon = self.start(harness.Home())
        self.click_icon(icon)
        wid = self.wait_shown("a tray click")
        actions = self.assert_close_box_only(wid, "the first appearance")
        if hasattr(harness, "screenshot"):  # the trunk's harness keeps screenshots beside the program
            harness.screenshot("window-close-box-only")
        log(f"allowed actions: {actions}; motif hints: {harness.window_property(self.x, wid, '_MOTIF_WM_HINTS')}")
        motif = [int(v, 16) for v in harness.window_property(self.x, wid, "_MOTIF_WM_HINTS").split(",")]
        self.assertTrue(motif[0] & 1, "the Motif hints must name the functions")
        self.assertEqual(motif[1] & (0x8 | 0x10), 0, "the Motif functions must not offer minimise or maximise")
        self.assertTrue(motif[1] & 0x20, "the Motif functions must offer close")

        # The window manager's iconify request (its key or a pager's) is refused: the window stays shown.
        self.x.xdotool("windowminimize", str(wid))
        time.sleep(0.5)
        self.assertEqual(self.main_window(), wid, "openbox iconified the window")
        self.assertNotIn("HIDDEN", harness.window_property(self.x, wid, "_NET_WM_STATE") or "")
        self.assertTrue(prog.running())

    def test_an_iconify_by_a_window_manager_hides_and_a_tray_click_shows_the_window_normal(self):
        # Without a window manager this test plays one: it iconifies the window as ICCCM says a window manager
        # does, so the case is met whatever a real window manager offers.
        home = harness.Home()
        prog, icon = self.start(home)
        self.click_icon(icon)
        wid = self.wait_shown("a tray click")
        harness.iconify_as_a_window_manager_does(self.x, wid)
        self.wait_hidden("the iconify")
        time.sleep(0.3)  # the program sees the iconify and takes it as its minimise

        # With nobody to bring an icon back, only the program's own showing maps the window again.
        self.click_icon(icon)
        self.assertEqual(self.wait_shown("the next tray click"), wid)
        hints = subprocess.run(["xprop", "-id", str(wid), "WM_HINTS"], env=self.x.env(), capture_output=True,
                               text=True, timeout=10).stdout
        self.assertNotIn("Iconic", hints, "the window must come back in the normal state, not as an icon")
        self.assertTrue(prog.running())

    def test_topmost_switches_and_hand_overs_keep_the_title_bar_to_the_close_box(self):
        # A switch of the stacking makes the toolkit give the window a new X window at its next appearance;
        # every appearance and every switch must leave the window manager offering the close box alone.
        self.with_window_manager()
        prog, icon = self.start(self.returning_user())
        on_top = True
        for n in range(1, 7):
            self.click_icon(icon)
            wid = self.wait_shown(f"the tray click of round {n}")
            time.sleep(0.3)  # the window manager has read the hints of the new appearance
            self.assert_close_box_only(wid, f"round {n}, shown")
            state = harness.window_property(self.x, wid, "_NET_WM_STATE") or ""
            self.assertEqual("_NET_WM_STATE_ABOVE" in state, on_top, f"round {n}: the stacking is lost ({state})")
            if n % 3:
                self.tray_menu_command(icon, "a")  # "&Always on Top"
                on_top = not on_top
                what = "Always on Top"
            else:
                # The information box takes the topmost state off the main window and gives it back.
                self.tray_menu_command(icon, "i")  # "&Info..."
                about = wait_until(lambda: (self.x.visible_named("^Vellumax 4.31 Info$") or [None])[0], 10,
                                   "the information box")
                self.assert_close_box_only(about, f"round {n}, the information box")
                self.x.key(about, "Escape")
                wait_until(lambda: not self.x.visible_named("^Vellumax 4.31 Info$"), 10, "the information box to go")
                what = "the information box"
            time.sleep(0.3)
            self.assertEqual(self.main_window(), wid, f"round {n}: {what} hid the window")
            self.assert_close_box_only(wid, f"round {n}, after {what}")
            self.x.key(wid, "Escape")
            self.wait_hidden(f"Esc in round {n}")
        self.assertTrue(prog.running())

    def test_a_question_box_offers_only_the_close_box(self):
        self.with_window_manager()
        prog, icon = self.start(self.returning_user())
        self.click_icon(icon)
        wid = self.wait_shown("a tray click")
        # The first row of the Clip-List, then Delete, which asks first.
        self.x.xdotool("mousemove", "--window", str(wid), "60", "160", "click", "1")
        time.sleep(0.3)
        self.x.xdotool("key", "Delete")
        box = wait_until(lambda: (self.x.visible_named("^Delete selected entries\\?$") or [None])[0], 10,
                         "the question box")
        time.sleep(0.3)
        self.assert_close_box_only(box, "the question box")
        self.x.key(box, "Escape")
        wait_until(lambda: not self.x.visible_named("^Delete selected entries\\?$"), 10, "the question box to go")
        self.assertTrue(prog.running())

    def test_a_saved_position_off_every_screen_gives_the_centred_window(self):
        # Saved on a larger screen (below and right of this one), or past its top left corner: the title bar
        # would stand off the screen, out of the user's reach, so the window comes where a first start puts it.
        self.with_window_manager()
        for left, top in (("30000", "20000"), ("-9000", "-6000")):
            with self.subTest(left=left, top=top):
                home = harness.Home()
                harness.write_returning_user(home.hkcu, {"Left": left, "Top": top})
                prog, icon = self.start(home)
                self.click_icon(icon)
                wid = self.wait_shown("a tray click")
                info = harness.window_info(self.x, wid)
                fl, fr, ft, fb = (int(v) for v in harness.window_property(self.x, wid, "_NET_FRAME_EXTENTS").split(","))
                corner = harness.outer_corner(self.x, wid)
                log(f"saved {left},{top}: outer corner {corner}")
                self.assertAlmostEqual(corner[0], (harness.SCREEN_W - info["width"] - fl - fr) // 2, delta=1)
                self.assertAlmostEqual(corner[1], (harness.SCREEN_H - info["height"] - ft - fb) // 2, delta=1)
                self.assertEqual(prog.terminate(), 0)
                saved = harness.read_hive(home.hkcu)
                self.assertEqual((harness.hive_value(saved, intern_key(), "Left"),
                                  harness.hive_value(saved, intern_key(), "Top")), (left, top),
                                 "only the Minimize button saves a position")

    def hide_and_restart_rounds(self):
        home = harness.Home()
        prog, icon = self.start(home)
        self.click_icon(icon)
        wid = self.wait_shown("the first tray click")
        first = harness.outer_corner(self.x, wid)
        info = harness.window_info(self.x, wid)
        extents = harness.window_property(self.x, wid, "_NET_FRAME_EXTENTS")
        log(f"first appearance: outer corner {first}, inner {info['x']},{info['y']}, frame {extents}")
        outer_w = info["width"] + (sum(int(v) for v in extents.split(",")[:2]) if extents else 0)
        self.assertAlmostEqual(first[0], (harness.SCREEN_W - outer_w) // 2, delta=1,
                               msg="the outer window must stand centred")
        self.press_minimize(wid)
        saved = {n: harness.hive_value(harness.read_hive(home.hkcu), intern_key(), n) for n in ("Left", "Top")}
        log(f"saved {saved}")
        self.assertEqual(prog.terminate(), 0)

        for n in range(1, ROUNDS + 1):
            prog, icon = self.start(home)
            self.click_icon(icon)
            wid = self.wait_shown(f"the tray click of round {n}")
            corner = harness.outer_corner(self.x, wid)
            self.assertEqual(corner, first, f"round {n}: the window moved")
            self.press_minimize(wid)
            now = {k: harness.hive_value(harness.read_hive(home.hkcu), intern_key(), k) for k in ("Left", "Top")}
            self.assertEqual(now, saved, f"round {n}: the saved position changed")
            self.assertEqual(prog.terminate(), 0)
        log(f"{ROUNDS} rounds: the outer corner stayed at {first}, Left/Top at {saved}")

    def test_hide_and_restart_rounds_keep_the_position_without_a_window_manager(self):
        self.hide_and_restart_rounds()

    def test_hide_and_restart_rounds_keep_the_position_under_a_window_manager(self):
        self.with_window_manager()
        self.hide_and_restart_rounds()

    def moved_window_stays(self):
        prog, icon = self.start(harness.Home())
        self.click_icon(icon)
        wid = self.wait_shown("a tray click")
        placed = harness.outer_corner(self.x, wid)
        self.x.xdotool("windowmove", "--sync", str(wid), "120", "90")
        moved = wait_until(lambda: (lambda c: c if c != placed else None)(harness.outer_corner(self.x, wid)), 5,
                           "the window to move")
        log(f"moved by hand from outer corner {placed} to {moved}")
        # Past the double-click interval, so the next click is a click of its own, not the second of a double click.
        time.sleep(0.8)
        self.click_icon(icon)
        time.sleep(0.5)  # a placement would have happened by now
        self.assertEqual(self.main_window(), wid)
        self.assertEqual(harness.outer_corner(self.x, wid), moved, "the tray click moved the shown window")

    def test_a_tray_click_leaves_a_moved_window_where_it_is_under_a_window_manager(self):
        self.with_window_manager()
        self.moved_window_stays()

    def test_a_tray_click_leaves_a_moved_window_where_it_is_without_a_window_manager(self):
        self.moved_window_stays()


if __name__ == "__main__":
    harness.main(WindowTest)
