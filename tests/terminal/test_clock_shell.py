"""CLOCK started from a shell on the demonstration's files: a damaged mission
file refused with its line, Escape ending the clock (no launcher started),
Ctrl-C ending it with status 130, and no byte of a file or of an argument
reaching the terminal raw from --status."""

import os
import shutil
import subprocess

from harness import Session, expect, start_demonstration_clock

FILES = ("VTXMAIN.INI", "DEMO.JDF", "DEMO.BIH")


def demonstration_files(context):
    """The files of a first run of VTXMAIN, as bytes by name."""
    with Session() as s:
        start_demonstration_clock(s, context)
        return {name: s.read_file(name) for name in FILES}


def clock_on(context, files):
    """A session with the files written, CLOCK started on them from no launcher."""
    s = Session()
    for name, data in files.items():
        s.write_file(name, data)
    s.start(context.program("CLOCK"))
    return s


def test_the_clock_from_a_shell(context):
    files = demonstration_files(context)

    # Cut inside its last day number: refused with the line, never shown.
    cut = dict(files, **{"DEMO.JDF": files["DEMO.JDF"][:-6]})
    lines = cut["DEMO.JDF"].count(b"\r\n") + 1
    with clock_on(context, cut) as s:
        s.wait_for_text("MISSION FILE DEMO.JDF IS DAMAGED IN LINE %d" % lines)
        s.wait_for_text("THE LAST LINE HAS NO LINE END")
        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "CLOCK from a shell ended on Escape with %d" % status, s)
        expect(not any("Main Menu" in row for row in s.screen()), "the launcher was started", s)
        s.expect_terminal_restored()

    with clock_on(context, files) as s:
        s.wait_for_text_at(7, 20, "DEMO")
        s.wait_for_text_at(11, 3, "YOUR TIME")
        s.send_key("C")
        s.wait_for_text("RECYCLE TO T-")
        s.send_key("C-c")
        status = s.wait_for_exit()
        expect(status == 130, "CLOCK ended on Ctrl-C with %d" % status, s)
        s.expect_terminal_restored()


def test_status_writes_no_control_sequence(context):
    files = demonstration_files(context)
    # An event far ahead, the next one, with a name that would ask the
    # terminal to set its clipboard and to report its cursor.
    hostile = b"\x1b]52;c;aGVsbG8=\x07\x1b[6n WEATHER"
    files["DEMO.JDF"] += b'"' + hostile + b'", 2999999.5\r\n'

    workdir = os.path.join(os.environ.get("TMPDIR", "/tmp"), "vtx-status-%d" % os.getpid())
    os.makedirs(workdir)
    try:
        for name, data in files.items():
            with open(os.path.join(workdir, name), "wb") as f:
                f.write(data)
        for arguments in (["--status"], ["--ics"], ["--status", "NO\x1b]52;c;eA==\x07\x1b[6n"],
                          ["NO\x1b[6n\x1b]52;c;eA==\x07"]):
            done = subprocess.run([context.program("CLOCK")] + arguments, cwd=workdir,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=10)
            written = done.stdout + done.stderr
            expect(b"\x1b" not in written and b"\x07" not in written,
                   "CLOCK %r wrote a control byte: %r" % (arguments, written))
            expect(written.count(b"\n") == 1, "CLOCK %r wrote %r" % (arguments, written))
        status = subprocess.run([context.program("CLOCK"), "--status"], cwd=workdir,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, timeout=10)
        expect(status.returncode == 0 and status.stdout.startswith(b"DEMO T-")
               and b"WEATHER" in status.stdout,
               "CLOCK --status: %d %r" % (status.returncode, status.stdout))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
