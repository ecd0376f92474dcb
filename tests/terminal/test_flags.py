"""The programs' command line, run as processes without a terminal: --help
and --version on standard output, any other argument refused with status 2,
and no file touched. Then the end of a program told to stop, in tmux: status
128 + the signal, the terminal restored."""

import os
import signal
import subprocess
import tempfile

from harness import Session, expect

PROGRAMS = ["VTXMAIN", "VTXUTILS"]


def run(context, program, arguments, workdir):
    return subprocess.run([context.program(program)] + arguments, cwd=workdir,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=10)


def test_help_version_and_other_arguments(context):
    with tempfile.TemporaryDirectory() as workdir:
        for program in PROGRAMS:
            help_run = run(context, program, ["--help"], workdir)
            lines = help_run.stdout.decode("ascii").splitlines()
            expect(help_run.returncode == 0 and help_run.stderr == b"",
                   "%s --help: status %d, %r" % (program, help_run.returncode, help_run.stderr))
            expect(lines[0] == "Usage: %s [--help | --version]" % program,
                   "%s --help begins %r" % (program, lines[0]))
            expect(len(lines) <= 24 and max(len(line) for line in lines) < 80,
                   "%s --help is more than one screen" % program)

            version = run(context, program, ["--version"], workdir)
            expect(version.returncode == 0
                   and version.stdout == b"%s (Vantorix) version 9509\n" % program.encode(),
                   "%s --version: %d %r" % (program, version.returncode, version.stdout))

            for arguments in (["-x"], ["LAUNCH.TXT"], ["--help", "extra"]):
                refused = run(context, program, arguments, workdir)
                expect(refused.returncode == 2 and refused.stdout == b""
                       and refused.stderr.count(b"\n") == 1
                       and refused.stderr.startswith(b"%s: unknown argument" % program.encode()),
                       "%s %s: %d %r" % (program, arguments, refused.returncode, refused.stderr))
        expect(os.listdir(workdir) == [], "files were made: %s" % os.listdir(workdir))


def program_pid(s):
    """The program under the pane's wrapper shell."""
    shell = s.pane_value("pane_pid")
    with open("/proc/%s/task/%s/children" % (shell, shell)) as f:
        children = f.read().split()
    expect(len(children) == 1, "the wrapper has children %s" % children, s)
    return int(children[0])


def test_a_program_told_to_end_ends_with_128_and_the_signal(context):
    for program, ready, number in (("VTXMAIN", (12, 25, "1. Converter"), signal.SIGTERM),
                                   ("VTXMAIN", (12, 25, "1. Converter"), signal.SIGHUP),
                                   ("VTXUTILS", (22, 29, "<ESC> EXIT PROGRAM"), signal.SIGTERM)):
        with Session() as s:
            if program == "VTXMAIN":
                s.start(context.program(program))
            else:
                s.start_tools(context.program)
            s.wait_for_text_at(*ready)
            os.kill(program_pid(s), number)
            status = s.wait_for_exit()
            expect(status == 128 + number, "%s after signal %d ended with %d"
                   % (program, number, status), s)
            s.expect_terminal_restored()
