#!/usr/bin/env python3
"""The harness itself: an X server killed by a test leaves neither its socket nor a lost display number behind,
and a test of harness.TestCase fails when a run of the program ends slowly after SIGTERM, ends by itself without
the test expecting it, or reports a sanitizer finding, but not when it ends quickly or is killed on purpose.
Stand-ins (small shell scripts) take the program's place for the second part.

Run: python3 tests/e2e/test_harness.py /path/to/vellumax
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import wait_until  # noqa: E402

# Every stand-in notes that it runs in the file $STARTED, so that the test knows it is under way.
RUNS_UNTIL_TERM = 'touch "$STARTED"; trap "{on_term}" TERM; while :; do sleep 0.01; done'

# (case, the stand-in, what the test body does at its end, what the failure says, or None when the test passes)
CASES = [
    ("a quick end after SIGTERM", RUNS_UNTIL_TERM.format(on_term="exit 0"), None, None),
    ("a slow end after SIGTERM", RUNS_UNTIL_TERM.format(on_term="sleep 1; exit 0"), None, "to end after SIGTERM"),
    ("an end nobody expected", 'touch "$STARTED"; exit 3', "unseen end", "ended by itself with status 3"),
    ("killed on purpose", RUNS_UNTIL_TERM.format(on_term="exit 0"), "kill9", None),
    ("a sanitizer finding", 'echo "==7==ERROR: AddressSanitizer: heap-use-after-free" >&2; ' +
     RUNS_UNTIL_TERM.format(on_term="exit 0"), None, "reported a fault"),
]


class HarnessTest(unittest.TestCase):
    def test_a_killed_x_server_leaves_no_socket_and_its_number_is_taken_again(self):
        first = harness.Display()
        first.start()
        number = first.name[1:]
        self.assertTrue(os.path.exists(f"/tmp/.X11-unix/X{number}"))
        harness.end_process(first.trayer)
        first.kill_server()
        self.assertFalse(os.path.exists(f"/tmp/.X11-unix/X{number}"), "the killed server's socket is left")
        self.assertFalse(os.path.exists(f"/tmp/.X{number}-lock"), "the killed server's lock file is left")
        second = harness.Display()
        second.start()  # on the lowest free number, which may be the one just freed
        second.stop()
        self.assertFalse(os.path.exists(f"/tmp/.X11-unix/X{second.name[1:]}"), "an ended server's socket is left")

    def test_the_end_of_each_run_is_checked(self):
        real = harness._program
        self.addCleanup(setattr, harness, "_program", real)
        for case, script, at_end, failure in CASES:
            with self.subTest(case):
                home = harness.Home("stand-in")
                started = os.path.join(home.path, "started")
                harness._program = os.path.join(home.path, "stand-in.sh")
                with open(harness._program, "w") as f:
                    f.write(f"#!/bin/sh\nSTARTED={started}\n{script}\n")
                os.chmod(harness._program, 0o755)

                class OneRun(harness.TestCase):
                    def test_run(self):
                        prog = self.start(home)
                        wait_until(lambda: os.path.exists(started), 10, "the stand-in to start")
                        if at_end == "kill9":
                            prog.kill9()
                        elif at_end == "unseen end":  # polled, not waited for with wait_exit
                            wait_until(lambda: not prog.running(), 10, "the stand-in to end")

                result = unittest.TestResult()
                OneRun("test_run").run(result)
                messages = [text for _, text in result.errors + result.failures]
                if failure is None:
                    self.assertEqual(messages, [])
                else:
                    self.assertEqual(len(messages), 1, messages)
                    self.assertIn(failure, messages[0])


if __name__ == "__main__":
    harness.main(HarnessTest)
