#!/usr/bin/env python3
"""Checks the terminal console and the harness with console_check.cpp.

Usage: check_console.py CONSOLE_CHECK_PROGRAM
Drives the program in tmux: drawing, keys, sizes, suspend, signals and
crashes, each ending with the terminal modes restored and the cursor shown;
and on a pseudo-terminal of its own where the exact bytes matter (the
requests to resize) or the terminal goes away. Also prints the bytes of a
first full frame and of a key that changes nothing. Run by ctest.
"""

import os
import re
import signal
import time
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Session, expect, tmux_available  # noqa: E402
from pty_session import PtySession  # noqa: E402

GROW = b"\x1b[8;25;80t"
ASK_BACK = b"\x1b[8;24;80t"
SIZE_NOTICE = "Terminal is 80x24 - Vantorix needs 80x25"
KEYS_IGNORED = "keys are ignored until the window is at least 80x25"
# A request to resize the window (a cursor move to row 8 is no such request).
RESIZE_REQUEST = re.compile(rb"\x1b\[8;\d+;\d+t")


def log_lines(s):
    path = os.path.join(s.workdir, "console_check.log")
    return open(path).read().split("\n") if os.path.exists(path) else []


def wait_for_log(s, prefix):
    s.wait_for(lambda: any(line.startswith(prefix) for line in log_lines(s)), "log " + prefix)
    return [line for line in log_lines(s) if line.startswith(prefix)][-1]


def pid_of(s):
    return int(wait_for_log(s, "pid ").split()[1])


def check_draw_keys_and_exit(program):
    with Session() as s:
        s.start(program)
        s.wait_for_text_at(12, 25, "1. First Choice")
        s.wait_for_text_at(4, 1, "\u2554" + "\u2550" * 78 + "\u2557")
        s.send_text("n")
        s.send_key("Up")
        s.wait_for_text("Key: extended 72")
        s.send_escape("[")  # ESC then '[' after the quiet: two keys
        s.wait_for_text("Key: char 91")
        expect(" key 27 0" in log_lines(s)[-3], "ESC not read before '['")
        s.send_key("F5")
        s.wait_for_text("Key: extended 63")
        s.send_text("x")
        s.wait_for_text("Failure 48 at step 7")
        s.send_text("l")
        s.wait_for(lambda: s.cursor() == (22, 10), "the cursor at 22,10")
        s.send_key("C-c")
        s.wait_for_text("Key: char 3")
        s.send_text("q")
        expect(s.wait_for_exit() == 0, "exit status", s)
        s.expect_terminal_restored()
        lines = log_lines(s)
        first = int(lines[1].split()[3])
        noop = int(lines[2].split()[3])
        print("  first full frame: %d bytes; after a key that changes nothing: %d bytes"
              % (first, noop))
        expect(noop == 0, "a key that changes nothing wrote %d bytes" % noop)


def check_small_terminal(program):
    with Session(80, 24) as s:
        s.start(program)
        s.wait_for_text(SIZE_NOTICE)
        s.wait_for_text_at(2, 1, KEYS_IGNORED)
        s.send_text("n")
        s.send_key("Enter")
        s.send_key("Up")  # an escape sequence, dropped whole
        s.wait_for_input_taken()
        s.resize(80, 25)
        s.wait_for_text_at(12, 25, "1. First Choice")
        s.send_text("k")
        s.wait_for_text("Key: char 107")
        reads = [l for l in log_lines(s) if l.startswith("read ")]
        expect(len(reads) == 1 and reads[0].endswith(" key 107 0"),
               "keys pressed under the size notice were taken: %r" % reads, s)
        s.resize(79, 30)
        s.wait_for_text("Terminal is 79x30 - Vantorix needs 80x25")
        s.resize(100, 30)
        s.wait_for_text_at(14, 35, "1. First Choice")  # centred: 2 rows above, 10 columns left
        s.send_text("q")
        s.wait_for_exit()
        s.expect_terminal_restored()


def check_quit_keys_under_the_size_notice(program):
    """Escape, q and Ctrl-C under the size notice end the program as SIGINT does."""
    for keys in (["Escape"], ["q"], ["C-c"]):
        with Session(80, 24) as s:
            s.start(program)
            s.wait_for_text_at(3, 1, "Esc, q or Ctrl-C ends the program")
            s.send_key(*keys)
            status = s.wait_for_exit()
            expect(status == 128 + signal.SIGINT, "status %d after %s" % (status, keys), s)
            expect("ended by %d" % signal.SIGINT in log_lines(s), "not told to end", s)
            s.expect_terminal_restored()


def check_bracketed_paste(program):
    """Bracketed paste is on while the program runs and off after it; a paste
    gives pasted keys, so its q ends nothing."""
    with tempfile.TemporaryDirectory() as work:
        with PtySession([program], work) as p:
            p.wait_for(b"1. First Choice")
            expect(b"\x1b[?2004h" in p.output, "bracketed paste not turned on")
            p.send(b"\x1b[200~q\r")
            p.send(b"\x1b[201~k")
            log_path = os.path.join(work, "console_check.log")
            deadline = time.monotonic() + 10
            while "key 107 0" not in open(log_path).read() and time.monotonic() < deadline:
                time.sleep(0.02)
            p.send(b"q")
            expect(p.wait_for_exit() == 0, "exit status")
            expect(p.output.rfind(b"\x1b[?2004l") > p.output.rfind(b"\x1b[?2004h"),
                   "bracketed paste left on")
            log = open(os.path.join(work, "console_check.log")).read()
            expect("key 113 0 pasted" in log and "key 13 0" not in log, "the paste: %r" % log)


def check_grow_request(program):
    """A program started in a small terminal asks it once to grow; it asks it back at
    the end only when the terminal has the size it asked for."""
    with tempfile.TemporaryDirectory() as work:
        with PtySession([program], work, rows=24) as p:
            p.wait_for(KEYS_IGNORED.encode())
            expect(len(RESIZE_REQUEST.findall(p.output)) == 1 and GROW in p.output,
                   "no single request to grow: %r" % p.output[:80])
            p.resize(25, 80)  # as a terminal that honours the request
            p.wait_for(b"1. First Choice")
            p.send(b"q")
            expect(p.wait_for_exit() == 0, "exit status")
            expect(p.output.endswith(ASK_BACK), "not asked back: %r" % p.output[-40:])
        with PtySession([program], work, rows=24) as p:
            p.wait_for(KEYS_IGNORED.encode())
            p.resize(40, 100)  # the user made it larger still
            p.wait_for(b"1. First Choice")
            p.send(b"q")
            p.wait_for_exit()
            expect(len(RESIZE_REQUEST.findall(p.output)) == 1, "asked back a window the user resized")
        with PtySession([program], work) as p:
            p.wait_for(b"1. First Choice")
            p.send(b"q")
            p.wait_for_exit()
            expect(not RESIZE_REQUEST.search(p.output), "a large enough terminal was asked to resize")


def check_hang_up(program):
    """A terminal that goes away ends the program, told to end by SIGHUP, at once."""
    with tempfile.TemporaryDirectory() as work:
        with PtySession([program], work) as p:
            p.wait_for(b"1. First Choice")
            p.hang_up()
            expect(p.wait_for_exit(timeout=5) == 128 + signal.SIGHUP, "status after a hang-up")
            log = open(os.path.join(work, "console_check.log")).read()
            expect("ended by %d" % signal.SIGHUP in log, "not told to end: %r" % log)


def check_signal_ends(program, sig):
    """The signal ends the program with 128 + signal, the terminal restored."""
    with Session() as s:
        s.start(program)
        s.wait_for_text_at(12, 25, "1. First Choice")
        os.kill(pid_of(s), sig)
        status = s.wait_for_exit()
        expect(status == 128 + sig, "status %d after signal %d" % (status, sig), s)
        # Thrown out of the key wait, so a program holding work rescues it.
        expect("ended by %d" % sig in log_lines(s), "not told to end by %d" % sig, s)
        s.expect_terminal_restored()
        expect(s.pane_value("cursor_flag") == "1", "the cursor is hidden", s)


def check_file_size_signal_ignored(program):
    """SIGXFSZ is ignored: a write past a file-size limit fails instead of ending the program."""
    with Session() as s:
        s.start(program)
        s.wait_for_text_at(12, 25, "1. First Choice")
        os.kill(pid_of(s), signal.SIGXFSZ)
        s.send_text("k")
        s.wait_for_text("Key: char 107")
        s.send_text("q")
        expect(s.wait_for_exit() == 0, "exit status after SIGXFSZ", s)


def check_crash_restores(program):
    with Session() as s:
        s.start(program)
        s.wait_for_text_at(12, 25, "1. First Choice")
        s.send_text("a")
        status = s.wait_for_exit()
        expect(status == 128 + signal.SIGABRT, "status %d after abort" % status, s)
        s.expect_terminal_restored()
        expect(s.pane_value("cursor_flag") == "1", "the cursor is hidden", s)


def check_suspend_and_continue(program):
    with Session() as s:
        s.start_shell()
        s.run_in_shell(program)
        s.wait_for_text_at(12, 25, "1. First Choice")
        raw = s.stty_now()
        expect(raw != s.stty_before(), "raw mode not set")
        expect(s.pane_value("cursor_flag") == "0" and s.pane_value("wrap_flag") == "0",
               "cursor shown or auto-wrap on while running")
        s.send_key("C-z")
        s.wait_for_text("Stopped")
        # The shell's line editor sets its own modes at the prompt, so the
        # restore shows in what the shell cannot change: the cursor and wrap.
        expect(s.pane_value("cursor_flag") == "1" and s.pane_value("wrap_flag") == "1",
               "cursor hidden or auto-wrap off while stopped")
        s.send_text("fg")
        s.send_key("Enter")
        s.wait_for_text_at(12, 25, "1. First Choice")
        s.wait_for(lambda: s.stty_now() == raw, "raw mode again")
        s.send_text("p")  # a pause then a key, after the continue
        s.send_key("Down")
        s.wait_for_text("Key: extended 80")
        s.send_text("q")
        expect(s.wait_for_exit() == 0, "exit status", s)
        s.expect_terminal_restored()


# Signals that end a program by default and are not crashes: each ends it
# through EndRequested.
ENDING_SIGNALS = [signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGUSR1,
                  signal.SIGUSR2, signal.SIGPIPE, signal.SIGALRM, signal.SIGXCPU,
                  signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO, signal.SIGPWR, signal.SIGSTKFLT,
                  signal.SIGRTMIN + 2]


def main(argv):
    if len(argv) != 2:
        print("usage: check_console.py CONSOLE_CHECK_PROGRAM", file=sys.stderr)
        return 2
    if not tmux_available():
        print("SKIP console checks: tmux is not installed")
        return 0
    program = os.path.abspath(argv[1])
    checks = [
        ("draw, keys and exit", lambda: check_draw_keys_and_exit(program)),
        ("small terminal", lambda: check_small_terminal(program)),
        ("grow request", lambda: check_grow_request(program)),
        ("hang-up", lambda: check_hang_up(program)),
        ("quit keys under the size notice", lambda: check_quit_keys_under_the_size_notice(program)),
        ("bracketed paste", lambda: check_bracketed_paste(program)),
        ("SIGXFSZ ignored", lambda: check_file_size_signal_ignored(program)),
        ("crash", lambda: check_crash_restores(program)),
        ("suspend", lambda: check_suspend_and_continue(program)),
    ]
    for sig in ENDING_SIGNALS:
        checks.append(("signal %d" % sig, lambda sig=sig: check_signal_ends(program, sig)))
    failed = 0
    for name, check in checks:
        try:
            check()
            print("PASS", name)
        except Exception as e:  # noqa: BLE001
            failed += 1
            print("FAIL", name, e)
        sys.stdout.flush()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
