#!/usr/bin/env python3
"""Settings hive, end to end: a start over an odd hive (a FIFO in its place, a key line 8000 levels deep, a UTF-16
export with values of other types) docks its tray icon as usual, ends cleanly, and leaves the hive whole.

Run: python3 tests/e2e/test_hive.py /path/to/vellumax
"""

import os
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import log  # noqa: E402

HEADER = "Windows Registry Editor Version 5.00\r\n\r\n"
DEEP_LINE = "[HKEY_CURRENT_USER\\" + "\\".join(["ab"] * 8000) + "]"
KEPT_LINES = ['"Binary"=hex:01,02,03', "; a comment kept in its key"]


class HiveTest(harness.TestCase):
    def test_odd_hives_neither_block_nor_lose_anything(self):
        intern = harness.settings_key("Intern")

        def fifo(path):
            os.mkfifo(path, 0o600)

        def deep(path):
            with open(path, "w", encoding="utf-8") as f:
                f.write(HEADER + DEEP_LINE + '\r\n"V"="deep"\r\n')

        def utf16(path):
            text = HEADER + f"[{intern}]\r\n" + "\r\n".join(KEPT_LINES) + '\r\n"AlwaysOnTop"="2"\r\n'
            with open(path, "wb") as f:
                f.write(b"\xff\xfe" + text.encode("utf-16-le"))

        for label, make in (("FIFO", fifo), ("key 8000 levels deep", deep), ("UTF-16 export", utf16)):
            with self.subTest(label):
                home = harness.Home("hive")
                os.makedirs(os.path.dirname(home.hkcu), exist_ok=True)
                make(home.hkcu)
                prog = self.start(home)
                prog.wait_tray_icon()
                self.assertEqual(prog.terminate(), 0)
                mode = os.lstat(home.hkcu).st_mode
                if label == "FIFO":
                    self.assertTrue(stat.S_ISFIFO(mode), "the FIFO in the hive's place was replaced")
                    continue
                with open(home.hkcu, "rb") as f:
                    data = f.read().decode("utf-8")
                log(f"{label}: hive of {len(data)} bytes after the run")
                if label.startswith("key"):
                    self.assertLess(len(data), 2 * len(DEEP_LINE), "the hive grew with the key's depth")
                    self.assertIn(DEEP_LINE + '\n"V"="deep"\n', data)
                else:
                    self.assertIn(f"[{intern}]\n" + "\n".join(KEPT_LINES) + '\n"AlwaysOnTop"="2"\n', data)
                    hive = harness.read_hive(home.hkcu)
                    self.assertEqual(harness.hive_value(hive, intern, "AlwaysOnTop"), "2")


if __name__ == "__main__":
    harness.main(HiveTest)
