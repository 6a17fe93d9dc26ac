#!/usr/bin/env python3
"""The clipboard's owner, end to end: an owner that stops answering (SIGSTOP) does not block the window, a 50 MB
text arrives whole while the window stays responsive, a clipboard marked secret is neither recorded nor taken
over, texts keep what their owner offered (NUL characters, Latin-1 STRING, text/plain;charset=utf-8), and a
write of the program that another owner overtakes leaves the copies after it recorded.
Prints the time to show the window under a hung owner and the time to record 50 MB.

Run: python3 tests/e2e/test_clip_owner.py /path/to/vellumax
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

MAX_TEXT = 32000
READ_TIMEOUT = 2.0  # the program gives up on an owner that does not answer for this long
SHOW_LIMIT = 1.5    # the window must show this soon after a tray click, whatever the clipboard's owner does
POLL_MET = 0.4      # by then the program has seen the change and a poll has asked for the new text


def big_text(size):
    """size characters in numbered lines of 100, so that a piece out of place shows."""
    return "".join(f"{i:09d} {'abcdefghi ' * 9}\n" for i in range(size // 100 + 1))[:size]


class OwnerTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.x.wait_clipboard_empty()

    def start_ready(self):
        """Starts the program; returns its tray icon once the start is through."""
        self.prog = harness.start_program(self.home)
        return self.prog.wait_started()

    def clip_list(self):
        entries = harness.read_list(self.home.clip_file)
        if isinstance(entries, harness.Damaged):
            self.fail(f"ClipData.vlm is {entries}")
        return entries or []

    def entry0(self):
        entries = self.clip_list()
        return entries[0] if entries else None

    def wait_entry0(self, text, timeout=10):
        """Waits until ClipData.vlm holds text as entry 0; returns the entries."""
        return wait_until(lambda: (lambda e: e if e and e[0] == text else None)(self.clip_list()), timeout,
                          f"{text[:40]!r} ({len(text)} characters) to become Clip entry 0", interval=0.005)

    def wait_owner_change(self, before, timeout=10):
        return wait_until(lambda: (lambda o: o if o != before else None)(self.x.selection_owner()), timeout,
                          "the new owner to take the clipboard", interval=0.0005)

    def click_and_time_window(self, icon, started=None):
        """Clicks the tray icon; returns the seconds from `started` (default: the click) until the main window
        is visible."""
        x, y, w, h = icon[1]
        clicked = time.monotonic()
        self.x.click(x + w // 2, y + h // 2)
        wait_until(self.x.main_windows, 30, "the main window to show", interval=0.005)
        return time.monotonic() - (started or clicked)

    def hide_window(self):
        wid = self.x.main_windows()[0][0]
        self.x.key(wid, "Escape")
        wait_until(lambda: not self.x.main_windows(), 10, "the main window to hide")

    def test_a_hung_owner_blocks_neither_the_window_nor_later_copies(self):
        icon = self.start_ready()
        first = "recorded before the next owner hangs"
        self.x.copy(first)
        self.wait_entry0(first)

        # Stop the next owner as soon as it owns the clipboard. If the program was quicker and read its text
        # before the stop, the hang was not tested: try again.
        for attempt in range(1, 4):
            hung_text = f"offered by an owner that stops answering, attempt {attempt}"
            before = self.x.selection_owner()
            hung = self.x.copy(hung_text)
            owner_window = self.wait_owner_change(before)
            hung.send_signal(signal.SIGSTOP)
            stopped = time.monotonic()
            time.sleep(POLL_MET)
            if self.entry0() != hung_text:
                break
            log(f"attempt {attempt}: the text was read before the stop; trying again")
            os.kill(hung.pid, signal.SIGCONT)
            harness.end_process(hung)
            first = hung_text
        else:
            self.fail("the owner could not be stopped before the program read it, three times")

        took = self.click_and_time_window(icon)
        log(f"attempt {attempt}: owner {owner_window:#x} stopped; main window shown {took * 1000:.0f} ms after the "
            f"tray click")
        self.assertLess(took, SHOW_LIMIT, "the tray click waited for the hung owner")
        self.assertEqual(self.x.selection_owner(), owner_window, "the stopped program no longer owns the clipboard")
        # While it hangs nothing is recorded, not even an empty text.
        time.sleep(max(0.0, stopped + READ_TIMEOUT + 0.5 - time.monotonic()))
        entries = self.clip_list()
        self.assertEqual(entries[0], first, "a clipboard that did not answer was recorded")
        self.hide_window()  # the window answers keys as well

        # The owner goes on and ends: the program takes the clipboard over with the text it had, and records
        # the next copy as usual.
        os.kill(hung.pid, signal.SIGCONT)
        harness.end_process(hung)
        self.assertEqual(wait_until(self.x.paste, 5, "the clipboard to offer a text again"), first)
        after = "copied after the hung owner ended"
        self.x.copy(after)
        entries = self.wait_entry0(after)
        self.assertEqual(entries[1], first)
        self.assertTrue(self.prog.running())

    def test_50_mb_arrive_whole_while_the_window_stays_responsive(self):
        icon = self.start_ready()
        text = big_text(50 * 2**20)
        before = self.x.selection_owner()
        self.x.copy(text, loops=1)  # xclip leaves after serving the program's one read
        self.wait_owner_change(before, timeout=30)
        owned = time.monotonic()
        shown = self.click_and_time_window(icon, started=owned)
        self.wait_entry0(text[:MAX_TEXT], timeout=60)
        recorded = time.monotonic() - owned
        log(f"50 MB: recorded as Clip entry 0 {recorded * 1000:.0f} ms after the copy; main window shown "
            f"{shown * 1000:.0f} ms after the copy")
        self.assertLess(shown, recorded + 1.0, "the window waited for the transfer")

        # The owner left after the transfer, so the program took the clipboard over with what it read: all of it.
        t0 = time.monotonic()
        pasted = self.x.paste(timeout=60)
        log(f"50 MB served back by the program in {(time.monotonic() - t0) * 1000:.0f} ms")
        self.assertIsNotNone(pasted, "the program did not take the 50 MB text over")
        self.assertEqual(len(pasted), len(text))
        self.assertTrue(pasted == text, "the text taken over differs from the one copied")
        self.assertTrue(self.prog.running())

    def secret_owner(self, text):
        """A password manager's clipboard: text, marked secret. Returns the owner once the program has read the mark."""
        owner = harness.spawn([harness.clipowner(), "secret", text], env=self.x.env(), stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.assertEqual([owner.stdout.readline().strip() for _ in range(2)], ["owned", "hint read"])
        return owner

    def test_a_clipboard_marked_secret_is_neither_recorded_nor_taken_over(self):
        self.start_ready()
        shown = "recorded before the secret"
        self.x.copy(shown)
        self.wait_entry0(shown)
        before = self.clip_list()
        watch = harness.XWatch(self.x.name)
        self.addCleanup(watch.close)

        # A copy after the secret is recorded by a later poll; its read lasts two polls, in which the secret would
        # have been recorded.
        self.secret_owner("s3cret pass phrase")
        later = "copied after the secret"
        harness.copy_over_polls(self.x, later)
        states = harness.list_states_until(self.home.clip_file, lambda e: e[0] == later, 10,
                                           "the copy after the secret to be recorded")
        self.assertEqual(states, [before, [later] + before], "a clipboard marked secret changed the Clip list")

        # The secret's owner goes away while it holds the clipboard, after a second read of it. The program does
        # not take the secret over: the clipboard is empty, and recorded so. A copy after that is recorded by a
        # later poll, and by then the program would have taken the clipboard over.
        secret = self.secret_owner("another pass phrase")
        watch.watch_owner()
        secret.stdin.write("again\n")
        secret.stdin.flush()
        self.assertEqual([secret.stdout.readline().strip() for _ in range(2)], ["owned", "hint read"])
        harness.end_process(secret)
        states = harness.list_states_until(self.home.clip_file, lambda e: e[0] == "", 10,
                                           "the emptied clipboard to be recorded")
        last = "copied after the secret's owner went away"
        self.x.copy(last)
        states += harness.list_states_until(self.home.clip_file, lambda e: e[0] == last, 10,
                                            f"{last!r} to be recorded")[1:]
        self.assertEqual(states, [[later] + before, ["", later] + before, [last, later] + before])
        # The owners since the second read: the secret's, none, the last copy's.
        self.assertEqual(watch.owners()[1:], [0, self.x.selection_owner()],
                         "the program took the secret over when its owner went away")

    def test_a_write_overtaken_by_another_owner_leaves_later_copies_recorded(self):
        # An owner that takes the clipboard anew a thousand times a second is newer than the event that led to
        # the program's write (a tray menu entry), so the X server refuses the write as the toolkit makes it (the
        # toolkit says "Cannot set X11 selection owner"). The owner then stops, and programs copy after it, the
        # last once the poll has long been quiet and then one that stops answering.
        harness.write_list_file(self.home.clip_file, ["three", "two", "one"], "CLIP")
        icon = self.start_ready()
        watch = harness.XWatch(self.x.name)
        try:
            for attempt in range(1, 6):
                refused = self.prog.stderr().count("Cannot set X11 selection owner")
                storm = harness.spawn([harness.clipowner(), "storm", f"storm {attempt}", "1000"],
                                      env=self.x.env(), stdout=subprocess.DEVNULL)
                time.sleep(0.5)
                _, menu, _ = watch.right_click(icon)
                self.x.xdotool("key", "3")
                watch.wait_unmapped(menu)
                time.sleep(0.2)
                storm.send_signal(signal.SIGSTOP)
                first = f"copied after write {attempt} was overtaken"
                self.x.copy(first)
                if self.prog.stderr().count("Cannot set X11 selection owner") > refused:
                    break
                log(f"attempt {attempt}: the write was not overtaken; trying again")
                self.wait_entry0(first)
                time.sleep(1.0)  # apart by more than the double-click time
            else:
                self.skipTest("the storm never overtook the program's write in five attempts")
        finally:
            watch.close()
        self.wait_entry0(first, timeout=5)
        time.sleep(2.5)  # the flash is over: the poll sleeps until the clipboard changes
        later = "copied once the poll was quiet"
        self.x.copy(later)
        self.wait_entry0(later, timeout=2)

        before = self.x.selection_owner()
        hung = self.x.copy("offered by an owner that then stops answering")
        self.wait_owner_change(before)
        hung.send_signal(signal.SIGSTOP)
        took = self.click_and_time_window(icon)
        started = time.monotonic()
        self.hide_window()
        hidden = time.monotonic() - started
        log(f"under the stopped owner: main window shown {took * 1000:.0f} ms after the tray click, hidden "
            f"{hidden * 1000:.0f} ms after Escape")
        self.assertLess(max(took, hidden), SHOW_LIMIT, "the window waited for the stopped owner")
        time.sleep(0.6)  # apart by more than the double-click time
        self.click_and_time_window(icon)
        started = time.monotonic()
        self.assertEqual(self.prog.terminate(), 0, "the end after SIGTERM: exit status")
        self.assertLess(time.monotonic() - started, 1.0, "the end after SIGTERM took too long")
        self.prog = None

    def test_texts_keep_what_their_owner_offered(self):
        self.start_ready()
        # (case, bytes offered, the one format offered, text recorded)
        cases = [
            ("UTF-8 with NUL characters", b"a\0b", "UTF8_STRING", "a\0b"),
            ("only NUL characters", b"\0\0", "UTF8_STRING", "\0\0"),
            ("Latin-1 STRING", "Café ½ naïve".encode("latin-1"), "STRING", "Café ½ naïve"),
            ("text/plain;charset=utf-8", "Привет ½ €".encode(), "text/plain;charset=utf-8", "Привет ½ €"),
        ]
        for label, data, target, expected in cases:
            with self.subTest(label):
                self.x.copy_bytes(data, target)
                self.wait_entry0(expected)
                raw = harness.read_bytes(self.home.clip_file)
                stored = expected.encode("utf-8") if raw.startswith(harness.BOM) else expected.encode("cp1252")
                self.assertIn(b"\r\n" + stored + b"\r\n", raw, "the entry's bytes in ClipData.vlm")


if __name__ == "__main__":
    harness.main(OwnerTest)
