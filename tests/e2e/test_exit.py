#!/usr/bin/env python3
"""The end of the program and hostile clipboard owners, end to end.

SIGTERM ends the program quickly with the three lists written, in every state (a full list of long texts, a
transfer under way, a large clipboard of its own); it ends also while a message box is open (one of the start
included) and while a list cannot be written; the X server going away still writes an unsaved change. An owner
that trickles its text does not stop recording, and a live owner that empties the clipboard is recorded as "".
Prints the time from SIGTERM to the end of the process in each state.

Run: python3 tests/e2e/test_exit.py /path/to/vellumax
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

QUICK_END = 0.3    # SIGTERM to the end of the process, lists written
BOXED_END = 1.0    # the same with a message box open or a list that cannot be written
RECORD_WITHIN = 1.0
MAX_TEXT = 32000
K = harness.MARKER_KEY


def clip_file_bytes(texts):
    lines = [f"{K} [CLIP ENTRY FILE 4.31, DO NOT EDIT] {K}"]
    for i, t in enumerate(texts):
        lines += [f"{K} [CLIP ENTRY {i}] {K}", t]
    lines.append(f"{K} [CLIP ENTRY FILE END] {K}")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def long_text(i):
    return (f"entry {i:03d} " + "lorem ipsum dolor sit amet " * 1200)[:MAX_TEXT]


class ExitTest(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.x.wait_clipboard_empty()
        self.prog = None

    def fresh_home(self):
        """For the next case of a table: everything of the last one ended, a new home, an empty clipboard."""
        self.end_started()
        self.x.wait_clipboard_empty()
        self.home = harness.Home()
        os.makedirs(self.home.user_data)

    # ---- helpers

    def settings(self, **values):
        harness.write_returning_user(self.home.hkcu, values)

    def start_ready(self, display=None):
        """Starts the program (on another X server when given); returns its tray icon once the start is through."""
        self.prog = harness.start_program(self.home, {"DISPLAY": display.name} if display else None)
        return self.prog.wait_started(display)

    def clip_list(self):
        entries = harness.read_list(self.home.clip_file)
        if isinstance(entries, harness.Damaged):
            self.fail(f"ClipData.vlm is {entries}")
        return entries or []

    def wait_entry0(self, text, timeout=10):
        return wait_until(lambda: (lambda e: e if e and e[0] == text else None)(self.clip_list()), timeout,
                          f"{text[:40]!r} ({len(text)} characters) to become Clip entry 0", interval=0.005)

    def forget_pad_and_todo_files(self):
        """Removes the Pad and ToDo files, so that their presence after the end shows the exit wrote them."""
        for name in ("PadData.vlm", "ToDoData.vlm"):
            if os.path.exists(self.home.data_file(name)):
                os.remove(self.home.data_file(name))

    def sigterm(self, limit, label):
        """SIGTERM; returns the exit status once the process has ended, failing when that took over `limit` s."""
        self.prog.exit_bound = limit
        status = self.prog.terminate(10)
        log(f"{label}: SIGTERM to the end of the process {self.prog.exit_seconds * 1000:.0f} ms, status {status}")
        self.assertLess(self.prog.exit_seconds, limit,
                        f"{label}: the program took {self.prog.exit_seconds:.2f} s to end after SIGTERM")
        return status

    def assert_lists_written(self, entry0=None):
        for name, kind in (("PadData.vlm", "PAD"), ("ToDoData.vlm", "TODO"), ("ClipData.vlm", "CLIP")):
            entries = harness.read_list(self.home.data_file(name), kind)
            self.assertIsNotNone(entries, f"{name} was not written at the end")
            self.assertIsInstance(entries, list, f"{name}: {entries}")
        if entry0 is not None:
            self.assertEqual(self.clip_list()[0], entry0)

    # ---- SIGTERM

    def test_sigterm_ends_quickly_with_the_lists_written(self):
        states = ("a full list of 100 long texts", "a transfer under way", "a large clipboard of its own",
                  "a clipboard manager that does not answer")
        for state in states:
            with self.subTest(state):
                self.fresh_home()
                self.settings(ClipEntriesMax="99")
                with open(self.home.clip_file, "wb") as f:
                    f.write(clip_file_bytes([long_text(i) for i in range(100)]))
                self.start_ready()
                self.forget_pad_and_todo_files()
                if state == states[0]:
                    text = "a new clip into a full list"
                    self.x.copy(text)
                    self.wait_entry0(text)
                elif state == states[1]:
                    text = "recorded before the transfer"
                    self.x.copy(text)
                    self.wait_entry0(text)
                    before = self.x.selection_owner()
                    self.x.copy("t" * (60 * 2**20))
                    wait_until(lambda: self.x.selection_owner() != before, 30, "the 60 MB owner", interval=0.001)
                    time.sleep(0.15)  # the program is reading it
                elif state == states[3]:
                    # The program owns the clipboard (entry 0 went back on it at the start) and hands it to the
                    # manager at its end; the manager takes the request and never answers.
                    text = long_text(0)
                    wait_until(lambda: self.x.paste(timeout=2) == text, 10, "entry 0 on the clipboard")
                    manager = harness.spawn([harness.clipowner(), "manager", "-"], env=self.x.env(),
                                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                    self.assertEqual(manager.stdout.readline().strip(), "owned")
                else:
                    text = "large " + "lorem ipsum dolor sit amet\n" * (3 * 2**20 // 27)
                    xclip = self.x.copy(text, loops=1)  # xclip leaves after the program's read
                    text = text[:MAX_TEXT]
                    self.wait_entry0(text, timeout=20)
                    wait_until(lambda: xclip.poll() is not None and self.x.selection_owner() != 0, 10,
                               "the program to take the clipboard over")
                    # Someone pastes it just as the session ends.
                    harness.spawn(["xclip", "-o", "-selection", "clipboard"], env=self.x.env(),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    time.sleep(0.02)
                self.assertEqual(self.sigterm(QUICK_END, state), 0)
                self.assert_lists_written(text if state != states[1] else None)
                self.assertEqual(len(self.clip_list()), 100)

    def test_sigterm_ends_the_program_while_a_message_box_is_open(self):
        cases = ("the warning of a long clip", "a message of the start", "a list that cannot be written",
                 "a start waiting for a clipboard owner that does not answer")
        for case in cases:
            with self.subTest(case):
                self.fresh_home()
                if case == cases[0]:
                    self.settings(Warning="1")
                    self.start_ready()
                    self.forget_pad_and_todo_files()
                    text = "w" * 40000
                    self.x.copy(text)
                    wait_until(lambda: self.x.visible_named("^Vellumax: Entry larger than 32KB$"), 10,
                               "the warning box")
                    self.assertEqual(self.sigterm(BOXED_END, case), 0)
                    self.assert_lists_written(text[:MAX_TEXT])
                elif case == cases[1]:
                    self.settings()
                    damaged = clip_file_bytes(["an entry " * 40]).rsplit(b"\r\n", 2)[0]  # no end line
                    with open(self.home.clip_file, "wb") as f:
                        f.write(damaged)
                    self.prog = harness.start_program(self.home)
                    wait_until(lambda: self.x.visible_named("file damaged"), 10, "the box about the damaged file")
                    self.assertEqual(self.sigterm(BOXED_END, case), 0)
                    # Ended before its lists were loaded: the start writes nothing of its own.
                    self.assertEqual(harness.read_bytes(self.home.clip_file), damaged)
                elif case == cases[3]:
                    self.settings()
                    with open(self.home.clip_file, "wb") as f:  # a list of the user's own: the start reads the clipboard
                        f.write(clip_file_bytes(["saved clip"]))
                    before = self.x.selection_owner()
                    hung = self.x.copy("offered by an owner that stops answering")
                    wait_until(lambda: self.x.selection_owner() != before, 10, "the owner", interval=0.001)
                    hung.send_signal(signal.SIGSTOP)
                    try:
                        # The start's first read waits up to 2 s for the stopped owner; SIGTERM comes meanwhile.
                        self.prog = harness.start_program(self.home)
                        time.sleep(0.8)
                        self.sigterm(BOXED_END, case)
                    finally:
                        hung.send_signal(signal.SIGCONT)
                else:
                    self.settings()
                    self.start_ready()
                    # A folder in the place of the Pad file: its rewrite fails, the other two go on.
                    self.forget_pad_and_todo_files()
                    os.mkdir(self.home.data_file("PadData.vlm"))
                    self.assertEqual(self.sigterm(BOXED_END, case), 0)
                    self.assertIn("occured while Vellumax tried to write", self.prog.stderr())
                    self.assertIsInstance(harness.read_list(self.home.data_file("ToDoData.vlm"), "TODO"), list)
                    self.assertEqual(self.x.visible_named("^Vellumax Message$"), [])

    def test_the_end_of_the_x_server_still_writes_an_unsaved_edit(self):
        other = harness.Display()
        other.start()
        self.settings()
        icon = self.start_ready(other)
        x, y, w, h = icon[1]
        other.click(x + w // 2, y + h // 2)
        wid, (wx, wy, ww, wh) = wait_until(lambda: (other.main_windows() or [None])[0], 10, "the main window")
        # A click into the current-clip field at the top of the Clip tab; an edit there is saved when the
        # field loses the focus.
        other.xdotool("windowfocus", "--sync", str(wid))
        other.click(wx + ww // 2, wy + 70)
        other.xdotool("key", "ctrl+End")
        before = self.clip_list()
        typed = " edited before the X server went away"
        other.xdotool("type", "--delay", "5", typed)
        # Each key puts the field's text on the clipboard: once it ends with the whole edit, the program has handled
        # every key, and a write on a key would have come by then.
        wait_until(lambda: (other.paste(timeout=2) or "").endswith(typed), 10, "the edit on the clipboard")
        self.assertEqual(self.clip_list(), before, "the edit was written before the X server went away")
        harness.end_process(other.trayer)
        t0 = time.monotonic()
        other.kill_server()
        status = self.prog.wait_exit(5, since=t0, after="the X server's end")
        log(f"X server killed: the program ended {self.prog.exit_seconds * 1000:.0f} ms later, status {status}")
        self.assertTrue(self.clip_list() and self.clip_list()[0].endswith(typed),
                        f"entry 0 after the X server's end: {self.clip_list()[:1]!r}")
        self.assert_lists_written()

    # ---- clipboard owners

    def test_a_trickling_owner_does_not_stop_recording(self):
        self.settings()
        self.start_ready()
        # The next copy comes while the trickle is still being read, or after the program has given it up.
        for label, wait in (("during the read", 0.8), ("after the read was given up", 3.0)):
            with self.subTest(label):
                trickle = harness.spawn([harness.clipowner(), "trickle", "trickled " + label, "1500"],
                                        env=self.x.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)
                self.assertEqual(trickle.stdout.readline().strip(), "owned")
                time.sleep(wait)
                text = "copied " + label
                self.x.copy(text)
                t0 = time.monotonic()
                self.wait_entry0(text, timeout=5)
                took = time.monotonic() - t0
                log(f"trickling owner, next copy {label}: recorded {took * 1000:.0f} ms after the copy")
                self.assertLess(took, RECORD_WITHIN)
                self.assertNotIn("trickled " + label, self.clip_list())
        self.assertTrue(self.prog.running())

    def test_an_empty_clipboard_is_taken_over_only_when_its_owner_went_away(self):
        self.settings()
        self.start_ready()
        watch = harness.XWatch(self.x.name)
        self.addCleanup(watch.close)
        watch.watch_owner()
        for how in ("gives the clipboard up and goes on running", "ends"):
            with self.subTest(how):
                text = f"owned by a program that {how}"
                owner = harness.spawn([harness.clipowner(), "clear", text], env=self.x.env(), stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                self.assertEqual(owner.stdout.readline().strip(), "owned")
                self.wait_entry0(text)
                watch.owners()
                watch.owner_changes.clear()
                if how == "ends":
                    harness.end_process(owner)
                    self.assertEqual(wait_until(self.x.paste, 5, "the clipboard to offer a text again"), text)
                else:
                    owner.stdin.write("clear\n")
                    owner.stdin.flush()
                    self.assertEqual(owner.stdout.readline().strip(), "cleared")
                    entries = self.wait_entry0("", timeout=5)
                    self.assertEqual(entries[1], text)
                # A copy after that is recorded by a later poll, its read lasting two polls: by then the program would
                # have recorded something of its take-over, or taken the emptied clipboard over.
                before = self.clip_list()
                later = f"copied after the owner that {how}"
                harness.copy_over_polls(self.x, later)
                states = harness.list_states_until(self.home.clip_file, lambda e: e[0] == later, 10,
                                                   f"{later!r} to become Clip entry 0")
                # An empty entry 0 gives way to the next clip.
                expected = [later] + (before if how == "ends" else before[1:])
                self.assertEqual(states, [before, expected], "the Clip list from the owner's leaving to the next copy")
                owners = watch.owners()
                if how == "ends":
                    self.assertEqual((len(owners), owners[0]), (3, 0), f"the clipboard's owners since: {owners}")
                else:
                    self.assertEqual(owners, [0, self.x.selection_owner()],
                                     "the program put the emptied text back (the clipboard's owners since)")
                    self.assertTrue(owner.poll() is None)
                    harness.end_process(owner)


if __name__ == "__main__":
    harness.main(ExitTest)
