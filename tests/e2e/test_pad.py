#!/usr/bin/env python3
"""Pad-List, end to end: a "{SCRIPT}" entry double-clicked on the Pad tab, or chosen in the tray menu, is typed
as real key strokes into another X client (a small Tk window of the test's own) exactly as written, Latin and
non-Latin characters, Shift and Ctrl combinations, Enter and repeats, whatever locks and modifiers the user has in
force (given back afterwards), changes the keymap for characters it lacks once a batch (not once a character),
and leaves the keymap as it was with no key held; a plain entry lands on the clipboard and becomes the newest
Clip entry; LastSort "1" reorders the Pad file.
Prints how long a script of 1000 characters takes to type.

Run: python3 tests/e2e/test_pad.py /path/to/vellumax
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log, wait_until  # noqa: E402

# The target: a frame that records every key press it gets as "keysym TAB state TAB server time TAB codes".
TARGET_TCL = r"""
wm title . "PadTarget"
wm geometry . 320x120+20+20
frame .f -width 320 -height 120 -takefocus 1 -background white
pack .f
set log [open $::env(TARGET_LOG) w]
fconfigure $log -encoding utf-8 -buffering line
proc rec {k s a t} {
    global log
    set codes {}
    foreach c [split $a ""] { lappend codes [scan $c %c] }
    puts $log "$k\t$s\t$t\t[join $codes ,]"
}
bind .f <KeyPress> {rec %K %s %A %t}
bind .f <ButtonPress> {focus .f}
focus -force .f
"""

MAPPING_NOTIFY, MAPPING_KEYBOARD = 34, 1
SHIFT_MASK, LOCK_MASK, XK_SHIFT_L = 1, 2, 0xFFE1
MODIFIER_KEYSYMS = {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R", "Meta_L", "Meta_R"}
SCRIPT = "{SCRIPT}Hello, Wörld! Жук 你好 {a 3}{ENTER}+abc^a+(xy){LEFT 2}~ok"
SCRIPT_TYPES = (list("Hello, Wörld! Жук 你好 aaa") + ["<Return>"] + list("Abc") + ["^a"] + list("XY") +
                ["<Left>", "<Left>", "<Return>"] + list("ok"))
PLAIN = "a plain Pad text, Grüße"
# The tray menu of the tray-menu test (two Pad entries, MenuEntriesMax2 "2"), in the order Down walks it.
MENU_ITEMS = ("Show Vellumax", "Clear ClipBoard", "1: first clip", "1: plain", "2: typed", "Pad Entries",
              "Always on Top", "Settings...", "Info...", "StartHelp...", "Exit Vellumax")
CJK = "".join(chr(0x4E00 + i) for i in range(1000))  # far more characters than the keymap has spare keycodes
LONG = "".join("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[(i * 7) % 62] for i in range(1000))

# Where things are on the main window (client area, pixels): the "Pad" tab and the Pad-List's rows.
PAD_TAB = harness.TABS["Pad"]
ROW0 = (40, 158)
ROW_H = 14


def tokens(log_text):
    """What the target got, one item per key press: the character typed, "^x" for Ctrl+x, "<Keysym>" for a key
    that types nothing."""
    out = []
    for line in log_text.splitlines():
        parts = line.split("\t")
        if len(parts) != 4 or parts[0] in MODIFIER_KEYSYMS:
            continue
        keysym, state, codes = parts[0], int(parts[1]), parts[3]
        text = "".join(chr(int(c)) for c in codes.split(",") if c)
        if state & 4:
            out.append("^" + keysym.lower())
        elif text and text.isprintable():
            out.append(text)
        else:
            out.append(f"<{keysym}>")
    return out


def press_times(log_text):
    return [int(line.split("\t")[2]) for line in log_text.splitlines()
            if line.count("\t") == 3 and line.split("\t")[0] not in MODIFIER_KEYSYMS]


def highlighted_rows(pixels):
    """(top, bottom) of the band of rows that the menu's highlight colour fills (the active item), or None."""
    _, _, rows = pixels
    band = [y for y, row in enumerate(rows) if sum(max(row[i:i + 3]) - min(row[i:i + 3]) > 60
                                                for i in range(0, len(row), 3)) * 6 > len(row)]
    return (band[0], band[-1]) if band else None


class Keyboard:
    """The display's keyboard as clients see it: the keymap (xmodmap -pke) and the keys held down."""

    def __init__(self, x):
        self.x = x
        lib = ctypes.CDLL("libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        lib.XKeysymToKeycode.restype = ctypes.c_ubyte
        lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib = lib
        # A client that leaves XKB aside gets the plain MappingNotify of every keymap change (XKB clients get
        # them only as they select them).
        os.environ["XKB_DISABLE"] = "1"
        try:
            self.connection = lib.XOpenDisplay(x.name.encode())
        finally:
            del os.environ["XKB_DISABLE"]

    def keymap(self):
        """The keymap as core clients read it (xmodmap -pke) and as XKB holds it (key types, actions)."""
        core = subprocess.run(["xmodmap", "-pke"], env=self.x.env(), capture_output=True, text=True,
                              timeout=10).stdout
        xkb = subprocess.run(["xkbcomp", "-xkb", self.x.name, "-"], env=self.x.env(), capture_output=True,
                             text=True, timeout=10).stdout
        return core + xkb

    def keymap_changes(self):
        """How many keyboard-mapping changes the display announced to its clients (MappingNotify, which every
        client gets) since the last call."""
        self.lib.XSync(self.connection, 0)
        event = (ctypes.c_long * 24)()
        changes = 0
        while self.lib.XPending(self.connection):
            self.lib.XNextEvent(self.connection, ctypes.byref(event))
            kind, request = event[0] & 0xFFFFFFFF, event[5] & 0xFFFFFFFF
            changes += kind == MAPPING_NOTIFY and request == MAPPING_KEYBOARD
        return changes

    def modifiers(self):
        """The modifier state in force (Shift 1, Lock 2, Control 4, ...), held and locked alike."""
        window, number, mask = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_uint()
        self.lib.XQueryPointer(self.connection, self.lib.XDefaultRootWindow(self.connection), ctypes.byref(window),
                               ctypes.byref(window), ctypes.byref(number), ctypes.byref(number),
                               ctypes.byref(number), ctypes.byref(number), ctypes.byref(mask))
        return mask.value

    def keycode(self, keysym):
        return self.lib.XKeysymToKeycode(self.connection, keysym)

    def held(self):
        keys = ctypes.create_string_buffer(32)
        self.lib.XQueryKeymap(self.connection, keys)
        return [i * 8 + b for i, byte in enumerate(keys.raw) for b in range(8) if byte & (1 << b)]


class PadTest(harness.TestCase):
    @classmethod
    def setUpClass(cls):
        x = harness.display()
        for tool in ("openbox", "wish", "xmodmap", "xkbcomp", "xwininfo", "xprop"):
            if shutil.which(tool) is None:
                raise unittest.SkipTest(f"needs {tool} (Debian: openbox tk8.6 x11-xserver-utils x11-utils)")
        # A window manager gives the focus back to the window that had it when the main window hides.
        cls.wm = harness.WindowManager(x).start(whole_file=True)
        cls.keyboard = Keyboard(x)

    def setUp(self):
        super().setUp()
        self.prog = None
        self.target = None
        self.target_log = os.path.join(self.home.path, "target.log")

    # ---- set-up ----

    def start(self, pads, last_sort="1", env_changes=None, settings=None):
        harness.write_list_file(self.home.data_file("PadData.vlm"), pads)
        harness.write_list_file(self.home.data_file("ClipData.vlm"), ["first clip"], "CLIP")
        # The version recorded as this one: no start-up help comes up to take the focus from the target.
        harness.write_returning_user(self.home.hkcu, {"LastSort": last_sort, **(settings or {})})
        self.prog = harness.start_program(self.home, env_changes)
        self.icon = self.prog.wait_tray_icon()

    def start_target(self):
        script = os.path.join(self.home.path, "target.tcl")
        with open(script, "w") as f:
            f.write(TARGET_TCL)
        env = dict(self.x.env(), TARGET_LOG=self.target_log)
        self.target = harness.spawn(["wish", script], env=env, stdout=subprocess.DEVNULL,
                                    stderr=open(os.path.join(self.home.path, "wish.err"), "wb"))
        wid = wait_until(lambda: (self.x.search("--onlyvisible", "--name", "^PadTarget$") or [None])[0], 10,
                         "the target window")
        self.x.xdotool("windowactivate", "--sync", str(wid))
        wait_until(lambda: os.path.exists(self.target_log), 5, "the target's log")
        wait_until(lambda: self.x.xdotool("getactivewindow").stdout.strip() == str(wid), 10,
                   "the target to be the active window")
        return wid

    def wait_menu(self, watch):
        """The tray menu's window, once it is mapped (a popup tall enough to hold the items)."""
        def menu():
            for _, w in watch.popups():
                g = self.x.geometry(w)
                if g and g[3] > 150:
                    return w
            return None
        return wait_until(menu, 10, "the tray menu to map")

    def choose_in_menu(self, menu, item):
        """Walks the open menu down to `item` (a caption of MENU_ITEMS) with the Down key, each key once the
        highlight has moved on from the last, and chooses it with Return."""
        reached = []
        for step in range(MENU_ITEMS.index(item) + 1):
            self.x.xdotool("key", "Down")

            def moved_on():
                pixels = harness.window_pixels(self.x, menu)
                if pixels is None:
                    raise AssertionError(f"the menu closed during the walk to {item!r}, at "
                                         f"{MENU_ITEMS[len(reached) - 1] if reached else 'no item'!r}")
                band = highlighted_rows(pixels)
                return band if band and (not reached or band[0] > reached[-1][0]) else None
            try:
                reached.append(wait_until(moved_on, 5, "the highlight to move on"))
            except AssertionError as e:
                at = repr(MENU_ITEMS[len(reached) - 1]) if reached else "no item"
                raise AssertionError(f"walking to {item!r}: Down {step + 1} left the highlight at {at} ({e})")
        self.x.xdotool("key", "Return")

    def client_origin(self, wid):
        """Absolute (x, y) of a window's client area."""
        r = subprocess.run(["xwininfo", "-id", str(wid)], env=self.x.env(), capture_output=True, text=True)
        values = {}
        for line in r.stdout.splitlines():
            if ":" in line:
                k, v = line.split(":", 1)
                values[k.strip()] = v.strip()
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    def open_pad_tab(self):
        ix, iy, iw, ih = self.icon[1]
        self.x.click(ix + iw // 2, iy + ih // 2)
        wid = wait_until(lambda: (self.x.main_windows() or [None])[0], 10, "the main window to show")[0]
        ox, oy = self.client_origin(wid)
        self.x.click(ox + PAD_TAB[0], oy + PAD_TAB[1])
        time.sleep(0.3)
        return ox, oy

    def double_click_row(self, origin, row):
        ox, oy = origin
        self.x.xdotool("mousemove", str(ox + ROW0[0]), str(oy + ROW0[1] + row * ROW_H), "click", "--repeat", "2",
                       "--delay", "80", "1")

    def typed(self):
        with open(self.target_log, encoding="utf-8") as f:
            return f.read()

    def wait_typed(self, count, timeout=15):
        """The target's key presses once it has `count` of them (and nothing more came); sets self.done_at."""
        wait_until(lambda: len(tokens(self.typed())) >= count, timeout, f"{count} key presses in the target",
                   interval=0.005)
        self.done_at = time.monotonic()
        time.sleep(0.3)  # nothing more may come
        return tokens(self.typed())

    def pad_file(self):
        return harness.read_list(self.home.data_file("PadData.vlm"), "PAD")

    # ---- the tests ----

    def test_a_script_entry_is_typed_into_the_active_window_exactly(self):
        pads = [("plain", PLAIN), ("script", SCRIPT)]
        self.start(pads)
        self.start_target()
        keymap_before = self.keyboard.keymap()
        origin = self.open_pad_tab()
        self.double_click_row(origin, 1)
        got = self.wait_typed(len(SCRIPT_TYPES))
        self.assertEqual(got, SCRIPT_TYPES)
        wait_until(lambda: not self.x.main_windows(), 5, "the main window to be hidden")
        self.assertEqual(self.keyboard.held(), [], "no key may stay pressed")
        self.assertEqual(self.keyboard.keymap(), keymap_before, "the keymap must be as before")
        wait_until(lambda: self.pad_file() == [("script", SCRIPT), ("plain", PLAIN)], 5,
                   "LastSort 1 to move the used script to the top of the Pad file")
        self.assertTrue(self.prog.running())

    def test_a_script_entry_chosen_in_the_tray_menu_is_typed_into_the_window_active_before(self):
        # The menu: Show, Clear, the current clip, then the two Pad items (no access keys) and "Pad Entries".
        text = "Größe Ωμέγα Жук 你好 ok"
        script = "{script}" + text + "{ENTER}"
        self.start([("plain", PLAIN), ("typed", script)], last_sort="2", settings={"MenuEntriesMax2": "2"})
        target = self.start_target()
        keymap_before = self.keyboard.keymap()
        watch = harness.XWatch(self.x.name)
        try:
            watch.watch_focus(target)
            x, y, w, h = self.icon[1]
            watch.press(x + w // 2, y + h // 2, 3)
            menu = self.wait_menu(watch)
            watch.wait_keyboard_taken(target)  # the keys go to the menu from here on
            self.choose_in_menu(menu, "2: typed")
            watch.wait_unmapped(menu)
        finally:
            watch.close()
        self.assertEqual(self.wait_typed(len(text) + 1), list(text) + ["<Return>"],
                         "what the target got after choosing '2: typed' in the tray menu")
        self.assertEqual(self.keyboard.held(), [], "no key may stay pressed")
        self.assertEqual(self.keyboard.keymap(), keymap_before, "the keymap must be as before")
        self.assertEqual(self.x.main_windows(), [], "the main window stays hidden")
        self.assertEqual(self.x.paste(), "first clip", "a script leaves the clipboard as it was")
        self.assertTrue(self.prog.running())

    def test_a_plain_entry_goes_on_the_clipboard_and_becomes_the_newest_clip(self):
        pads = [("one", "first Pad text"), ("plain", PLAIN), ("three", "third")]
        self.start(pads)
        origin = self.open_pad_tab()
        self.double_click_row(origin, 1)
        wait_until(lambda: self.x.paste() == PLAIN, 5, "the Pad text on the clipboard")
        wait_until(lambda: (harness.read_list(self.home.clip_file) or [None])[0] == PLAIN, 5,
                   "the Pad text as Clip entry 0 in ClipData.vlm")
        self.assertEqual(harness.read_list(self.home.clip_file), [PLAIN, "first clip"])
        wait_until(lambda: self.pad_file() == [("plain", PLAIN), ("one", "first Pad text"), ("three", "third")],
                   5, "LastSort 1 to move the used entry to the top of the Pad file")
        self.assertTrue(self.x.main_windows(), "Minimize is off: the window stays")

    def wait_script_error(self):
        """Waits for the script error box with the main window shown behind it, and closes the box."""
        box = wait_until(lambda: (self.x.visible_named("^Vellumax Script Error$") or [None])[0], 10,
                         "the script error message")
        self.assertTrue(self.x.main_windows(), "the main window is back while the script error shows")
        self.x.key(box, "Return")
        wait_until(lambda: not self.x.visible_named("^Vellumax Script Error$"), 5, "the message to close")

    def test_a_script_with_a_syntax_error_types_nothing_and_says_so(self):
        self.start([("bad", "{SCRIPT}abc{NOSUCHKEY}def")])
        self.start_target()
        keymap_before = self.keyboard.keymap()
        origin = self.open_pad_tab()
        self.double_click_row(origin, 0)
        self.wait_script_error()
        self.assertEqual(tokens(self.typed()), [], "a script with an error types nothing at all")
        self.assertEqual(self.keyboard.keymap(), keymap_before)
        self.assertTrue(self.prog.running())

    def test_a_script_whose_target_vanishes_stops_cleanly(self):
        # Typed in turns of as many characters as there are spare keycodes, this takes seconds: time enough
        # to end the target in the middle, even when the target lags behind the keys sent.
        self.start([("cjk", "{SCRIPT}" + CJK)])
        self.start_target()
        keymap_before = self.keyboard.keymap()
        origin = self.open_pad_tab()
        self.double_click_row(origin, 0)
        wait_until(lambda: len(tokens(self.typed())) >= 10, 10, "the first characters in the target")
        harness.end_process(self.target)
        self.target = None
        self.wait_script_error()
        self.assertLess(len(tokens(self.typed())), len(CJK), "the sending stopped")
        self.assertEqual(self.keyboard.held(), [], "no key may stay pressed")
        self.assertEqual(self.keyboard.keymap(), keymap_before, "the spare keycodes are given back")
        self.assertTrue(self.prog.running())

    def test_under_wayland_a_script_with_no_x11_window_to_type_into_is_the_script_error(self):
        # Under XWayland a native Wayland window holding the focus shows as no X11 window holding it: here, with
        # no window manager, the focus falls back to the root window when the main window hides.
        self.wm.stop()
        try:
            self.start([("script", "{SCRIPT}abc")], env_changes={"WAYLAND_DISPLAY": "wayland-test"})
            keymap_before = self.keyboard.keymap()
            origin = self.open_pad_tab()
            self.double_click_row(origin, 0)
            wait_until(lambda: not self.x.main_windows(), 5, "the main window to hide first")
            self.wait_script_error()
            self.assertEqual(self.keyboard.keymap(), keymap_before)
            self.assertTrue(self.prog.running())
        finally:
            self.wm.start(whole_file=True)

    def test_more_characters_than_spare_keycodes_are_typed_in_turns_without_loss(self):
        text = CJK[:80] + "Ωmega ÄÖÜ"
        self.start([("cjk", "{SCRIPT}" + text)], last_sort="2")
        self.start_target()
        keymap_before = self.keyboard.keymap()
        origin = self.open_pad_tab()
        started = time.monotonic()
        self.double_click_row(origin, 0)
        got = self.wait_typed(len(text), timeout=30)
        self.assertEqual("".join(got), text)
        log(f"{len(text)} characters absent from the keymap typed in {self.done_at - started:.2f} s")
        self.assertEqual(self.keyboard.keymap(), keymap_before)
        self.assertEqual(self.keyboard.held(), [])

    def test_characters_absent_from_the_keymap_change_it_once_a_batch_not_once_each(self):
        # Every keymap change makes every client of the display (window manager, panels, programs) read the
        # keymap again: a change per character floods the desktop.
        # The last ones with Shift held by the script, which must not turn them into other characters.
        text = CJK[:400]
        self.start([("cjk", "{SCRIPT}" + text[:370] + "+(" + text[370:] + ")")], last_sort="2")
        self.start_target()
        keymap_before = self.keyboard.keymap()
        origin = self.open_pad_tab()
        self.keyboard.keymap_changes()
        self.double_click_row(origin, 0)
        got = self.wait_typed(len(text), timeout=60)
        self.assertEqual("".join(got), text)
        wait_until(lambda: self.keyboard.keymap() == keymap_before, 5, "the keymap to be as before")
        changes = self.keyboard.keymap_changes()
        log(f"{len(text)} distinct characters absent from the keymap typed with {changes} keymap changes")
        self.assertLessEqual(changes, len(text) // 10 + 1, "at most one change per 10 characters, and the restore")
        self.assertEqual(self.keyboard.held(), [])

    def test_a_script_types_what_it_holds_whatever_locks_and_modifiers_the_user_has_and_gives_them_back(self):
        # Long enough to be typing still when Shift goes down; Shift would make q Q, 1 !, 5 %, and Caps Lock Q q.
        text = "Quick Brown Fox jumps 15 times, keeps 42. " * 100
        self.start([("script", "{SCRIPT}" + text)], last_sort="2")
        self.start_target()
        shift = self.keyboard.keycode(XK_SHIFT_L)
        cases = [("Caps Lock on", True, False), ("Shift held during the script", False, True),
                 ("Caps Lock on and Shift held", True, True)]
        for name, caps, held in cases:
            with self.subTest(name):
                if caps:
                    self.x.xdotool("key", "Caps_Lock")
                    wait_until(lambda: self.keyboard.modifiers() & LOCK_MASK, 5, "Caps Lock to be on")
                before = len(tokens(self.typed()))
                try:
                    origin = self.open_pad_tab()
                    self.double_click_row(origin, 0)
                    if held:
                        wait_until(lambda: len(tokens(self.typed())) >= before + 100, 15, "the first characters")
                        self.x.xdotool("keydown", "shift")
                    got = self.wait_typed(before + len(text), timeout=60)[before:]
                    self.assertEqual("".join(got), text)
                    wait_until(lambda: self.keyboard.modifiers() == (LOCK_MASK if caps else 0) | (SHIFT_MASK if held else 0)
                               and self.keyboard.held() == ([shift] if held else []), 5,
                               f"the user's state back: Caps Lock {'on' if caps else 'off'}, "
                               f"Shift {'held' if held else 'up'}")
                finally:
                    if held:
                        self.x.xdotool("keyup", "shift")
                    if caps:
                        self.x.xdotool("key", "Caps_Lock")
                wait_until(lambda: self.keyboard.modifiers() == 0 and self.keyboard.held() == [], 5,
                           "no lock and no key left")

    def test_sigterm_stops_a_script_at_once_and_leaves_no_key_held_and_the_keymap_as_before(self):
        # 20,000 characters, some of them absent from the keymap (so spare keycodes are in use when it ends).
        text = "".join(CJK[i // 50 % 30] if i % 50 == 49 else LONG[i % len(LONG)] for i in range(20000))
        self.start([("long", "{SCRIPT}" + text)], last_sort="2")
        self.start_target()
        keymap_before = self.keyboard.keymap()
        origin = self.open_pad_tab()
        self.double_click_row(origin, 0)
        wait_until(lambda: len(tokens(self.typed())) >= 1000, 30, "the first 1000 characters in the target")
        self.prog.proc.send_signal(signal.SIGTERM)
        signalled = time.monotonic()
        status = self.prog.wait_exit(5)
        took = time.monotonic() - signalled
        time.sleep(0.5)  # what was sent before the end has come by now
        arrived = len(tokens(self.typed()))
        log(f"ended {took * 1000:.0f} ms after SIGTERM (status {status}), {arrived} of {len(text)} characters typed")
        self.assertLess(took, 0.5, "the program must end within half a second of SIGTERM")
        self.assertLess(arrived, len(text) // 2, "the script must stop when the program ends")
        self.assertEqual("".join(tokens(self.typed())), text[:arrived], "what arrived is the script's beginning")
        self.assertEqual(self.keyboard.held(), [], "no key may stay pressed")
        self.assertEqual(self.keyboard.modifiers(), 0)
        self.assertEqual(self.keyboard.keymap(), keymap_before, "the spare keycodes are given back")

    def test_a_script_of_1000_characters_is_typed_whole(self):
        self.start([("long", "{SCRIPT}" + LONG)], last_sort="2")
        self.start_target()
        origin = self.open_pad_tab()
        started = time.monotonic()
        self.double_click_row(origin, 0)
        got = self.wait_typed(len(LONG), timeout=30)
        elapsed = self.done_at - started
        self.assertEqual("".join(got), LONG)
        times = press_times(self.typed())
        log(f"1000 characters typed: {times[-1] - times[0]} ms from the first key to the last (server time), "
            f"{elapsed:.2f} s from the double click until the target had them all")
        self.assertEqual(self.pad_file(), [("long", "{SCRIPT}" + LONG)], "LastSort 2 leaves the file")


if __name__ == "__main__":
    harness.main(PadTest)
