#!/usr/bin/env python3
"""Checks the terminal console and the harness with console_check.cpp.

Usage: check_console.py SOURCE_DIR BUILD_DIR
Builds console_check against BUILD_DIR/libvtx_platform.a and drives it in
tmux: drawing, keys, sizes, suspend, signals and crashes, each ending with
the terminal modes restored. Also prints the bytes of a first full frame and
of a key that changes nothing. Not part of the product or of ctest.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Session, expect  # noqa: E402


def build(source_dir, build_dir, out_dir):
    program = os.path.join(out_dir, "console_check")
    subprocess.run(["g++", "-std=c++20", "-O1", "-g", "-Wall", "-Wextra", "-Werror",
                    "-I", os.path.join(source_dir, "src"),
                    os.path.join(source_dir, "tests/terminal/console_check.cpp"),
                    os.path.join(build_dir, "libvtx_platform.a"), "-o", program], check=True)
    return program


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
        s.wait_for_text("Terminal is 80x24 - Vantorix needs 80x25")
        s.send_text("n")  # stays buffered until the screen shows
        time.sleep(0.3)
        expect(not any(l.startswith("read 1") for l in log_lines(s)), "a key was taken", s)
        s.resize(80, 25)
        s.wait_for_text_at(12, 25, "1. First Choice")
        wait_for_log(s, "read 1")
        s.resize(79, 30)
        s.wait_for_text("Terminal is 79x30 - Vantorix needs 80x25")
        s.resize(100, 30)
        s.wait_for_text_at(12, 25, "1. First Choice")
        s.send_text("q")
        s.wait_for_exit()
        s.expect_terminal_restored()


def check_signal_ends(program, sig, expected_status):
    with Session() as s:
        s.start(program)
        s.wait_for_text_at(12, 25, "1. First Choice")
        os.kill(pid_of(s), sig)
        status = s.wait_for_exit()
        expect(status == expected_status, "status %d after signal %d" % (status, sig), s)
        s.expect_terminal_restored()


def check_crash_restores(program):
    with Session() as s:
        s.start(program)
        s.wait_for_text_at(12, 25, "1. First Choice")
        s.send_text("a")
        status = s.wait_for_exit()
        expect(status == 128 + signal.SIGABRT, "status %d after abort" % status, s)
        s.expect_terminal_restored()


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


def main(argv):
    source_dir, build_dir = argv[1], argv[2]
    with tempfile.TemporaryDirectory() as out_dir:
        program = build(source_dir, build_dir, out_dir)
        checks = [
            ("draw, keys and exit", lambda: check_draw_keys_and_exit(program)),
            ("small terminal", lambda: check_small_terminal(program)),
            ("SIGTERM", lambda: check_signal_ends(program, signal.SIGTERM, 143)),
            ("SIGHUP", lambda: check_signal_ends(program, signal.SIGHUP, 129)),
            ("crash", lambda: check_crash_restores(program)),
            ("suspend", lambda: check_suspend_and_continue(program)),
        ]
        failed = 0
        for name, check in checks:
            try:
                check()
                print("PASS", name)
            except Exception as e:  # noqa: BLE001
                failed += 1
                print("FAIL", name, e)
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
