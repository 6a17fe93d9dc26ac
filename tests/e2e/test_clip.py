#!/usr/bin/env python3
"""Clip-List, end to end: texts copied by another program (xclip) become Clip entry 0 in ClipData.vlm, the list
survives a restart, a burst of copies with kill -9 in the middle never leaves a broken file, and a text outlives
the program that copied it.

Run: python3 tests/e2e/test_clip.py /path/to/vellumax
"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

MAX_TEXT = 32000
LIST_SIZE = 50  # the default ClipEntriesMax "49" is the highest index

LATIN = "Café ½ price, 5 € – naïve\nsecond line after a bare line feed"
NON_LATIN = "Привет, мир — 你好，世界 😀"
LONG = "".join(f"{i:07d} long text line of eighty characters, filled up with words.....\n" for i in range(600))[:40000]
MULTI_LINE = "first line\r\n\r\nthird line after an empty one"
ENDS_WITH_LINE_END = "a text that ends with a line end\r\n"


def template_entry0():
    entries = harness.read_list(os.path.join(os.path.dirname(harness.program()), "Templates", "ClipData.vlm"))
    return entries[0] if isinstance(entries, list) and entries else None


def after_new_clip(entries, text):
    """The Clip-List after the poll records text as a new clip."""
    text = text[:MAX_TEXT]
    if entries and entries[0] == text:
        return list(entries)
    if text in entries[1:]:
        rest = list(entries)
        del rest[len(rest) - 1 - rest[::-1].index(text)]
        return [text] + rest
    rest = list(entries)
    if len(rest) >= LIST_SIZE and rest[0] != "":
        del rest[LIST_SIZE - 1]
    return [text] + rest


class ClipTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.x.wait_clipboard_empty()
        self.owners = []

    def start_ready(self, expect_on_clipboard=None):
        """Starts the program and waits until its start-up is through (icon docked, lists loaded, settings
        recorded) and, when given, until that text is on the clipboard."""
        prog = self.start()
        prog.wait_started()
        if expect_on_clipboard is not None:
            wait_until(lambda: self.x.paste() == expect_on_clipboard, 10,
                       f"the clipboard to hold {expect_on_clipboard[:40]!r} after the start")
        return prog

    def copy(self, text, loops=None):
        owner = self.x.copy(text, loops=loops)
        self.owners.append(owner)
        return owner

    def clip_list(self):
        entries = harness.read_list(self.home.clip_file)
        if isinstance(entries, harness.Damaged):
            self.fail(f"ClipData.vlm is {entries}")
        return entries

    def wait_entry0(self, text, timeout=10):
        """Waits until ClipData.vlm holds text as entry 0; returns (entries, seconds waited)."""
        t0 = time.monotonic()
        entries = wait_until(lambda: (lambda e: e if e and e[0] == text else None)(self.clip_list()), timeout,
                             f"{text[:40]!r} ({len(text)} characters) to become Clip entry 0", interval=0.005)
        return entries, time.monotonic() - t0

    def assert_no_message_boxes(self):
        for title in ("^Vellumax already running$", "file damaged", "^Vellumax Message$"):
            self.assertEqual(self.x.visible_named(title), [], f"unexpected message box {title!r}")

    def test_copied_texts_become_entry_0_and_older_ones_slide_down(self):
        welcome = template_entry0()
        self.start_ready(welcome)
        expected = [welcome] if welcome is not None else []
        for label, text in (("Latin", LATIN), ("non-Latin", NON_LATIN), ("40000 characters", LONG)):
            self.copy(text)
            entries, took = self.wait_entry0(text[:MAX_TEXT])
            log(f"{label}: recorded {took * 1000:.0f} ms after the copy")
            expected = after_new_clip(expected, text)
            self.assertEqual(entries, expected, f"the list after copying the {label} text")
            data = harness.read_bytes(self.home.clip_file)
            if text is LATIN:
                self.assertFalse(data.startswith(harness.BOM), "a Windows-1252 list must not get a byte-order mark")
                self.assertIn(LATIN.encode("cp1252"), data, "the Latin text must be stored in Windows-1252")
            else:
                self.assertTrue(data.startswith(harness.BOM), "a list with non-Latin text must be UTF-8 with a BOM")
        self.assertEqual(self.x.paste(), LONG, "the clipboard itself keeps all 40000 characters")

        # An older entry copied again moves to the top; the count stays.
        self.copy(LATIN)
        entries, _ = self.wait_entry0(LATIN)
        self.assertEqual(entries, [LATIN, LONG[:MAX_TEXT], NON_LATIN] + ([welcome] if welcome is not None else []))

        # The text that already is entry 0 adds nothing: the file is not even rewritten. This xclip serves one
        # request, the program's read, and leaves; the program takes the clipboard over once it has dealt
        # with what it read.
        before = os.stat(self.home.clip_file).st_mtime_ns, harness.read_bytes(self.home.clip_file)
        owner = self.copy(LATIN, loops=1)
        wait_until(lambda: owner.poll() is not None, 10, "the program to read the copy")
        wait_until(lambda: self.x.paste(timeout=2) == LATIN, 10, "the program to take the clipboard over")
        after = os.stat(self.home.clip_file).st_mtime_ns, harness.read_bytes(self.home.clip_file)
        self.assertEqual(after, before, "copying entry 0 again changed ClipData.vlm")

    def test_the_list_survives_a_restart(self):
        welcome = template_entry0()
        prog = self.start_ready(welcome)
        for text in (LATIN, MULTI_LINE, ENDS_WITH_LINE_END, NON_LATIN):
            self.copy(text)
            self.wait_entry0(text)
        saved = self.clip_list()
        self.assertEqual(prog.terminate(), 0)
        self.assertEqual(self.clip_list(), saved, "the exit must write the same list")

        # Restart with an empty clipboard: the list comes back whole and entry 0 is put on the clipboard, and
        # the next copy comes after it without a second entry of the restored text.
        for o in self.owners:
            harness.end_process(o)
        self.x.wait_clipboard_empty()
        prog = self.start_ready(saved[0])
        self.assertEqual(self.clip_list(), saved, "the list after a restart")
        probe = "copied after the restart"
        self.copy(probe)
        entries, _ = self.wait_entry0(probe)
        self.assertEqual(entries, [probe] + saved, "the restored entry 0 was recorded again")
        self.assert_no_message_boxes()
        self.assertEqual(prog.terminate(), 0)
        saved = [probe] + saved
        self.assertEqual(self.clip_list(), saved, "the exit after a restart")

        # Restart while another program holds a text: that text stays and becomes the new entry 0.
        other = "held by another program during the start"
        self.copy(other)
        self.start_ready(other)
        entries, _ = self.wait_entry0(other)
        self.assertEqual(entries, [other] + saved)
        self.assertEqual(self.x.paste(), other)

    def test_a_burst_with_kill_9_never_leaves_a_broken_file(self):
        welcome = template_entry0()
        expected_at_start = None  # after a kill: what the next start must show
        last_copied = None
        rng = random.Random(476)
        for round_no in range(4):
            prog = self.start_ready(welcome if round_no == 0 else None)
            if expected_at_start is not None:
                entries, _ = self.wait_entry0(last_copied[:MAX_TEXT])
                self.assertEqual(entries, expected_at_start, "the list reloaded after kill -9")
            self.assert_no_message_boxes()

            kill_at = 8 + 6 * round_no
            texts = []
            for i in range(30):
                # Some long and some non-Latin texts, so writes take a while and switch between the encodings.
                body = ("x" * 30000) if i % 4 == 0 else ("ж" if i % 3 == 0 else "")
                texts.append(f"burst {round_no}-{i:02d} {body}")
            for i, text in enumerate(texts):
                self.copy(text)
                time.sleep(0.05)
                self.clip_list()  # whole at every moment
                if i == kill_at:
                    delay = rng.uniform(0, 0.25)  # anywhere in a poll interval, so also within a write
                    time.sleep(delay)
                    prog.kill9()
                    log(f"round {round_no}: kill -9 {delay * 1000:.0f} ms after copy {i}")
            entries = self.clip_list()
            self.assertIsNotNone(entries, "no ClipData.vlm after the burst")
            ours = [e for e in entries if e.startswith(f"burst {round_no}-")]
            log(f"round {round_no}: {len(entries)} entries, {len(ours)} of this burst")
            self.assertTrue(ours, f"nothing of the burst was recorded in the {kill_at * 50} ms before the kill")
            self.assertEqual(len(set(entries)), len(entries), "an entry appears twice")
            order = [texts.index(e) for e in ours]
            self.assertEqual(order, sorted(order, reverse=True), "the burst's entries are not newest first")
            self.assertEqual(entries[:len(ours)], ours, "the burst's entries are not at the top")
            last_copied = texts[-1]
            expected_at_start = after_new_clip(entries, last_copied)

        prog = self.start()
        prog.wait_tray_icon()
        entries, _ = self.wait_entry0(last_copied[:MAX_TEXT])
        self.assertEqual(entries, expected_at_start)
        self.assert_no_message_boxes()
        self.assertEqual(prog.terminate(), 0)
        self.assertEqual(self.clip_list(), expected_at_start)
        log(f"data folder after the kills: {sorted(os.listdir(self.home.user_data))}")

    def test_a_text_outlives_the_program_that_copied_it(self):
        self.start_ready(template_entry0())
        text = "copied by a program that leaves right after"
        owner = self.copy(text, loops=1)  # xclip ends after serving one request: the program's read
        self.wait_entry0(text)
        wait_until(lambda: owner.poll() is not None, 10, "xclip to exit after its one request")
        got = wait_until(lambda: self.x.paste(), 5, "the clipboard to offer the text again")
        self.assertEqual(got, text, "the program did not take the clipboard over when its owner left")
        before = self.clip_list()
        later = "copied after the take-over"
        self.copy(later)
        entries, _ = self.wait_entry0(later)
        self.assertEqual(entries, [later] + before, "taking the clipboard over added an entry")
        self.assertEqual(entries.count(text), 1)


if __name__ == "__main__":
    harness.main(ClipTest)
