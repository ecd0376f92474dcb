"""The event editor in a real terminal when things go wrong around it: the
program told to end with unsaved changes (the rescue file, and the offer to
load it at the next opening), a full disk at the save, another program
rewriting or removing the list while it is open, and lists too large for the
memory the program may use."""

import os
import resource
import signal
import subprocess
import time

from harness import Session, expect
from test_flags import program_pid

LIST = b'"Liftoff","+00/00:00:10"\r\n"Orbit","+00/00:08:30"\r\n'
EDITED = b'"Launch","+00/00:00:10"\r\n"Orbit","+00/00:08:30"\r\n'
OTHER_WRITER = b'"Written elsewhere","+00/00:01:00"\r\n'


def open_list(s, context, command=None):
    """Starts the launcher (under `command`, a shell line around it, if given)
    and goes to the list screen of LAUNCH.TXT, launch 04/12/1981 07:00:03."""
    if command is None:
        s.start_tools(context.program)
    else:
        s._new_session(["sh", "-c", command, s.wrapper, context.program("VTXMAIN")])
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_text("3")
        s.wait_for_text_at(22, 29, "<ESC> EXIT PROGRAM")
    s.send_text("1")
    s.wait_for_text_at(12, 10, "Enter filename ?")
    for answer in ("LAUNCH.TXT", "", "04/12/1981", "07:00:03"):
        s.send_text(answer)
        s.send_key("Enter")
    # The list screen's key line, or the key line of the rescue offer.
    s.wait_for(lambda: s.screen()[24].strip() != "", "the key line on row 25")


def rename_first_entry(s):
    """Updates entry 1's name to "Launch", keeping its time: an unsaved change."""
    s.wait_for_text_at(8, 5, "Liftoff")
    s.send_key("Down")
    s.send_text("u")
    s.wait_for_text_at(8, 3, "? ")
    s.send_text("Launch")
    s.send_key("Enter")
    s.send_key("Enter")
    s.wait_for_text_at(8, 5, "Launch")
    s.wait_for_input_taken()


def wait_for_row(s, row, text):
    """Waits until the row holds the text alone (the editor centres its row-23 texts)."""
    s.wait_for(lambda: s.screen()[row - 1].strip() == text, "%r on row %d" % (text, row))


def wait_for_file(path, timeout=10.0):
    """Polls for a file without the screen: the pane may be gone."""
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        expect(time.monotonic() < deadline, "%s was not written" % path)
        time.sleep(0.02)


def test_an_ended_editor_rescues_its_changes_and_offers_them_back(context):
    # A signal sent to the program leaves the terminal there, so its modes are
    # compared; a closed pane (None) takes the terminal with it.
    for number in (signal.SIGHUP, None, signal.SIGTERM):
        with Session() as s:
            s.write_file("LAUNCH.TXT", LIST)
            open_list(s, context)
            rename_first_entry(s)
            if number is None:
                s.tmux("kill-pane", "-t", "t", check=False)
            else:
                os.kill(program_pid(s), number)
            case = "signal %s" % number if number else "a closed pane"
            wait_for_file(os.path.join(s.workdir, "LAUNCH.SAV"))
            if number is not None:
                status = s.wait_for_exit()
                expect(status == 128 + number, "%s: status %d" % (case, status), s)
                s.expect_terminal_restored()
            expect(s.read_file("LAUNCH.TXT") == LIST, "%s: the list was written" % case)
            # The rescue file appears whole (written beside, then renamed).
            expect(s.read_file("LAUNCH.SAV") == EDITED,
                   "%s: LAUNCH.SAV holds %r" % (case, s.read_file("LAUNCH.SAV")))
            leftovers = [n for n in os.listdir(s.workdir)
                         if n not in ("LAUNCH.TXT", "LAUNCH.SAV", "VTXMAIN.INI")]
            expect(not leftovers, "%s: files left %s" % (case, leftovers))

    # The next opening offers the rescue; Y loads it, and the save removes it.
    with Session() as s:
        s.write_file("LAUNCH.TXT", LIST)
        s.write_file("LAUNCH.SAV", EDITED)
        open_list(s, context)
        wait_for_row(s, 23, "LAUNCH.SAV HOLDS UNSAVED CHANGES OF THIS LIST - LOAD THEM (Y/N)")
        s.wait_for_text_at(8, 5, "Liftoff")
        s.send_text("y")
        s.wait_for_text_at(8, 5, "Launch")
        s.send_escape()
        s.wait_for_text_at(8, 10, "1. EDITOR")
        expect(s.read_file("LAUNCH.TXT") == EDITED, "LAUNCH.TXT holds %r"
               % s.read_file("LAUNCH.TXT"), s)
        expect(not os.path.exists(os.path.join(s.workdir, "LAUNCH.SAV")),
               "LAUNCH.SAV stayed after the save", s)


def test_a_full_disk_keeps_the_editor_open_until_the_save_succeeds(context):
    if os.geteuid() != 0:
        print("SKIP a full disk: not root, no tmpfs to fill")
        return
    with Session() as s:
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", s.workdir],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            print("SKIP a full disk: tmpfs cannot be mounted here")
            return
        try:
            s.write_file("LAUNCH.TXT", LIST)
            open_list(s, context)
            rename_first_entry(s)
            filler = os.path.join(s.workdir, "FILLER")
            fd = os.open(filler, os.O_WRONLY | os.O_CREAT)
            try:
                while os.write(fd, b"\0" * 4096) > 0:
                    pass
            except OSError:  # ENOSPC: the disk is full
                pass
            finally:
                os.close(fd)

            # The synchronize keeps the old file first; then Escape's save.
            s.send_text("s")
            wait_for_row(s, 23, "OLD.TXT NOT SAVED - DISK FULL - S OR ESC TO TRY AGAIN")
            s.send_escape()
            wait_for_row(s, 23, "LAUNCH.TXT NOT SAVED - DISK FULL - ESC TO TRY AGAIN")
            s.wait_for_text_at(8, 5, "Launch")
            s.expect_running()
            expect(s.read_file("LAUNCH.TXT") == LIST, "the list changed on a full disk", s)
            temporary = set(os.listdir(s.workdir)) - {"LAUNCH.TXT", "VTXMAIN.INI", "FILLER"}
            expect(not temporary, "a failed save left %s" % sorted(temporary), s)

            os.remove(filler)
            s.send_escape()
            s.wait_for_text_at(8, 10, "1. EDITOR")
            expect(s.read_file("LAUNCH.TXT") == EDITED, "LAUNCH.TXT holds %r"
                   % s.read_file("LAUNCH.TXT"), s)
        finally:
            # Lazily: the pane's working directory is still on the mount.
            subprocess.run(["umount", "-l", s.workdir], stderr=subprocess.DEVNULL)


def test_a_list_changed_by_another_program_is_overwritten_only_on_y(context):
    def rewrite(s):
        s.write_file("LAUNCH.TXT", OTHER_WRITER)

    def remove(s):
        os.remove(os.path.join(s.workdir, "LAUNCH.TXT"))

    for change, question, after_n in (
            (rewrite, "LAUNCH.TXT WAS CHANGED BY ANOTHER PROGRAM - OVERWRITE IT (Y/N)",
             OTHER_WRITER),
            (remove, "LAUNCH.TXT WAS REMOVED BY ANOTHER PROGRAM - WRITE IT AGAIN (Y/N)", None)):
        with Session() as s:
            s.write_file("LAUNCH.TXT", LIST)
            open_list(s, context)
            rename_first_entry(s)
            change(s)

            s.send_escape()
            wait_for_row(s, 23, question)
            s.send_text("n")
            wait_for_row(s, 23, "SAVE UNDER ANOTHER NAME (Y/N)")
            s.send_text("n")
            wait_for_row(s, 23, "NOT SAVED - Q LEAVES WITHOUT SAVING")
            s.wait_for_text_at(8, 5, "Launch")
            s.wait_for_text("<H>ELP SCREEN   <Z> UNDO   <Q> QUIT   <ESC> SAVE & EXIT")
            path = os.path.join(s.workdir, "LAUNCH.TXT")
            now = s.read_file("LAUNCH.TXT") if os.path.exists(path) else None
            expect(now == after_n, "%s, N: the file holds %r" % (change.__name__, now), s)

            # Asked again at the next Escape: the file still differs.
            s.send_escape()
            wait_for_row(s, 23, question)
            s.send_text("y")
            s.wait_for_text_at(8, 10, "1. EDITOR")
            expect(s.read_file("LAUNCH.TXT") == EDITED, "%s, Y: LAUNCH.TXT holds %r"
                   % (change.__name__, s.read_file("LAUNCH.TXT")), s)


def sanitized(context):
    """Whether the programs are built with AddressSanitizer, which reserves far
    more address space than any memory limit here allows."""
    with open(context.program("VTXUTILS"), "rb") as f:
        return b"__asan_init" in f.read()


def insert_list(s, name):
    s.send_key("IC")
    s.wait_for_text_at(12, 20, "Enter Filename To Insert ?")
    s.send_text(name)
    s.send_key("Enter")


def test_a_list_too_large_for_memory_is_refused_and_the_editor_stays(context):
    if sanitized(context):
        print("SKIP memory limits: an AddressSanitizer build")
        return
    with Session() as s:
        s.write_file("LAUNCH.TXT", LIST)
        with open(os.path.join(s.workdir, "HUGE.TXT"), "wb") as f:
            f.truncate(700 << 20)  # sparse: no disk taken
        with open(os.path.join(s.workdir, "BIG.TXT"), "wb") as f:
            f.truncate(15 << 20)  # within the editor's size limit
        # The limit is set in the shell that starts the launcher, and the
        # tools program it hands over to keeps it.
        open_list(s, context, 'ulimit -v 400000 && exec "$0" "$1"')
        rename_first_entry(s)

        insert_list(s, "HUGE.TXT")
        wait_for_row(s, 23, "HUGE.TXT CANNOT BE READ - TOO LARGE - OVER 64 MB")
        s.wait_for_text_at(8, 5, "Launch")
        s.expect_running()

        pid = program_pid(s)
        with open("/proc/%d/status" % pid) as f:
            used = next(int(line.split()[1]) for line in f if line.startswith("VmSize:")) * 1024
        # Then memory runs out in earnest: a limit a little above what the
        # program uses now, and a file within the size limit but beyond it.
        limit = resource.prlimit(pid, resource.RLIMIT_AS, (used + (8 << 20), 400000 * 1024))
        expect(limit == (400000 * 1024,) * 2, "the shell's limit was not kept: %r" % (limit,))
        insert_list(s, "BIG.TXT")
        wait_for_row(s, 23, "BIG.TXT CANNOT BE READ - OUT OF MEMORY")
        s.wait_for_text_at(8, 5, "Launch")
        s.wait_for_text_at(9, 5, "Orbit")
        s.expect_running()
        resource.prlimit(pid, resource.RLIMIT_AS, limit)

        s.send_escape()
        s.wait_for_text_at(8, 10, "1. EDITOR")
        expect(s.read_file("LAUNCH.TXT") == EDITED, "LAUNCH.TXT holds %r"
               % s.read_file("LAUNCH.TXT"), s)
        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "ended with status %d" % status, s)


def test_one_editors_save_keeps_the_rescue_of_another(context):
    """Two editors on one list in one directory: A is hung up with unsaved
    changes while B has the list open; B's save leaves A's rescue file, and
    the next opening offers it, keeping it when it is not to be discarded."""
    with Session() as a, Session() as b:
        b.workdir = a.workdir
        a.write_file("LAUNCH.TXT", LIST)
        open_list(a, context)
        open_list(b, context)
        rename_first_entry(a)

        os.kill(program_pid(a), signal.SIGHUP)
        wait_for_file(os.path.join(a.workdir, "LAUNCH.SAV"))
        a.wait_for_exit()

        # B deletes the first entry and saves.
        b.wait_for_text_at(8, 5, "Liftoff")
        b.send_key("Down")
        b.send_text("d")
        wait_for_row(b, 23, "DO YOU WANT TO DELETE THIS LINE (Y/N)")
        b.send_text("y")
        b.wait_for_text_at(8, 5, "Orbit")
        b.send_escape()
        b.wait_for_text_at(8, 10, "1. EDITOR")
        expect(b.read_file("LAUNCH.TXT") == b'"Orbit","+00/00:08:30"\r\n',
               "LAUNCH.TXT holds %r" % b.read_file("LAUNCH.TXT"), b)
        expect(b.read_file("LAUNCH.SAV") == EDITED, "B's save took A's rescue file", b)

        # B opens the list again: the rescue is offered; declined and not
        # discarded, it stays.
        b.send_text("1")
        b.wait_for_text_at(12, 10, "Enter filename ?")
        for answer in ("LAUNCH.TXT", "", "04/12/1981", "07:00:03"):
            b.send_text(answer)
            b.send_key("Enter")
        wait_for_row(b, 23, "LAUNCH.SAV HOLDS UNSAVED CHANGES OF THIS LIST - LOAD THEM (Y/N)")
        b.send_text("n")
        wait_for_row(b, 23, "DISCARD THE RESCUED CHANGES (Y/N)")
        b.send_text("n")
        b.wait_for(lambda: b.screen()[22].strip() == "", "row 23 cleared")
        b.send_text("q")
        b.wait_for_text_at(8, 10, "1. EDITOR")
        expect(b.read_file("LAUNCH.SAV") == EDITED, "the kept rescue file went", b)
