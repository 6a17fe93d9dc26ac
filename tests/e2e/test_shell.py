#!/usr/bin/env python3
"""Application shell, end to end: the tray icon shows the main window, Minimize and Esc hide it, a second start
is refused, a start records its settings, SIGTERM ends the program cleanly, and no display means exit 1.

Run: python3 tests/e2e/test_shell.py /path/to/vellumax
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

MAIN_W, MAIN_H = 357, 387
DATA_FILES = (("ClipData.vlm", "CLIP"), ("PadData.vlm", "PAD"), ("ToDoData.vlm", "TODO"))
PRODUCT_HKCU, PRODUCT_HKLM = harness.PRODUCT_HKCU, harness.PRODUCT_HKLM


def extern_key():
    return harness.settings_key("Extern")


def intern_key():
    return harness.settings_key("Intern")


def snapshot(folder):
    """{file name: bytes} of a folder; {} when it does not exist."""
    if not os.path.isdir(folder):
        return {}
    return {n: harness.read_bytes(os.path.join(folder, n)) for n in sorted(os.listdir(folder))}


class ShellTest(harness.TestCase):
    def start(self, env_changes=None, home=None):
        return super().start(home, env_changes)

    def click_icon(self, icon):
        x, y, w, h = icon[1]
        self.x.click(x + w // 2, y + h // 2)

    def wait_shown(self):
        return wait_until(lambda: (self.x.main_windows() or [None])[0], 10, "the main window to show")

    def wait_hidden(self, why):
        wait_until(lambda: not self.x.main_windows(), 10, f"the main window to hide after {why}")

    def assert_lists_whole(self, home):
        for name, kind in DATA_FILES:
            entries = harness.read_list(home.data_file(name), kind)
            self.assertIsNotNone(entries, f"{name} was not written")
            self.assertIsInstance(entries, list, f"{name}: {entries}")

    def test_icon_click_shows_the_window_centred_and_minimize_or_esc_hide_it(self):
        prog = self.start()
        icon = prog.wait_tray_icon()
        self.assertEqual(self.x.main_windows(), [], "the main window must be hidden at start")

        self.click_icon(icon)
        wid, (x, y, w, h) = self.wait_shown()
        log(f"main window {wid} shown at {x},{y} size {w}x{h}")
        self.assertAlmostEqual(w, MAIN_W, delta=3)
        self.assertAlmostEqual(h, MAIN_H, delta=3)
        self.assertAlmostEqual(x, (harness.SCREEN_W - w) // 2, delta=2, msg="not centred horizontally")
        self.assertAlmostEqual(y, (harness.SCREEN_H - h) // 2, delta=2, msg="not centred vertically")

        # "Minimize Vellumax" is the wide button at the bottom left.
        self.x.click(x + w // 5, y + h - 16)
        self.wait_hidden('a click on "Minimize Vellumax"')
        self.assert_lists_whole(self.home)  # the button writes the three lists
        self.assertEqual(len(self.x.tray_icons()), 1, "the tray icon must stay while the window is hidden")

        # It comes back where it stood, and Esc hides it as well.
        self.click_icon(icon)
        wid, g = self.wait_shown()
        self.assertEqual(g[:2], (x, y), "the window should come back at the position it had")
        self.x.key(wid, "Escape")
        self.wait_hidden("Escape")
        self.assertTrue(prog.running())

    def test_second_start_is_refused_and_the_first_keeps_running(self):
        first = self.start()
        icon = first.wait_tray_icon()
        lists_before = snapshot(self.home.user_data)

        second = self.start()
        box = wait_until(lambda: (self.x.visible_named("^Vellumax already running$") or [None])[0], 15,
                         'the message box "Vellumax already running"')
        log(f"refusal box {box} at {self.x.geometry(box)}")
        self.assertTrue(second.running(), "the refused start must wait for the answer")
        self.assertEqual(len(self.x.tray_icons()), 1, "the refused start must not add a tray icon")

        self.x.key(box, "Return")
        status = second.wait_exit(10)
        self.assertEqual(status, 0, "the refused start must exit with status 0")

        self.assertTrue(first.running(), "the first instance must still run")
        icons = self.x.tray_icons()
        self.assertEqual([i[0] for i in icons], [icon[0]], "the first instance's tray icon must stay")
        self.assertEqual(snapshot(self.home.user_data), lists_before, "the refused start touched the list files")
        # The first instance still answers its icon.
        self.click_icon(icons[0])
        self.wait_shown()

    def test_a_start_records_its_settings(self):
        folder = os.path.dirname(harness.program())
        name = os.path.basename(harness.program())
        current = {"VellumaxVMajor": "4", "VellumaxVMinor": "31", "VellumaxVRev": "476"}
        # (case, Extern values before, Intern StartHelp before, HKLM AutoRun, version values after,
        #  StartHelp after, autostart entry written)
        cases = [
            ("fresh", None, None, None, current, "", True),
            ("older major recorded", {"VellumaxVMajor": "3", "VellumaxVMinor": "90", "VellumaxVRev": "1"}, "No",
             None, current, "", True),
            ("newer major recorded", {"VellumaxVMajor": "5", "VellumaxVMinor": "0", "VellumaxVRev": "7"}, "No",
             None, {"VellumaxVMajor": "5", "VellumaxVMinor": "0", "VellumaxVRev": "7"}, "No", True),
            ("newer minor recorded", {"VellumaxVMajor": "4", "VellumaxVMinor": "40", "VellumaxVRev": "9"}, "No",
             None, {"VellumaxVMajor": "4", "VellumaxVMinor": "40", "VellumaxVRev": "9"}, "No", True),
            ('AutoRun "No"', None, None, "No", current, "", False),
            ('AutoRun "no" (other case)', None, None, "no", current, "", True),
        ]
        for label, extern, start_help, autorun, versions, start_help_after, autostart in cases:
            with self.subTest(label):
                home = harness.Home("hives")
                if extern is not None or start_help is not None:
                    keys = {}
                    if extern is not None:
                        keys[extern_key()] = dict(extern, VellumaxPath="/old/place", VellumaxName="old")
                    if start_help is not None:
                        keys[intern_key()] = {"StartHelp": start_help}
                    harness.write_hive(home.hkcu, keys)
                if autorun is not None:
                    harness.write_hive(home.hklm, {PRODUCT_HKLM: {"AutoRun": autorun}})
                prog = self.start(home=home)
                prog.wait_tray_icon()
                self.assertEqual(prog.terminate(), 0)  # the start has run to its end when SIGTERM is handled

                hkcu, hklm = harness.read_hive(home.hkcu), harness.read_hive(home.hklm)
                self.assertIsNotNone(hkcu, "no per-user hive written")
                self.assertIsNotNone(hklm, "no machine-wide hive written (the tests run as root)")
                self.assertEqual(harness.hive_value(hkcu, PRODUCT_HKCU, "LastUserName"), harness.login_name())
                self.assertEqual(harness.hive_value(hklm, PRODUCT_HKLM, "LastUserName"), harness.login_name())
                self.assertEqual(harness.hive_value(hkcu, extern_key(), "VellumaxPath"), folder)
                self.assertEqual(harness.hive_value(hkcu, extern_key(), "VellumaxName"), name)
                for value, text in versions.items():
                    self.assertEqual(harness.hive_value(hkcu, extern_key(), value), text, value)
                help_after = harness.hive_value(hkcu, intern_key(), "StartHelp")
                self.assertEqual(help_after or "", start_help_after, "StartHelp")
                command = harness.desktop_exec(home.autostart)
                if autostart:
                    self.assertEqual(command, [harness.program()], "Exec of the autostart entry")
                else:
                    self.assertIsNone(command, "AutoRun \"No\" must keep the autostart entry away")

    def test_sigterm_writes_the_lists_and_ends_with_status_0(self):
        prog = self.start()
        prog.wait_tray_icon()
        text = "copied before SIGTERM"
        self.x.copy(text)
        wait_until(lambda: (harness.read_list(self.home.clip_file) or [None])[0] == text, 10,
                   "the copied text to become Clip entry 0")
        self.assertEqual(prog.terminate(), 0, "SIGTERM must end the program with status 0")
        self.assert_lists_whole(self.home)
        self.assertEqual(harness.read_list(self.home.clip_file)[0], text)
        self.assertEqual(self.x.tray_icons(), [], "the tray icon must be gone")
        # The single-instance lock went with the process: the next start is not refused.
        again = self.start()
        again.wait_tray_icon()
        self.assertEqual(self.x.visible_named("already running"), [])
        self.assertEqual(again.terminate(), 0)

    def test_without_a_display_it_says_so_and_exits_1(self):
        missing = f":{harness.free_display_number(start=600)}"
        for label, changes in (("DISPLAY=" + missing, {"DISPLAY": missing}), ("DISPLAY unset", {"DISPLAY": None})):
            with self.subTest(label):
                prog = self.start(env_changes=changes)
                status = prog.wait_exit(30)
                message = prog.stderr().strip()
                log(f"{label}: status {status}, stderr {message!r}")
                self.assertEqual(status, 1)
                self.assertNotEqual(message, "", "no message on stderr")


if __name__ == "__main__":
    harness.main(ShellTest)
