"""CLOCK as the launcher and the tools already behave: its command line as a
process without a terminal (--help and --version on standard output with
status 0, any other argument refused with status 2, no file touched), and its
end when told to stop in tmux (status 128 + the signal, the terminal
restored, no report of an abort on the screen)."""

import os
import shutil
import signal
import subprocess
import tempfile

from harness import Session, expect
from test_flags import program_pid


def test_clock_answers_help_and_version_and_refuses_other_arguments(context):
    with tempfile.TemporaryDirectory() as workdir:
        def run(*arguments):
            return subprocess.run([context.program("CLOCK")] + list(arguments), cwd=workdir,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=10)

        shown = run("--help")
        lines = shown.stdout.decode("ascii").splitlines()
        expect(shown.returncode == 0 and shown.stderr == b"" and lines
               and lines[0].startswith("Usage: CLOCK"),
               "CLOCK --help: status %d, %r %r" % (shown.returncode, shown.stdout[:80],
                                                   shown.stderr))
        expect(len(lines) <= 24 and max(len(line) for line in lines) < 80,
               "CLOCK --help is more than one screen")
        version = run("--version")
        expect(version.returncode == 0 and version.stdout == b"CLOCK (Vantorix) version 9509\n",
               "CLOCK --version: %d %r" % (version.returncode, version.stdout))
        refused = run("-x")
        expect(refused.returncode == 2 and refused.stdout == b""
               and refused.stderr.startswith(b"CLOCK: unknown")
               and refused.stderr.count(b"\n") == 1,
               "CLOCK -x: %d %r" % (refused.returncode, refused.stderr))
        expect(os.listdir(workdir) == [], "files were made: %s" % os.listdir(workdir))


def test_the_clock_told_to_end_ends_with_128_and_the_signal(context):
    for number in (signal.SIGTERM, signal.SIGHUP):
        with Session() as s:
            for name in ("DEMO.DOC", "LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"):
                shutil.copy(os.path.join(context.data_dir, name), s.workdir)
            s.start(context.program("VTXMAIN"))
            s.wait_for_text("READ FIRST BEFORE PROCEEDING")
            s.send_escape()
            s.wait_for_text_at(12, 25, "1. Converter")
            s.send_text("2")
            s.wait_for_text_at(7, 20, "DEMO")
            os.kill(program_pid(s), number)
            status = s.wait_for_exit()
            expect(status == 128 + number, "CLOCK after signal %d ended with %d"
                   % (number, status), s)
            s.expect_terminal_restored()
            expect(not any("terminate called" in row for row in s.screen()),
                   "an abort was reported", s)
