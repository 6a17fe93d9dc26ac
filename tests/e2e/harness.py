"""Shared pieces of the end-to-end tests.

Every test file gets its own X server (Xvfb, on a display number it chooses itself) with trayer as the tray
host, fresh temporary homes for the program, the program itself (its path is argv[1]), xclip as "another
program" on the clipboard, and a reader for the list data files. Tests derive from harness.TestCase, which ends
what each test started and checks how the program ended. Everything started here is ended by `cleanup()`,
which runs on every exit path.
"""

import atexit
import codecs
import ctypes
import os
import pwd
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import unittest

SKIP = 77
TOOLS = ("Xvfb", "trayer", "xclip", "xdotool")
SCREEN_W, SCREEN_H = 1280, 800
# The longest a program may take to end after SIGTERM or the user's Exit (a sanitizer build's leak check at the
# end takes longer: VELLUMAX_E2E_EXIT_BOUND sets another).
EXIT_BOUND = float(os.environ.get("VELLUMAX_E2E_EXIT_BOUND") or 0.5)
PANEL_W, PANEL_H = 200, 32
# The middle of each of the main window's tabs, in its client area (the tabs carry pictures).
TABS = {"Clip": (32, 18), "Pad": (86, 18), "Calc": (142, 18), "Timer": (205, 18), "ToDo": (269, 18)}

_started = []      # every process we started, ended in reverse order by cleanup()
_test_processes = []  # the processes started since the running test's setUp, ended by its tearDown
_test_programs = []   # the runs of the program started since then
_servers = []      # every X server started, whose leftovers cleanup() removes
_exit_times = []   # (test, how, seconds) of every measured end of the program
_current_test = None
_root = None       # the one temporary folder that holds everything this file writes
_display = None    # the running X server and tray host
_program = None    # absolute path of the program under test


def log(message):
    print(f"[e2e {time.strftime('%H:%M:%S')}] {message}", flush=True)


# ---- set-up and clean-up ----------------------------------------------------------------------

def _die_with_parent():
    # Children get SIGTERM when this script dies, even by SIGKILL (a CTest time-out).
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def spawn(args, env, whole_file=False, **popen_args):
    """Starts a process (subprocess.Popen with popen_args) that cleanup() will end. Started during a test of a
    harness.TestCase, it is ended with that test, unless whole_file says it serves the rest of the file."""
    _started[:] = [p for p in _started if p.poll() is None]  # forget the ones that ended by themselves
    proc = subprocess.Popen(args, env=env, preexec_fn=_die_with_parent, **popen_args)
    _started.append(proc)
    if not whole_file:
        _test_processes.append(proc)
    return proc


def end_process(proc, timeout=5.0):
    """Ends one process we started: SIGTERM, then SIGKILL when it does not go."""
    if proc.poll() is None:
        try:
            proc.send_signal(signal.SIGTERM)
            proc.send_signal(signal.SIGCONT)  # a stopped process takes SIGTERM only once it runs again
            proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(5)
        except ProcessLookupError:
            pass
    if proc in _started:
        _started.remove(proc)


def cleanup():
    while _started:
        end_process(_started[-1])
    for server in _servers:
        server.remove_leftovers()
    global _root
    if _root and os.path.isdir(_root):
        if os.environ.get("VELLUMAX_E2E_KEEP"):
            log(f"keeping {_root}")
        else:
            shutil.rmtree(_root, ignore_errors=True)
    _root = None


def _on_signal(signo, _frame):
    cleanup()
    sys.exit(128 + signo)


def temp_root():
    global _root
    if _root is None:
        _root = tempfile.mkdtemp(prefix="vellumax-e2e-")
    return _root


def require_tools():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print(f"SKIP: end-to-end tests need {', '.join(TOOLS)}; missing: {', '.join(missing)} "
              f"(Debian: apt-get install xvfb trayer xclip xdotool)", flush=True)
        sys.exit(SKIP)


def program():
    return _program


def display():
    return _display


# ---- waiting -----------------------------------------------------------------------------------

def wait_until(predicate, timeout, what, interval=0.02):
    """Calls predicate until it gives a truthy value, which is returned; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# ---- the X server and the tray -----------------------------------------------------------------

def _display_free(n):
    return not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock")


def free_display_number(start=140):
    """A display number that no X server uses (for a test of a display that does not exist)."""
    for n in range(start, start + 300):
        if _display_free(n):
            return n
    raise RuntimeError("no free X display number")


def sanitizer_options():
    """The sanitizer settings of a sanitizer build's test run, passed on to what the tests start."""
    return {k: v for k, v in os.environ.items() if k in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")}


def sanitizer_report(text):
    """The first sanitizer report in a program's output, or None."""
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        at = text.find(marker)
        if at >= 0:
            start = text.rfind("\n", 0, at) + 1
            return text[start:start + 6000]
    return None


def x_env(display_name):
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display_name, "LANG": "C.UTF-8",
            "HOME": temp_root(), **sanitizer_options()}


def _read_display_number(fd, xvfb, timeout):
    """The number that Xvfb writes to its -displayfd once it accepts clients; None when it ended first."""
    deadline = time.monotonic() + timeout
    got = b""
    while not got.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise AssertionError(f"timed out after {timeout:g} s waiting for Xvfb to choose its display")
        chunk = os.read(fd, 32)
        if not chunk:
            xvfb.wait(5)
            return None
        got += chunk
    return int(got)


class Display:
    """A private Xvfb with trayer docked at its bottom right."""
    _count = 0

    def __init__(self):
        self.name = None
        self.panel = None   # (x, y, w, h) of trayer's panel
        self.xvfb = self.trayer = None
        self._socket = None  # (path, inode) of the server's socket file, to remove it after a kill

    def start(self, whole_file=False):
        """Starts the server and the tray host; both end with the running test unless whole_file is set."""
        root = temp_root()
        Display._count += 1
        log_path = os.path.join(root, f"xvfb{Display._count}.log")
        # Xvfb takes the first display number that no other server holds, atomically, and says which.
        log("starting Xvfb")
        read_end, write_end = os.pipe()
        try:
            try:
                self.xvfb = spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp", "-noreset"], env=x_env(""),
                                  stdout=subprocess.DEVNULL, stderr=open(log_path, "wb"), pass_fds=(write_end,),
                                  whole_file=whole_file)
            finally:
                os.close(write_end)
            number = _read_display_number(read_end, self.xvfb, 15)
        except BaseException:
            if self.xvfb:
                end_process(self.xvfb)
            raise
        finally:
            os.close(read_end)
        if number is None:
            with open(log_path, "rb") as f:
                raise RuntimeError(f"Xvfb ended with status {self.xvfb.returncode}: {f.read()[-2000:]!r}")
        self.name = f":{number}"
        _servers.append(self)
        path = f"/tmp/.X11-unix/X{number}"
        try:
            self._socket = (path, os.stat(path).st_ino)
        except OSError:
            pass
        log(f"Xvfb took {self.name}")
        log("starting trayer")
        self.trayer = spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                             "--width", str(PANEL_W), "--height", str(PANEL_H)], env=self.env(),
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(root, "trayer.log"), "ab"),
                            whole_file=whole_file)
        wid = wait_until(lambda: (self.search("--name", "^panel$") or [None])[0], 15, "trayer's panel")
        self.panel = wait_until(lambda: self._panel_geometry(wid), 5, "trayer's panel geometry")
        log(f"X server {self.name} ready, tray panel at {self.panel}")

    def stop(self):
        """Ends trayer and the X server."""
        for proc in (self.trayer, self.xvfb):
            if proc:
                end_process(proc)
        self.remove_leftovers()

    def kill_server(self):
        """Ends the X server at once with SIGKILL, as a crash would, and removes what it leaves behind."""
        self.xvfb.kill()
        self.xvfb.wait(5)
        if self.xvfb in _started:
            _started.remove(self.xvfb)
        self.remove_leftovers()

    def remove_leftovers(self):
        """Removes the lock file and the socket file of a server that could not remove them itself, unless
        another server has taken the number since (the lock names another process, the socket is another file)."""
        if not self.name or (self.xvfb and self.xvfb.poll() is None):
            return
        lock = f"/tmp/.X{self.name[1:]}-lock"
        try:
            with open(lock) as f:
                if int(f.read().strip() or 0) == self.xvfb.pid:
                    os.remove(lock)
        except (OSError, ValueError):
            pass
        if self._socket:
            path, inode = self._socket
            try:
                if os.stat(path).st_ino == inode:
                    os.remove(path)
            except OSError:
                pass
            self._socket = None

    def _panel_geometry(self, wid):
        g = self.geometry(wid)
        return g if g and g[2] == PANEL_W and g[3] == PANEL_H else None

    def env(self):
        return x_env(self.name)

    def xdotool(self, *args, timeout=10):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True,
                              timeout=timeout)

    def search(self, *args):
        """Window ids that `xdotool search ARGS` finds (empty when none)."""
        r = self.xdotool("search", *args)
        return [int(w) for w in r.stdout.split()]

    def geometry(self, wid):
        """(x, y, width, height) of a window, or None when it is gone."""
        r = self.xdotool("getwindowgeometry", "--shell", str(wid))
        if r.returncode != 0:
            return None
        values = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
        try:
            return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
        except (KeyError, ValueError):
            return None

    def click(self, x, y, button=1):
        self.xdotool("mousemove", str(x), str(y), "click", str(button))

    def key(self, wid, keysym):
        """Focuses the window and presses a key in it."""
        self.xdotool("windowfocus", "--sync", str(wid))
        self.xdotool("key", keysym)

    def in_panel(self, g):
        px, py, pw, ph = self.panel
        x, y, w, h = g
        return px <= x and x + w <= px + pw and py <= y and y + h <= py + ph

    # The program's windows.

    def tray_icons(self, pid=None):
        """Visible windows of the program (of one process when pid is given) that look like a docked tray icon."""
        icons = []
        by_pid = ["--all", "--pid", str(pid)] if pid else []
        for wid in self.search(*by_pid, "--onlyvisible", "--class", "vellumax"):
            g = self.geometry(wid)
            if g and g[2] <= 64 and g[3] <= 64 and self.in_panel(g):
                icons.append((wid, g))
        return icons

    def main_windows(self):
        """Visible windows named exactly "Vellumax" that are as big as the main window."""
        found = []
        for wid in self.search("--onlyvisible", "--name", "^Vellumax$"):
            g = self.geometry(wid)
            if g and g[2] > 200 and g[3] > 200:
                found.append((wid, g))
        return found

    def visible_named(self, name_regex):
        return self.search("--onlyvisible", "--name", name_regex)

    # The clipboard, as another program uses it.

    def copy(self, text, loops=None, utf8=None):
        """Puts text on the CLIPBOARD with xclip; returns the xclip process, which serves it."""
        if utf8 is None:
            utf8 = not text.isascii()
        args = ["xclip", "-selection", "clipboard", "-quiet"]
        if utf8:
            args += ["-t", "UTF8_STRING"]
        if loops is not None:
            args += ["-loops", str(loops)]
        proc = spawn(args, env=self.env(), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        proc.stdin.write(text.encode("utf-8"))
        proc.stdin.close()
        return proc

    def copy_bytes(self, data, target, loops=None):
        """Offers bytes on the CLIPBOARD as the one format `target` with xclip; returns the xclip process."""
        args = ["xclip", "-selection", "clipboard", "-quiet", "-t", target]
        if loops is not None:
            args += ["-loops", str(loops)]
        proc = spawn(args, env=self.env(), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        proc.stdin.write(data)
        proc.stdin.close()
        return proc

    def selection_owner(self, selection="CLIPBOARD"):
        """The window that owns a selection (0 when none). The X server answers this, never the owner, so it
        does not block on an owner that is stopped or hung."""
        if getattr(self, "_xlib", None) is None:
            lib = ctypes.CDLL("libX11.so.6")
            lib.XOpenDisplay.restype = ctypes.c_void_p
            lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
            lib.XInternAtom.restype = ctypes.c_ulong
            lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
            lib.XGetSelectionOwner.restype = ctypes.c_ulong
            lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            connection = lib.XOpenDisplay(self.name.encode())
            if not connection:
                raise RuntimeError(f"cannot open the X display {self.name}")
            self._xlib = (lib, connection)
        lib, connection = self._xlib
        return lib.XGetSelectionOwner(connection, lib.XInternAtom(connection, selection.encode(), 0))

    def settle_owner(self, expected):
        """Pastes the CLIPBOARD twice; both must give `expected`. When the program owns the clipboard, it has then
        handled everything the X server sent it before (key presses and clicks: Qt hands those on at its next turn,
        so the first paste may be answered ahead of them, the second is not), and the X server has carried out
        every request it made meanwhile (a window it mapped, for one)."""
        for _ in range(2):
            got = self.paste()
            if got != expected:
                raise AssertionError(f"the clipboard offers {got!r}, not {expected!r}: its owner is not the one meant")

    def wait_clipboard_empty(self, timeout=10):
        """Waits until nobody offers text on the CLIPBOARD (the owners of the last test have gone)."""
        wait_until(lambda: self.paste(timeout=2) is None, timeout, "the clipboard to be empty")

    def paste(self, timeout=10):
        """The CLIPBOARD's text, or None when nobody offers text."""
        try:
            r = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], env=self.env(),
                               capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else None


# ---- a window manager, window properties and screenshots (for the window tests) ---------------

class WindowManager:
    """openbox on the test file's display, started and ended by the test that needs it."""

    def __init__(self, x):
        self.x = x
        self.proc = None

    @staticmethod
    def available():
        return shutil.which("openbox") is not None

    def start(self, whole_file=False):
        """Starts openbox; it ends with the running test unless whole_file is set."""
        log("starting openbox")
        self.proc = spawn(["openbox", "--sm-disable"], env=self.x.env(), stdout=subprocess.DEVNULL,
                          stderr=open(os.path.join(temp_root(), "openbox.log"), "ab"), whole_file=whole_file)
        wait_until(lambda: self.proc.poll() is not None or window_property(self.x, "root", "_NET_SUPPORTING_WM_CHECK"),
                   15, "openbox to take the screen")
        if self.proc.poll() is not None:
            raise AssertionError(f"openbox ended at once with status {self.proc.returncode}")
        return self

    @classmethod
    def for_test(cls, test, x):
        """openbox for one test, ended after it (after its tearDown); the test skips where openbox is missing."""
        if not cls.available():
            test.skipTest("openbox is not installed (Debian: apt-get install openbox)")
        wm = cls(x).start()
        test.addCleanup(wm.stop)
        return wm

    def stop(self):
        if self.proc:
            log("ending openbox")
            end_process(self.proc)
            self.proc = None
            # What openbox leaves behind on the root window would make the program think a window manager runs.
            subprocess.run(["xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"], env=self.x.env(),
                           capture_output=True, timeout=10)


def window_property(x, wid, name):
    """The value text of a window's property as xprop prints it ("root" for the root window), or None."""
    target = ["-root"] if wid == "root" else ["-id", str(wid)]
    r = subprocess.run(["xprop", *target, name], env=x.env(), capture_output=True, text=True, timeout=10)
    out = r.stdout.strip()
    if r.returncode != 0 or "not found" in out or "no such atom" in out or "=" not in out and ":" not in out:
        return None
    return out.split("=", 1)[1].strip() if "=" in out else out.split(":", 1)[1].strip()


def window_info(x, wid):
    """{"x", "y", "width", "height", "viewable"} of a window from xwininfo (x, y: its absolute inner corner)."""
    r = subprocess.run(["xwininfo", "-id", str(wid)], env=x.env(), capture_output=True, text=True, timeout=10)
    if r.returncode != 0:
        return None
    info = {}
    for line in r.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        if key == "Absolute upper-left X":
            info["x"] = int(value)
        elif key == "Absolute upper-left Y":
            info["y"] = int(value)
        elif key == "Width":
            info["width"] = int(value)
        elif key == "Height":
            info["height"] = int(value)
        elif key == "Map State":
            info["viewable"] = value.strip() == "IsViewable"
    return info


def outer_corner(x, wid):
    """The outer window's corner: the frame's when a window manager frames the window, else the window's."""
    info = window_info(x, wid)
    extents = window_property(x, wid, "_NET_FRAME_EXTENTS")
    left, _right, top, _bottom = (int(v) for v in extents.split(",")) if extents else (0, 0, 0, 0)
    return info["x"] - left, info["y"] - top


def close_box_point(x, wid):
    """The middle of the close box that openbox (its default theme, title buttons ending in the close box)
    draws at the right end of a framed window's title bar: half a title bar's height in from the window's
    right edge, in the middle of the title bar."""
    def title_bar():
        extents = window_property(x, wid, "_NET_FRAME_EXTENTS")
        top = int(extents.split(",")[2]) if extents else 0
        return top if top >= 10 else None
    top = wait_until(title_bar, 5, f"the window manager's title bar on window {wid}")
    info = window_info(x, wid)
    return info["x"] + info["width"] - top // 2, info["y"] - top // 2


def _xlib():
    lib = ctypes.CDLL("libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    lib.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return lib


def iconify_as_a_window_manager_does(x, wid):
    """Iconifies a window the way a window manager does (ICCCM): WM_STATE becomes Iconic, the window is unmapped."""
    lib = _xlib()
    d = lib.XOpenDisplay(x.name.encode())
    try:
        wm_state = lib.XInternAtom(d, b"WM_STATE", 0)
        data = (ctypes.c_long * 2)(3, 0)  # IconicState, no icon window
        lib.XChangeProperty(d, wid, wm_state, wm_state, 32, 0, data, 2)
        lib.XUnmapWindow(d, wid)
        lib.XSync(d, 0)
    finally:
        lib.XCloseDisplay(d)


# ---- a fresh home and the program --------------------------------------------------------------

def login_name():
    return pwd.getpwuid(os.geteuid()).pw_name


class Home:
    """A fresh HOME with its own XDG folders, all under the test file's temporary folder."""
    _count = 0

    def __init__(self, label="home"):
        Home._count += 1
        self.path = os.path.join(temp_root(), f"{label}{Home._count}")
        self.config = os.path.join(self.path, ".config")
        self.config_dirs = os.path.join(self.path, "etc-xdg")
        self.data = os.path.join(self.path, ".local", "share")
        self.runtime = os.path.join(self.path, "run")
        for d in (self.config, self.config_dirs, self.data):
            os.makedirs(d)
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)

    def env(self, display_name):
        return {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.path,
            "USER": login_name(),
            "LOGNAME": login_name(),
            "DISPLAY": display_name,
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "XDG_CONFIG_HOME": self.config,
            "XDG_CONFIG_DIRS": self.config_dirs,
            "XDG_DATA_HOME": self.data,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CACHE_HOME": os.path.join(self.path, ".cache"),
            # No session bus: the tray icon must go to our tray host, never to a desktop's.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.path, "no-session-bus"),
            "NO_AT_BRIDGE": "1",
            **sanitizer_options(),
        }

    @property
    def hkcu(self):
        return os.path.join(self.config, "Vellumax", "HKEY_CURRENT_USER.reg")

    @property
    def hklm(self):
        return os.path.join(self.config_dirs, "Vellumax", "HKEY_LOCAL_MACHINE.reg")

    @property
    def autostart(self):
        return os.path.join(self.config_dirs, "autostart", "vellumax.desktop")

    @property
    def user_data(self):
        return os.path.join(self.data, "Vellumax", login_name())

    def data_file(self, name):
        return os.path.join(self.user_data, name)

    @property
    def clip_file(self):
        return self.data_file("ClipData.vlm")


class Program:
    """One run of the program under test, with its output in files of its home."""
    _count = 0

    def __init__(self, home, env_changes=None):
        Program._count += 1
        self.home = home
        env = home.env(_display.name)
        for k, v in (env_changes or {}).items():
            if v is None:
                env.pop(k, None)
            else:
                env[k] = v
        self.out_path = os.path.join(home.path, f"run{Program._count}.out")
        self.err_path = os.path.join(home.path, f"run{Program._count}.err")
        self.end_seen = None      # "SIGTERM", "the Exit", "its own end" or "SIGKILL" once the test saw the end
        self.exit_seconds = None  # from SIGTERM or the Exit to the end of the process
        self.exit_bound = EXIT_BOUND  # a test that knows why this run may end slower sets its own, or None
        self.started = time.monotonic()
        self.proc = spawn([_program], env=env, stdout=open(self.out_path, "wb"), stderr=open(self.err_path, "wb"))
        self.pid = self.proc.pid
        _test_programs.append(self)

    def running(self):
        return self.proc.poll() is None

    # How the program's end came about. A harness.TestCase ends a program that still runs at the end of the test
    # with SIGTERM, as the session does, and fails when any program took longer than its exit_bound to end after
    # SIGTERM or the user's Exit, or ended in a way the test did not see coming (a crash).

    def _wait(self, timeout):
        """Waits for the end to the millisecond; returns (status, the monotonic time of the end)."""
        try:
            fd = os.pidfd_open(self.pid)
        except ProcessLookupError:  # already ended and collected
            return self.proc.wait(), time.monotonic()
        try:
            if not select.select([fd], [], [], timeout)[0]:
                raise subprocess.TimeoutExpired(self.proc.args, timeout)
            ended = time.monotonic()
        finally:
            os.close(fd)
        return self.proc.wait(), ended

    def _ended(self, how, seconds=None):
        self.end_seen = how
        self.exit_seconds = seconds
        if self.proc in _started:
            _started.remove(self.proc)
        if seconds is not None:
            _exit_times.append((_current_test, how, seconds))
            log(f"pid {self.pid} ended {seconds * 1000:.0f} ms after {how}, status {self.proc.returncode}")

    def wait_exit(self, timeout, since=None, after="the Exit"):
        """Waits until the program ends by itself; returns the exit status. `since` is the moment of what ends
        it (`after`, the user's Exit unless told otherwise): the time from it to the end is then held to the
        exit bound."""
        try:
            status, ended = self._wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program (pid {self.pid}) did not end within {timeout:g} s")
        self._ended(after if since is not None else "its own end", None if since is None else ended - since)
        return status

    def terminate(self, timeout=15):
        """SIGTERM, as the session's end sends it; returns the exit status. A program that has not ended after
        `timeout` seconds is killed, and that fails."""
        sent = time.monotonic()
        self.proc.send_signal(signal.SIGTERM)
        try:
            status, ended = self._wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill9()
            raise AssertionError(f"the program (pid {self.pid}) did not end within {timeout:g} s of SIGTERM")
        self._ended("SIGTERM", ended - sent)
        return status

    def kill9(self):
        """Kills the program; its end is not measured."""
        self.proc.kill()
        self.proc.wait(10)
        self._ended("SIGKILL")

    def stop(self):
        """Ends the program with SIGTERM when it still runs, killing it when that does not work."""
        if self.running():
            try:
                self.terminate()
            except AssertionError as e:
                log(str(e))

    def exit_problem(self):
        """What was wrong with the program's end, or None."""
        if self.running():
            return None
        report = sanitizer_report(self.stderr())
        if report:
            return f"the program (pid {self.pid}) reported a fault in its run:\n{report}"
        if self.end_seen is None:
            return (f"the program (pid {self.pid}) ended by itself with status {self.proc.returncode}, which the "
                    f"test did not expect (wait_exit or kill9 say it does); stderr: {self.stderr()[-4000:]!r}")
        if self.exit_seconds is not None and self.exit_bound is not None and self.exit_seconds > self.exit_bound:
            return (f"the program (pid {self.pid}) took {self.exit_seconds:.2f} s to end after {self.end_seen} "
                    f"(at most {self.exit_bound:g} s)")
        return None

    def stderr(self):
        with open(self.err_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def cpu_seconds(self):
        """utime + stime from /proc/<pid>/stat."""
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def cpu_ns(self):
        """On-CPU time of all the program's threads from /proc/<pid>/task/*/schedstat (nanoseconds), or None."""
        total = 0
        try:
            for task in os.listdir(f"/proc/{self.pid}/task"):
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            return None
        return total

    def rss_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return None

    def wait_tray_icon(self, timeout=20):
        """Waits until the program's icon is docked in the tray; returns (window id, geometry)."""
        def docked():
            if not self.running():
                raise AssertionError(f"the program ended with status {self.proc.returncode} before its tray icon "
                                     f"appeared; stderr: {self.stderr()!r}")
            icons = _display.tray_icons(self.pid)
            return icons[0] if icons else None
        icon = wait_until(docked, timeout, "the tray icon to dock in trayer", interval=0.05)
        log(f"tray icon docked: window {icon[0]} at {icon[1]} ({time.monotonic() - self.started:.2f} s after start)")
        return icon

    def wait_started(self, display=None):
        """Waits until the start is through: the icon docked (in `display`'s tray, by default the file's) and
        the start recorded in the settings (VellumaxPath). Returns the icon (window id, geometry)."""
        if display is None:
            icon = self.wait_tray_icon()
        else:
            icon = wait_until(lambda: (display.tray_icons(self.pid) or [None])[0], 20, "the tray icon")
        extern = settings_key("Extern")
        wait_until(lambda: hive_value(read_hive(self.home.hkcu), extern, "VellumaxPath"), 10,
                   "the start to record VellumaxPath")
        return icon


def clipowner():
    """The test clipboard owner (tests/e2e/tools/clipowner.cpp) built beside the program; skips when missing."""
    path = os.environ.get("VELLUMAX_CLIPOWNER") or os.path.join(os.path.dirname(_program), "tests",
                                                                 "vellumax_clipowner")
    if not os.access(path, os.X_OK):
        raise unittest.SkipTest(f"the test clipboard owner {path} is not built")
    return path


def copy_over_polls(x, text, seconds=0.6):
    """Copies text with the test clipboard owner, which answers the program's read of it `seconds` late: the read
    lasts two of the program's polls (250 ms each) or more, while what it read before stays the clipboard's content
    in its eyes. Returns the owner once it owns the clipboard."""
    owner = spawn([clipowner(), "late", text, str(int(seconds * 1000))], env=x.env(), stdout=subprocess.PIPE,
                  stderr=subprocess.DEVNULL, text=True)
    if owner.stdout.readline().strip() != "owned":
        raise AssertionError("the test clipboard owner could not take the clipboard")
    return owner


def start_program(home, env_changes=None):
    prog = Program(home, env_changes)
    log(f"started {os.path.basename(_program)} pid {prog.pid} with HOME={home.path}")
    return prog


class TestCase(unittest.TestCase):
    """What every end-to-end test shares: the file's X server (self.x), a fresh home (self.home), and at its end
    every run of the program it started ended as a user ends it, then every other process it started.

    tearDown ends a program that still runs with SIGTERM and fails when a program took longer than its
    exit_bound to end after SIGTERM or the Exit, or ended in a way the test did not expect, so that any scenario
    that leaves a slow exit or a crash shows itself. A test that kills a program on purpose uses kill9(); one that
    waits for its own end uses wait_exit(); one that knows why a run ends slower sets that run's exit_bound.
    Tests that need more at their end register it with addCleanup (it runs after tearDown)."""
    home_label = "home"

    def setUp(self):
        global _current_test
        _current_test = self.id().rsplit(".", 1)[-1]
        _end_test_processes()  # what a test whose setUp failed (and so had no tearDown) left
        self.x = display()
        self.home = Home(self.home_label)
        self.progs = []

    def tearDown(self):
        self.end_started()

    def start(self, home=None, env_changes=None):
        """Starts the program in this test's home (or another); returns the run."""
        prog = start_program(home or self.home, env_changes)
        self.progs.append(prog)
        return prog

    def end_started(self):
        """Ends what the test started so far: the program's runs first, as a user ends them, then the other
        processes, newest first. Fails naming every run that ended too slowly or unexpectedly."""
        outcome = getattr(self, "_outcome", None)  # unittest's record of the test so far
        failed = outcome is not None and not getattr(outcome, "success", True)
        problems = []
        for prog in _test_programs:
            prog.stop()
            problem = prog.exit_problem()
            if problem:
                problems.append(problem)
            if problem or (failed and prog.stderr()):
                _keep_stderr(prog)
        _end_test_processes()
        if problems:
            raise AssertionError("\n".join(problems))


def _end_test_processes():
    for proc in reversed(_test_processes):
        end_process(proc)
    _test_programs.clear()
    _test_processes.clear()


def _keep_stderr(prog):
    """Copies a run's stderr into test-artifacts/, where it outlives the temporary folder."""
    path = os.path.join(artifacts_dir(), f"{_current_test}-pid{prog.pid}.err")
    shutil.copyfile(prog.err_path, path)
    log(f"stderr of pid {prog.pid} kept in {path}; its end:\n{prog.stderr()[-3000:]}")


# ---- the list data files -----------------------------------------------------------------------

MARKER_KEY = "\u00bd" * 5
BOM = b"\xef\xbb\xbf"


def _cp1252_undefined(err):
    # The five bytes that Windows-1252 leaves free read as the control characters of the same number.
    bad = err.object[err.start:err.end]
    return "".join(chr(b) for b in bad), err.end


codecs.register_error("cp1252-c1", _cp1252_undefined)


def decode_list_file(data):
    """The file's text: UTF-8 after a byte-order mark, else Windows-1252."""
    if data.startswith(BOM):
        return data[len(BOM):].decode("utf-8")
    return data.decode("cp1252", "cp1252-c1")


class Damaged(str):
    """What parse_list_file gives for a file that is not whole; the text says why."""


def split_lines(text):
    """Lines end at CR LF or at a CR alone; a line feed without CR belongs to the line.
    Returns (lines, whether the text ended with a line end)."""
    parts = re.split(r"\r\n|\r", text)
    return parts[:-1], parts[-1] == ""


def parse_list_file(data, kind="CLIP"):
    """Parses a whole list data file (bytes).

    Returns the entries (Clip: texts; Pad: (name, text); ToDo: (done, text)), or a Damaged text when the file
    lacks its header, a marker, its end line, or holds anything after the end line."""
    try:
        text = decode_list_file(data)
    except UnicodeDecodeError as e:
        return Damaged(f"damaged: not decodable ({e})")
    lines, ended = split_lines(text)
    if not ended:
        return Damaged("damaged: the last line has no line end")
    # The marker key is the header's first five characters: the usual one, or another that no text holds.
    k = lines[0][:5] if lines else MARKER_KEY
    header = f"{k} [{kind} ENTRY FILE 4.31, DO NOT EDIT] {k}"
    end = f"{k} [{kind} ENTRY FILE END] {k}"
    if not lines or lines[0] != header:
        return Damaged(f"damaged: header is {lines[0] if lines else None!r}")
    if end not in lines:
        return Damaged("damaged: no end line")
    end_at = lines.index(end)
    if end_at != len(lines) - 1:
        return Damaged(f"damaged: {len(lines) - 1 - end_at} line(s) after the end line")
    body = lines[1:end_at]
    entries = []
    i = 0
    pos = 0
    while pos < len(body):
        marker = f"{k} [{kind} ENTRY {i}] {k}"
        if body[pos] != marker:
            return Damaged(f"damaged: expected {marker!r}, found {body[pos]!r}")
        pos += 1
        nxt = f"{k} [{kind} ENTRY {i + 1}] {k}"
        stop = body.index(nxt, pos) if nxt in body[pos:] else len(body)
        chunk = body[pos:stop]
        if kind == "CLIP":
            if not chunk:
                return Damaged(f"damaged: entry {i} has no text line")
            entries.append("\r\n".join(chunk))
        elif kind == "PAD":
            if len(chunk) < 2:
                return Damaged(f"damaged: Pad entry {i} lacks its name or text")
            entries.append((chunk[0], "\r\n".join(chunk[1:])))
        else:
            if len(chunk) != 2:
                return Damaged(f"damaged: ToDo entry {i} has {len(chunk)} lines")
            entries.append((chunk[0] == "True", chunk[1]))
        pos = stop
        i += 1
    return entries


def read_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def read_list(path, kind="CLIP"):
    """Entries of the file, a Damaged text, or None when the file does not exist."""
    data = read_bytes(path)
    return None if data is None else parse_list_file(data, kind)


def list_states_until(path, done, timeout, what, kind="CLIP"):
    """Reads the list file until done(entries) holds; returns every content it showed on the way, in order, without
    repeats (the last one is the one done() accepted). The program writes a list at most once a poll (250 ms), so
    reading every 5 ms sees each of its states."""
    states = []

    def step():
        entries = read_list(path, kind)
        if isinstance(entries, Damaged):
            raise AssertionError(f"{os.path.basename(path)} is {entries}")
        if entries is not None and (not states or states[-1] != entries):
            states.append(entries)
        return entries is not None and done(entries)
    wait_until(step, timeout, what, interval=0.005)
    return states


# ---- the registry hives ------------------------------------------------------------------------

def _unquote(s):
    out, i = [], 0
    escapes = {"\\": "\\", '"': '"', "r": "\r", "n": "\n", "0": "\0"}
    while i < len(s):
        if s[i] == "\\" and i + 1 < len(s):
            out.append(escapes.get(s[i + 1], s[i + 1]))
            i += 2
        else:
            out.append(s[i])
            i += 1
    return "".join(out)


def read_hive(path):
    """{key path (lower case): {value name (lower case): text}} of a registry-export file, or None."""
    data = read_bytes(path)
    if data is None:
        return None
    hive, current = {}, None
    value_line = re.compile(r'^"((?:[^"\\]|\\.)*)"="((?:[^"\\]|\\.)*)"$')
    for line in data.decode("utf-8-sig", "replace").splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = hive.setdefault(line[1:-1].lower(), {})
        elif current is not None:
            m = value_line.match(line)
            if m:
                current[_unquote(m.group(1)).lower()] = _unquote(m.group(2))
    return hive


PRODUCT_HKCU = r"HKEY_CURRENT_USER\Software\Dovrane\Vellumax"
PRODUCT_HKLM = r"HKEY_LOCAL_MACHINE\Software\Dovrane\Vellumax"


def settings_key(section):
    """The per-user key of a settings section ("Intern", "Extern", ...)."""
    return PRODUCT_HKCU + "\\" + login_name() + "\\" + section


def hive_value(hive, key, name):
    if not hive:
        return None
    return hive.get(key.lower(), {}).get(name.lower())


def write_hive(path, keys):
    """Writes a hive file: keys is {key path: {name: text}}."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key, values in keys.items():
        lines.append(f"[{key}]")
        for name, text in values.items():
            q = lambda s: s.replace("\\", "\\\\").replace('"', '\\"')
            lines.append(f'"{q(name)}"="{q(text)}"')
        lines.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def write_returning_user(hive_path, intern=None, keys=None):
    """The settings of a user who has run this version before and cleared the start-up help's box: no start-up
    help comes up beside the windows a test opens. `intern` adds values of the Intern key, `keys` more keys."""
    write_hive(hive_path, {settings_key("Intern"): {"StartHelp": "No", **(intern or {})},
                           settings_key("Extern"): {"VellumaxVMajor": "4", "VellumaxVMinor": "31"}, **(keys or {})})


def desktop_exec(path):
    """The Exec line of a desktop file, split as a command line, or None."""
    data = read_bytes(path)
    if data is None:
        return None
    for line in data.decode("utf-8", "replace").splitlines():
        if line.startswith("Exec="):
            return shlex.split(line[5:])
    return []


# ---- running a test file -----------------------------------------------------------------------

class Result(unittest.TextTestResult):
    def addExpectedFailure(self, test, err):
        super().addExpectedFailure(test, err)
        self.stream.writeln(f"expected failure of {test.id()}:")
        self.stream.writeln("".join(traceback.format_exception(*err)))


def main(*test_classes):
    """Runs the given TestCase classes under a private X server; exits 0, 1, or 77 (skip)."""
    global _program, _display
    if len(sys.argv) < 2:
        print(f"usage: {sys.argv[0]} /path/to/vellumax [TestClass[.test_name] ...]", flush=True)
        sys.exit(2)
    _program = os.path.realpath(sys.argv[1])
    if not (os.path.isfile(_program) and os.access(_program, os.X_OK)):
        print(f"FAIL: {_program} is not an executable program", flush=True)
        sys.exit(1)
    require_tools()
    atexit.register(cleanup)
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, _on_signal)
    loader = unittest.TestLoader()
    names = sys.argv[2:]  # Class.test_name ... to run only those
    if names:
        classes = {c.__name__: c for c in test_classes}
        suite = unittest.TestSuite(classes[n.split(".")[0]](n.split(".")[1]) if "." in n
                                   else loader.loadTestsFromTestCase(classes[n]) for n in names)
    else:
        suite = unittest.TestSuite(loader.loadTestsFromTestCase(c) for c in test_classes)
    started = time.monotonic()
    try:
        _display = Display()
        try:
            _display.start(whole_file=True)
        except Exception as e:  # noqa: BLE001 - any failure here fails the whole file
            traceback.print_exc()
            print(f"FAIL: could not set up the X server and tray: {e}", flush=True)
            print(f"0 passed, {suite.countTestCases()} failed", flush=True)
            sys.exit(1)
        result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2, resultclass=Result).run(suite)
    finally:
        cleanup()

    def case(test):  # a failing subtest counts for its test
        return getattr(test, "test_case", test).id()
    failed = len({case(t) for t, _ in result.failures + result.errors} | {case(t) for t in result.unexpectedSuccesses})
    passed = result.testsRun - failed - len(result.skipped)
    note = f" ({len(result.expectedFailures)} expected failures)" if result.expectedFailures else ""
    if _exit_times:
        log("the program's ends: " + "; ".join(f"{test} {seconds * 1000:.0f} ms after {how}"
                                              for test, how, seconds in _exit_times))
    log(f"finished in {time.monotonic() - started:.1f} s")
    print(f"{passed} passed, {failed} failed{note}", flush=True)
    sys.exit(0 if failed == 0 else 1)


# ---- screenshots -------------------------------------------------------------------------------

def artifacts_dir():
    """Where the e2e tests keep what a person may want to look at afterwards: beside the tested program."""
    path = os.path.join(os.path.dirname(_program), "test-artifacts")
    os.makedirs(path, exist_ok=True)
    return path


def _xwd_rgb_rows(data):
    """(width, height, rows) of a ZPixmap XWD dump of 24 or 32 bits per pixel (what xwd gives on Xvfb), each row
    the bytes R G B of its pixels."""
    import struct
    h = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bpp, bpl, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
    step = bpp // 8
    pixels = memoryview(data)[header_size + ncolors * 12:]
    rows = []
    for y in range(height):
        row = bytes(pixels[y * bpl: y * bpl + width * step])
        rgb = bytearray(width * 3)
        if byte_order == 0:  # least significant byte first: B G R (x)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::step], row[1::step], row[0::step]
        else:                # most significant first: (x) R G B
            o = step - 3
            rgb[0::3], rgb[1::3], rgb[2::3] = row[o::step], row[o + 1::step], row[o + 2::step]
        rows.append(bytes(rgb))
    return width, height, rows


def window_pixels(x, wid):
    """(width, height, rows of R G B bytes) of what one window shows now, or None when it is gone (or no xwd)."""
    if shutil.which("xwd") is None:
        return None
    r = subprocess.run(["xwd", "-silent", "-id", str(wid)], env=x.env(), capture_output=True, timeout=20)
    return _xwd_rgb_rows(r.stdout) if r.returncode == 0 and len(r.stdout) >= 100 else None


def _xwd_to_png(data):
    """A PNG of a ZPixmap XWD dump of 24 or 32 bits per pixel (what `xwd -root` gives on Xvfb)."""
    import struct
    import zlib
    width, height, rgb_rows = _xwd_rgb_rows(data)
    rows = b"".join(b"\0" + row for row in rgb_rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def screenshot(name, settle=0.5):
    """Saves the whole screen as test-artifacts/<name>.png, after `settle` seconds for windows that just
    appeared to paint; returns the path, or None without xwd."""
    time.sleep(settle)
    if shutil.which("xwd") is None:
        log("no screenshot: xwd is missing (Debian package x11-apps)")
        return None
    r = subprocess.run(["xwd", "-root", "-silent"], env=_display.env(), capture_output=True, timeout=30)
    if r.returncode != 0:
        log(f"no screenshot: xwd failed: {r.stderr[:200]!r}")
        return None
    path = os.path.join(artifacts_dir(), f"{name}.png")
    with open(path, "wb") as f:
        f.write(_xwd_to_png(r.stdout))
    log(f"screenshot {path}")
    return path


# ---- writing list data files (for tests that start from given lists) ---------------------------

def encode_list_file(entries, kind="PAD"):
    """The bytes of a list data file as the program writes it. Clip entries are texts, Pad entries
    (name, text), ToDo entries (done, text); Windows-1252 unless a character does not fit, then UTF-8 with a BOM."""
    k = MARKER_KEY
    lines = [f"{k} [{kind} ENTRY FILE 4.31, DO NOT EDIT] {k}"]
    for i, e in enumerate(entries):
        lines.append(f"{k} [{kind} ENTRY {i}] {k}")
        if kind == "PAD":
            lines += [e[0], e[1]]
        elif kind == "TODO":
            lines += ["True" if e[0] else "False", e[1]]
        else:
            lines.append(e)
    lines.append(f"{k} [{kind} ENTRY FILE END] {k}")
    text = "".join(line + "\r\n" for line in lines)
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError:
        return BOM + text.encode("utf-8")


def write_list_file(path, entries, kind="PAD"):
    os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
    with open(path, "wb") as f:
        f.write(encode_list_file(entries, kind))


MAP_NOTIFY, UNMAP_NOTIFY, FOCUS_OUT = 19, 18, 10
SUBSTRUCTURE_NOTIFY_MASK, FOCUS_CHANGE_MASK = 1 << 19, 1 << 21
NOTIFY_GRAB = 1


class XWatch:
    """An X connection of the test's own that presses mouse buttons with XTest and sees windows map and unmap
    (override-redirect windows such as popup menus included) as the X server reports it."""

    def __init__(self, display_name):
        x = ctypes.CDLL("libX11.so.6")
        t = ctypes.CDLL("libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x, self.t = x, t
        self.dpy = x.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open the X display {display_name}")
        x.XSelectInput(self.dpy, x.XDefaultRootWindow(self.dpy), SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.dpy, 0)
        self.events = []   # (monotonic time, type, window, override_redirect)
        self.owner_changes = []  # the windows that took the watched selection in turn (0: none), see watch_owner
        self._owner_event = None

    def close(self):
        self.x.XCloseDisplay(self.dpy)

    def watch_owner(self, selection="CLIPBOARD"):
        """From now on, notes in owner_changes every window that takes the selection (0 when its owner gives it up
        or goes away), as the X server reports it (XFixes)."""
        f = ctypes.CDLL("libXfixes.so.3")
        f.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        f.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        f.XFixesSelectSelectionInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        base, error, major, minor = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(5), ctypes.c_int(0)
        if not f.XFixesQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(error)):
            raise RuntimeError("the X server lacks XFixes")
        f.XFixesQueryVersion(self.dpy, ctypes.byref(major), ctypes.byref(minor))
        every_change = 1 | 2 | 4  # a new owner, the owner's window destroyed, the owner's connection closed
        f.XFixesSelectSelectionInput(self.dpy, self.x.XDefaultRootWindow(self.dpy),
                                     self.x.XInternAtom(self.dpy, selection.encode(), 0), every_change)
        self.x.XSync(self.dpy, 0)
        self._owner_event = base.value  # XFixesSelectionNotify
        self.owner_changes = []

    def owners(self):
        """The windows that took the watched selection since watch_owner, in turn (0: none), up to now."""
        self.x.XSync(self.dpy, 0)
        self.drain()
        return list(self.owner_changes)

    def drain(self):
        event = (ctypes.c_long * 24)()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))
            kind = event[0] & 0xFFFFFFFF
            if kind == self._owner_event:
                self.owner_changes.append(event[6] & 0xFFFFFFFF)
            elif kind in (MAP_NOTIFY, UNMAP_NOTIFY):
                self.events.append((time.monotonic(), kind, event[5] & 0xFFFFFFFF, bool(event[6] & 0xFFFFFFFF)))
            elif kind == FOCUS_OUT and event[5] & 0xFFFFFFFF == NOTIFY_GRAB:
                self.events.append((time.monotonic(), kind, event[4] & 0xFFFFFFFF, False))

    def press(self, x, y, button):
        """Moves the pointer, presses and releases a button; returns the time the press was sent."""
        self.drain()
        self.events.clear()
        self.t.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.t.XTestFakeButtonEvent(self.dpy, button, 1, 0)
        self.x.XFlush(self.dpy)
        sent = time.monotonic()
        self.t.XTestFakeButtonEvent(self.dpy, button, 0, 0)
        self.x.XFlush(self.dpy)
        return sent

    def popups(self, kind=MAP_NOTIFY):
        """Override-redirect windows mapped (or unmapped) since the last press, in order, up to now."""
        self.x.XSync(self.dpy, 0)
        self.drain()
        return [(at, w) for at, k, w, o in self.events if k == kind and o]

    def wait_popup(self, timeout=5):
        return wait_until(lambda: (self.popups() or [None])[0], timeout, "a popup menu to map", interval=0.001)

    def wait_unmapped(self, window, timeout=5):
        wait_until(lambda: any(w == window for _, _, w, _ in self._unmaps()), timeout,
                   f"the menu window {window} to go away", interval=0.005)

    def watch_focus(self, window):
        """From now on, notes when `window` loses the keyboard to a grab (a popup menu taking the keys)."""
        self.x.XSelectInput(self.dpy, window, FOCUS_CHANGE_MASK)
        self.x.XSync(self.dpy, 0)

    def wait_keyboard_taken(self, window, timeout=5):
        """Waits until `window` (watched by watch_focus) lost the keyboard to a grab since the last press."""
        wait_until(lambda: self.drain() or any(k == FOCUS_OUT and w == window for _, k, w, _ in self.events),
                   timeout, "a grab to take the keyboard", interval=0.001)

    def right_click(self, icon):
        """A right click on a tray icon (wid, geometry); returns (seconds until the menu mapped, menu window,
        cursor point)."""
        x, y, w, h = icon[1]
        point = (x + w // 2, y + h // 2)
        sent = self.press(*point, 3)
        mapped_at, window = self.wait_popup()
        return mapped_at - sent, window, point

    def _unmaps(self):
        self.drain()
        return [e for e in self.events if e[1] == UNMAP_NOTIFY]
