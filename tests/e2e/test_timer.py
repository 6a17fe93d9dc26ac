#!/usr/bin/env python3
"""Timer and ToDo tab, end to end: a 3-second countdown started from the Timer tab pops up the timer message
window, plays its sound into an ALSA file device, shows its buttons 3 s later and closes by OK (or by a close box
that a window manager draws on it, once the buttons show); a ToDo entry added and checked survives a restart with
its mark.

Run: python3 tests/e2e/test_timer.py /path/to/vellumax
The screenshots of the message window are kept in test-artifacts/ beside the program.
"""

import math
import os
import struct
import subprocess
import sys
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

# Places on the main window (client area, pixels) as the tabs lay them out.
TAB_TIMER = harness.TABS["Timer"]
TAB_TODO = harness.TABS["ToDo"]
SECONDS_FIELD = (240, 150)
ACTIVATE = (178, 181)
TODO_TEXT = (178, 50)
TODO_FIRST_CHECK = (21, 158)
MINIMIZE = (75, 371)
MESSAGE_TITLE = "^Vellumax Timer Message$"


def window_image(x, wid):
    """The raw picture of one window (an XWD dump), to tell whether it changed."""
    r = subprocess.run(["xwd", "-silent", "-id", str(wid)], env=x.env(), capture_output=True, timeout=20)
    return r.stdout if r.returncode == 0 else None


def write_wave(path, seconds=0.4, rate=22050):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / rate)))
                          for i in range(int(seconds * rate)))
        w.writeframes(frames)


def write_empty_todo_file(path):
    key = "\u00bd" * 5
    text = f"{key} [TODO ENTRY FILE 4.31, DO NOT EDIT] {key}\r\n{key} [TODO ENTRY FILE END] {key}\r\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))


class TimerTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.sound_out = os.path.join(self.home.path, "alsa-out.raw")
        # The default ALSA device of this home writes every sample into a file.
        with open(os.path.join(self.home.path, ".asoundrc"), "w") as f:
            f.write('pcm.!default {\n  type file\n  slave.pcm "null"\n'
                    f'  file "{self.sound_out}"\n  format "raw"\n}}\n')
        self.wav = os.path.join(self.home.path, "bell.wav")
        write_wave(self.wav)
        harness.write_returning_user(self.home.hkcu, keys={
            harness.settings_key("MessageEntry"): {"PlayWave": "1", "WavePath": self.wav}})
        write_empty_todo_file(self.home.data_file("ToDoData.vlm"))

    def show_main_window(self, prog):
        icon = prog.wait_tray_icon()
        x, y, w, h = icon[1]
        self.x.click(x + w // 2, y + h // 2)
        wid, _ = wait_until(lambda: (self.x.main_windows() or [None])[0], 10, "the main window to show")
        time.sleep(0.3)
        return wid

    def click_in(self, wid, pos):
        self.x.xdotool("mousemove", "--window", str(wid), str(pos[0]), str(pos[1]), "click", "1")

    def message_window(self):
        found = self.x.visible_named(MESSAGE_TITLE)
        return found[0] if found else None

    def test_a_close_box_drawn_on_the_message_window_does_what_esc_does(self):
        # The window has no close box; openbox draws one anyway. Its click does nothing until the buttons show,
        # then it presses OK.
        harness.WindowManager.for_test(self, self.x)
        prog = self.start()
        main = self.show_main_window(prog)
        self.click_in(main, TAB_TIMER)
        time.sleep(0.3)
        self.click_in(main, SECONDS_FIELD)
        self.x.xdotool("type", "--delay", "50", "1")
        self.click_in(main, ACTIVATE)
        msg = wait_until(self.message_window, 6, "the timer message window")
        shown = time.monotonic()
        self.x.click(*harness.close_box_point(self.x, msg))
        time.sleep(max(0.0, shown + 3.5 - time.monotonic()))  # the buttons are there
        self.assertEqual(self.message_window(), msg, "the close box closed the window before its buttons")
        self.x.click(*harness.close_box_point(self.x, msg))
        wait_until(lambda: self.message_window() is None, 5, "the message window to close by its close box")
        self.assertTrue(prog.running())

    def test_countdown_pops_up_the_message_plays_the_sound_and_ok_closes_it(self):
        prog = self.start()
        main = self.show_main_window(prog)
        self.click_in(main, TAB_TIMER)
        time.sleep(0.3)
        self.click_in(main, SECONDS_FIELD)  # the click empties the field
        self.x.xdotool("type", "--delay", "50", "3")
        self.click_in(main, ACTIVATE)
        started = time.monotonic()

        msg = wait_until(self.message_window, 6, "the timer message window")
        appeared = time.monotonic() - started
        log(f"message window {msg} appeared {appeared:.2f} s after the start of the 3-second countdown")
        self.assertLessEqual(appeared, 4.5)
        self.assertGreaterEqual(appeared, 2.0, "the countdown ran out too early")
        time.sleep(0.3)  # painted
        before = window_image(self.x, msg)
        self.assertTrue(before, "no picture of the message window (xwd)")
        harness.screenshot("timer-message", settle=0)

        # Neither Enter nor Esc closes it before its buttons show.
        self.x.key(msg, "Return")
        self.x.key(msg, "Escape")
        time.sleep(0.3)
        self.assertIsNotNone(self.message_window(), "the window closed before its buttons appeared")

        # The buttons appear 3 s after the message: the only change of the window's picture.
        def buttons_shown():
            return window_image(self.x, msg) != before
        wait_until(buttons_shown, 6, "the message window's buttons", interval=0.1)
        buttons_after = time.monotonic() - started - appeared
        log(f"buttons appeared {buttons_after:.2f} s after the window")
        self.assertGreaterEqual(buttons_after, 2.5)
        self.assertLessEqual(buttons_after, 4.5)
        harness.screenshot("timer-message-buttons", settle=0.2)

        # The sound went to the ALSA file device.
        def samples():
            data = harness.read_bytes(self.sound_out) or b""
            return len(data) > 1000 and any(data) and len(data)
        n = wait_until(samples, 10, "sound samples in the ALSA file device", interval=0.1)
        log(f"the ALSA file device received {n} bytes of samples")

        # OK closes the window.
        g = self.x.geometry(msg)
        self.x.xdotool("mousemove", "--window", str(msg), str(g[2] // 4), str(g[3] - 35), "click", "1")
        wait_until(lambda: self.message_window() is None, 5, "the message window to close after OK")
        self.assertTrue(prog.running())

    def test_a_todo_entry_added_and_checked_survives_a_restart(self):
        prog = self.start()
        main = self.show_main_window(prog)
        self.click_in(main, TAB_TODO)
        time.sleep(0.3)
        self.click_in(main, TODO_TEXT)
        self.x.xdotool("type", "--delay", "20", "water the plants")
        self.x.xdotool("key", "Return")
        path = self.home.data_file("ToDoData.vlm")
        wait_until(lambda: harness.read_list(path, "TODO") == [(False, "water the plants")], 5,
                   "the new entry in the ToDo file")
        self.click_in(main, TODO_FIRST_CHECK)
        time.sleep(0.3)
        self.click_in(main, MINIMIZE)
        wait_until(lambda: harness.read_list(path, "TODO") == [(True, "water the plants")], 5,
                   "the check mark in the ToDo file")
        self.assertEqual(prog.terminate(), 0)

        prog = self.start()
        prog.wait_tray_icon()
        self.assertEqual(prog.terminate(), 0)
        self.assertEqual(harness.read_list(path, "TODO"), [(True, "water the plants")],
                         "the entry and its mark survive the restart")


if __name__ == "__main__":
    harness.main(TimerTest)
