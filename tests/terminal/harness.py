"""Runs a program in its own tmux server at 80x25 and reads its screen.

Each Session has its own tmux socket and temporary working directory. The
program runs under a small shell wrapper that saves `stty -g` before and after
it and its exit status, so a test can check that the terminal was restored;
the wrapper then holds the pane, so the program's last screen stays as it was.
Screens are polled with capture-pane until the expected text appears; no test
sleeps for a result.
"""

import contextlib
import fcntl
import os
import shutil
import struct
import subprocess
import tempfile
import termios
import time
import uuid

# Longer than the key decoder's quiet after a lone ESC (40 ms), so that ESC
# and the key after it are never taken as one escape sequence.
ESCAPE_GAP_SECONDS = 0.1
DEFAULT_TIMEOUT = 10.0

WRAPPER = """#!/bin/sh
stty -g > "$VTX_RECORD/stty.before"
"$@"
status=$?
stty -g > "$VTX_RECORD/stty.after"
echo $status > "$VTX_RECORD/status"
# Hold the pane: a dead pane gets tmux's "Pane is dead" line, which scrolls
# the program's last screen up by a row.
exec sleep 100000
"""

CONFIG = """set -s escape-time 0
set -g remain-on-exit on
set -g status off
set -g default-terminal screen
set -g history-limit 0
"""


class TerminalTestFailure(AssertionError):
    pass


def tmux_available():
    return shutil.which("tmux") is not None


class Session:
    """One tmux server, one 80x25 window, one working directory."""

    def __init__(self, width=80, height=25, env=None):
        self.socket = "vtx-test-%d-%s" % (os.getpid(), uuid.uuid4().hex[:8])
        self.root = tempfile.mkdtemp(prefix="vtx-terminal-")
        self.workdir = os.path.join(self.root, "work")
        self.record = os.path.join(self.root, "record")
        os.mkdir(self.workdir)
        os.mkdir(self.record)
        self.width = width
        self.height = height
        # A UTF-8 locale unless a test asks for another: the programs draw
        # ASCII look-alikes in any other.
        self.env = {"LC_ALL": "C.UTF-8"}
        self.env.update(env or {})
        self.config = os.path.join(self.root, "tmux.conf")
        with open(self.config, "w") as f:
            f.write(CONFIG)
        self.wrapper = os.path.join(self.root, "wrapper.sh")
        with open(self.wrapper, "w") as f:
            f.write(WRAPPER)
        os.chmod(self.wrapper, 0o755)
        self.started = False

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        if self.started:
            subprocess.run(["tmux", "-L", self.socket, "kill-server"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.started = False
        shutil.rmtree(self.root, ignore_errors=True)

    def tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", self.config] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if check and result.returncode != 0:
            raise TerminalTestFailure("tmux %s failed: %s" % (" ".join(args), result.stderr))
        return result.stdout

    def _new_session(self, command):
        env = dict(os.environ, VTX_RECORD=self.record, **self.env)
        subprocess.run(["tmux", "-L", self.socket, "-f", self.config, "new-session", "-d",
                        "-s", "t", "-x", str(self.width), "-y", str(self.height),
                        "-c", self.workdir] + command, env=env, check=True)
        self.started = True
        # The options again, for a server that did not read the file.
        self.tmux("set-option", "-s", "escape-time", "0")
        self.tmux("set-option", "-g", "remain-on-exit", "on")

    # Files of the working directory.
    def write_file(self, name, data):
        with open(os.path.join(self.workdir, name), "wb") as f:
            f.write(data)

    def read_file(self, name):
        with open(os.path.join(self.workdir, name), "rb") as f:
            return f.read()

    def start(self, program):
        """Runs the program (a path) under the wrapper in the working directory."""
        self._new_session([self.wrapper, program])

    def start_tools(self, bin_program):
        """Starts the launcher and hands over to the tools' menu with "3"."""
        self.start(bin_program("VTXMAIN"))
        self.wait_for_text_at(12, 25, "1. Converter")
        self.send_text("3")
        self.wait_for_text_at(22, 29, "<ESC> EXIT PROGRAM")

    def start_shell(self):
        """Starts an interactive shell with job control, for typed command lines."""
        self._new_session(["env", "PS1=$ ", "bash", "--norc", "--noprofile", "-i"])
        self.wait_for_text("$")

    def run_in_shell(self, program):
        self.send_text("VTX_RECORD=%s %s %s" % (self.record, self.wrapper, program))
        self.send_key("Enter")

    # Keys.
    def send_key(self, *keys):
        self.tmux("send-keys", "-t", "t", *keys)

    def send_text(self, text):
        self.tmux("send-keys", "-t", "t", "-l", "--", text)

    def send_escape(self, then=None):
        """ESC, then optionally another key in a separate call after the ESC quiet."""
        self.send_key("Escape")
        if then is not None:
            time.sleep(ESCAPE_GAP_SECONDS)
            self.send_key(then)

    def wait_for_input_taken(self):
        """Waits until the program has read every byte sent to it so far."""
        fd = os.open(self.pane_tty(), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            def waiting():
                return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]
            self.wait_for(lambda: waiting() == 0, "the program to read its input")
        finally:
            os.close(fd)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "t", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    # The screen.
    def screen(self):
        """The pane as a list of rows (row 1 is index 0), each padded to the width."""
        text = self.tmux("capture-pane", "-p", "-N", "-t", "t")
        rows = text.split("\n")[:self.height]
        rows += [""] * (self.height - len(rows))
        return [row.ljust(self.width) for row in rows]

    def screen_text(self):
        return "\n".join("%2d|%s|" % (i + 1, row) for i, row in enumerate(self.screen()))

    def text_at(self, row, column, length):
        return self.screen()[row - 1][column - 1:column - 1 + length]

    def wait_for(self, condition, description, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return
            if time.monotonic() > deadline:
                raise TerminalTestFailure("timed out waiting for %s; the screen:\n%s"
                                          % (description, self.screen_text()))
            time.sleep(0.02)

    def wait_for_text(self, text, timeout=DEFAULT_TIMEOUT):
        self.wait_for(lambda: any(text in row for row in self.screen()), repr(text), timeout)

    def wait_for_text_at(self, row, column, text, timeout=DEFAULT_TIMEOUT):
        self.wait_for(lambda: self.text_at(row, column, len(text)) == text,
                      "%r at row %d, column %d" % (text, row, column), timeout)

    def pane_value(self, name):
        return self.tmux("display-message", "-p", "-t", "t", "#{%s}" % name).strip()

    def pane_tty(self):
        return self.pane_value("pane_tty")

    def cursor(self):
        return int(self.pane_value("cursor_y")) + 1, int(self.pane_value("cursor_x")) + 1

    # The end of the program.
    def _record(self, name):
        path = os.path.join(self.record, name)
        if not os.path.exists(path):
            return None
        with open(path) as f:
            return f.read().strip()

    def running(self):
        """Whether the program under the wrapper has not ended yet."""
        return self._record("status") is None

    def expect_running(self):
        if not self.running():
            raise TerminalTestFailure("the program ended (status %s); the screen:\n%s"
                                      % (self._record("status"), self.screen_text()))

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the wrapper to record the exit status; returns it."""
        self.wait_for(lambda: self._record("status") is not None, "the program to end", timeout)
        return int(self._record("status"))

    def expect_terminal_restored(self):
        before, after = self._record("stty.before"), self._record("stty.after")
        if before is None or after is None or before != after:
            raise TerminalTestFailure("terminal modes not restored:\nbefore %s\nafter  %s"
                                      % (before, after))

    def stty_now(self):
        result = subprocess.run(["stty", "-F", self.pane_tty(), "-g"],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        return result.stdout.strip()

    def stty_before(self):
        return self._record("stty.before")


@contextlib.contextmanager
def time_zone(tz):
    """TZ set to `tz` for the programs started meanwhile."""
    saved = os.environ.get("TZ")
    os.environ["TZ"] = tz
    try:
        yield
    finally:
        if saved is None:
            del os.environ["TZ"]
        else:
            os.environ["TZ"] = saved


def start_demonstration_clock(session, context, lists=()):
    """Starts VTXMAIN's first run in the session's directory (with the named
    lists of the data directory beside DEMO.DOC), waits until the
    demonstration's mission file is written, and opens the clock on it."""
    for name in ("DEMO.DOC",) + tuple(lists):
        shutil.copy(os.path.join(context.data_dir, name), session.workdir)
    session.start(context.program("VTXMAIN"))
    session.wait_for_text("READ FIRST BEFORE PROCEEDING")
    session.wait_for(lambda: os.path.exists(os.path.join(session.workdir, "DEMO.JDF")),
                     "the demonstration's mission file")
    session.send_escape()
    session.wait_for_text_at(14, 25, "2. Run Vantorix")
    session.send_text("2")
    session.wait_for_text("Vantorix Mission Clock")
    session.wait_for_text_at(7, 20, "DEMO")


def expect(condition, message, session=None):
    if not condition:
        if session is not None:
            message += "; the screen:\n" + session.screen_text()
        raise TerminalTestFailure(message)
