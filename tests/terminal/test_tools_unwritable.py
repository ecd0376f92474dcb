"""The tools in a directory that takes no write: a read-only mount and a
full one. The tools start, the lists can be viewed, and a save that fails
says so and keeps the work."""

import os
import subprocess

from harness import Session, expect

LIST = b'"Liftoff","+00/00:00:10"\r\n"Orbit","+00/00:08:30"\r\n'


# The factory settings, with the launcher's hand-over to the tools set.
SETTINGS = (b"9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
            b"3,21,22,0,0,0,1,Y\r\n,,,\r\n")


def mount(*args):
    return subprocess.run(["mount"] + list(args), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def test_the_tools_start_and_show_a_list_where_nothing_can_be_written(context):
    if os.geteuid() != 0 or not mount("-t", "tmpfs", "-o", "size=1m", "tmpfs", "/mnt"):
        print("SKIP: mounting a file system needs root")
        return
    subprocess.run(["umount", "/mnt"])
    for kind in ("read-only", "full"):
        with Session() as s:
            expect(mount("-t", "tmpfs", "-o", "size=64k", "tmpfs", s.workdir),
                   "tmpfs mounted", s)
            try:
                s.write_file("VTXMAIN.INI", SETTINGS)
                s.write_file("LIST.TXT", LIST)
                if kind == "read-only":
                    expect(mount("-o", "remount,ro", s.workdir), "remounted read-only", s)
                else:
                    fill = os.open(os.path.join(s.workdir, "FILL"), os.O_WRONLY | os.O_CREAT)
                    try:
                        while os.write(fill, b"\0" * 4096) > 0:
                            pass
                    except OSError:
                        pass
                    os.close(fill)
                s.start(context.program("VTXUTILS"))
                s.wait_for_text_at(8, 10, "1. EDITOR")
                s.send_text("1")
                s.wait_for_text_at(12, 10, "Enter filename ?")
                s.send_text("LIST.TXT")
                s.send_key("Enter")
                s.send_key("Enter")
                s.send_text("04/12/1981")
                s.send_key("Enter")
                s.send_text("07:00:03")
                s.send_key("Enter")
                s.wait_for_text_at(8, 5, "Liftoff")
                s.send_escape()
                s.wait_for(lambda: "LIST.TXT" in s.text_at(23, 1, 80),
                           "row 23 names the list that could not be saved")
                s.wait_for_text_at(8, 5, "Liftoff")
                expect(s.read_file("LIST.TXT") == LIST, "LIST.TXT kept (%s)" % kind, s)
                expect(s.running(), "the editor is still open (%s)" % kind, s)
            finally:
                s.tmux("kill-server", check=False)
                subprocess.run(["umount", "-l", s.workdir], stderr=subprocess.DEVNULL)
