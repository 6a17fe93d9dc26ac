#!/usr/bin/env python3
"""Pastes into the program's fields, end to end. From a clipboard owner that never answers (a hung program), a
paste by Ctrl+V, Shift+Insert, the context menu's Paste or the middle click inserts nothing, the window answers the
next key at once and the program lives on. From owners that answer, a paste inserts their text: the clipboard's,
the selection's on a middle click, and a password manager's secret, which still is not recorded.
Prints how long the window took to answer after each paste from the hung owner.

Run: python3 tests/e2e/test_paste.py /path/to/vellumax
"""

import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

READ_TIMEOUT = 2.0  # the program gives up on an owner that does not answer for this long
ANSWER_LIMIT = 1.0  # the window answers a key this soon after a paste, whatever the owner does

# Places on the main window (client area, pixels) as the tabs lay them out.
TAB_PAD = harness.TABS["Pad"]
PAD_TEXT = (169, 92)
PAD_ADD = (42, 338)
TAB_TIMER = harness.TABS["Timer"]
MESSAGE = (169, 284)

# A password manager's clipboard: the text, marked secret.
SECRET_OWNER_TCL = r"""
wm withdraw .
clipboard clear
clipboard append -type x-kde-passwordManagerHint -- secret
clipboard append -- $::env(SECRET_TEXT)
"""


class PasteTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        harness.write_returning_user(self.home.hkcu)
        harness.write_list_file(self.home.data_file("PadData.vlm"), [])
        harness.write_list_file(self.home.clip_file, ["first clip"], "CLIP")
        self.prog = self.start()
        x, y, w, h = self.prog.wait_tray_icon()[1]
        self.x.click(x + w // 2, y + h // 2)
        self.wid = wait_until(lambda: (self.x.main_windows() or [None])[0], 10, "the main window to show")[0]
        time.sleep(0.3)

    # ---- the window and its fields ----

    def click_in(self, pos, button=1):
        self.x.xdotool("mousemove", "--window", str(self.wid), str(pos[0]), str(pos[1]), "click", str(button))

    def open_field(self, tab, field):
        """Shows the tab and puts the cursor into an empty field."""
        self.click_in(tab)
        time.sleep(0.3)
        self.click_in(field)
        self.x.xdotool("key", "ctrl+a", "BackSpace")

    def message(self):
        """The Timer's message field, as the program stores it with each change."""
        hive = harness.read_hive(self.home.hkcu)
        return harness.hive_value(hive, harness.settings_key("MessageEntry"), "MessageEntry") or ""

    def wait_message(self, text, timeout=10):
        wait_until(lambda: self.message() == text, timeout, f"the Timer message to read {text!r}", interval=0.005)

    def add_pad_text(self):
        """Adds the Pad text field's text as a Pad entry (which empties the field); returns the text once stored."""
        before = harness.read_list(self.home.data_file("PadData.vlm"), "PAD") or []
        self.click_in(PAD_ADD)
        entries = wait_until(lambda: (lambda e: e if isinstance(e, list) and len(e) > len(before) else None)(
            harness.read_list(self.home.data_file("PadData.vlm"), "PAD")), 10, "the Pad entry to be stored",
            interval=0.005)
        return entries[0][1]

    # ---- owners and pastes ----

    def own(self, args, selection="CLIPBOARD", env=None, feed=b""):
        """Starts a program that takes the selection (after reading `feed`); returns once it owns it."""
        before = self.x.selection_owner(selection)
        owner = harness.spawn(args, env=env or self.x.env(), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        owner.stdin.write(feed)
        owner.stdin.close()
        wait_until(lambda: self.x.selection_owner(selection) not in (0, before), 10, f"the new owner of {selection}",
                   interval=0.002)
        return owner

    def own_silently(self, selection):
        return self.own([harness.clipowner(), "silent", selection], selection)

    def own_text(self, text, selection="CLIPBOARD"):
        return self.own(["xclip", "-selection", selection.lower(), "-quiet", "-t", "UTF8_STRING"], selection,
                        feed=text.encode())

    def paste(self, how, field):
        """Pastes into the field at `field` by a key, the context menu or a middle click."""
        if how == "menu":
            watch = harness.XWatch(self.x.name)
            try:
                info = harness.window_info(self.x, self.wid)
                watch.press(info["x"] + field[0], info["y"] + field[1], 3)
                watch.wait_popup(timeout=ANSWER_LIMIT)
            finally:
                watch.close()
            self.x.xdotool("key", "p")  # the menu's &Paste
        elif how == "middle":
            self.click_in(field, button=2)
        else:
            self.x.xdotool("key", how)

    # ---- the tests ----

    def test_a_paste_from_an_owner_that_never_answers_inserts_nothing_and_the_window_answers_at_once(self):
        # (case, tab, field, the selection its owner holds and never serves, how it is pasted)
        cases = [
            ("Ctrl+V into the Pad text", TAB_PAD, PAD_TEXT, "CLIPBOARD", "ctrl+v"),
            ("Shift+Insert into the Timer message", TAB_TIMER, MESSAGE, "CLIPBOARD", "shift+Insert"),
            ("the Timer message's context menu", TAB_TIMER, MESSAGE, "CLIPBOARD", "menu"),
            ("a middle click in the Timer message", TAB_TIMER, MESSAGE, "PRIMARY", "middle"),
        ]
        for label, tab, field, selection, how in cases:
            with self.subTest(label):
                self.open_field(tab, field)
                hung = self.own_silently(selection)
                pasted = time.monotonic()
                self.paste(how, field)
                self.x.xdotool("type", "c")  # the next key: it must be answered while the owner keeps silent
                if field == PAD_TEXT:
                    self.assertEqual(self.add_pad_text(), "c")
                else:
                    self.wait_message("c")
                answered = time.monotonic() - pasted
                log(f"{label}: the key after the paste answered in {answered * 1000:.0f} ms")
                self.assertLess(answered, ANSWER_LIMIT, "the window waited for the owner")

                # Once the program has given the owner up, still nothing has come in: the field holds what was
                # typed alone.
                time.sleep(max(0.0, pasted + READ_TIMEOUT + 0.5 - time.monotonic()))
                self.assertTrue(self.prog.running(), f"the program ended: {self.prog.stderr()[-2000:]!r}")
                if field == PAD_TEXT:
                    self.click_in(PAD_TEXT)  # the Add button moved the cursor on
                    self.x.xdotool("type", "d")
                    self.assertEqual(self.add_pad_text(), "d")
                else:
                    self.x.xdotool("type", "d")
                    self.wait_message("cd")
                harness.end_process(hung)

    def test_a_paste_from_an_owner_that_answers_inserts_its_text(self):
        # (case, the text, the selection that holds it, how it is pasted)
        cases = [
            ("Ctrl+V", "pasted from the clipboard, Grüße\nsecond line", "CLIPBOARD", "ctrl+v"),
            ("the context menu", "pasted by the menu", "CLIPBOARD", "menu"),
            ("a middle click", "the selected text", "PRIMARY", "middle"),
        ]
        for label, text, selection, how in cases:
            with self.subTest(label):
                self.open_field(TAB_TIMER, MESSAGE)
                self.wait_message("")
                self.own_text(text, selection)
                self.paste(how, MESSAGE)
                self.wait_message(text)
        self.assertTrue(self.prog.running())

    def test_a_password_managers_secret_is_pasted_but_not_recorded(self):
        if shutil.which("wish") is None:
            self.skipTest("needs wish (Debian: tk8.6)")
        secret = "s3cret pass phrase"
        self.open_field(TAB_TIMER, MESSAGE)
        script = os.path.join(self.home.path, "secret.tcl")
        with open(script, "w") as f:
            f.write(SECRET_OWNER_TCL)
        self.own(["wish", script], env=dict(self.x.env(), SECRET_TEXT=secret))
        self.paste("ctrl+v", MESSAGE)
        self.wait_message(secret)
        # A copy after the secret is recorded by a later poll; by then the secret would have been recorded too.
        self.own_text("after the secret")
        clips = wait_until(lambda: (lambda c: c if c and c[0] == "after the secret" else None)(
            harness.read_list(self.home.clip_file)), 10, "the copy after the secret to be recorded", interval=0.005)
        self.assertNotIn(secret, clips, "the secret was recorded")


if __name__ == "__main__":
    harness.main(PasteTest)
