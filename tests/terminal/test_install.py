"""An installed suite: `cmake --install` into a temporary prefix puts the
programs, the notes, the sample lists and the man pages in place, and the
installed VTXMAIN started in an empty directory offers to set it up."""

import os
import shutil
import subprocess
import tempfile

from harness import Session, expect


def install(context, prefix):
    build_dir = os.path.dirname(context.bin_dir)
    subprocess.run([shutil.which("cmake"), "--install", build_dir, "--prefix", prefix],
                   check=True, stdout=subprocess.DEVNULL)


def test_installed_launcher_sets_up_an_empty_directory(context):
    prefix = tempfile.mkdtemp(prefix="vtx-prefix-")
    try:
        install(context, prefix)
        for name in ["bin/VTXMAIN", "bin/VTXUTILS", "bin/CLOCK", "share/vantorix/DEMO.DOC",
                     "share/vantorix/LAUNCH.TXT", "share/man/man1/VTXMAIN.1",
                     "share/man/man1/VTXUTILS.1", "share/man/man1/CLOCK.1"]:
            expect(os.path.exists(os.path.join(prefix, name)), "%s is not installed" % name)
        if shutil.which("man"):
            found = subprocess.run(["man", "-w", "VTXMAIN"], stdout=subprocess.PIPE, text=True,
                                   env=dict(os.environ, MANPATH=os.path.join(prefix, "share/man")))
            expect(found.stdout.strip().endswith("share/man/man1/VTXMAIN.1"),
                   "man -w VTXMAIN gives %r" % found.stdout)
        with Session() as s:
            s.start(os.path.join(prefix, "bin", "VTXMAIN"))
            s.wait_for_text_at(9, 2, "Set Up This Directory (Y/N)")
            s.send_text("y")
            s.wait_for_text("READ FIRST BEFORE PROCEEDING")
            s.wait_for(lambda: os.path.exists(os.path.join(s.workdir, "DEMO.JDF")),
                       "the demonstration's mission file")
            for name in ["VTXMAIN.INI", "LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"]:
                expect(os.path.exists(os.path.join(s.workdir, name)), "%s is missing" % name, s)
            # Escape at the demonstration's key wait shows the menu, as in any first run.
            s.send_escape()
            s.wait_for_text_at(12, 25, "1. Converter")
        with Session() as s:
            s.start(os.path.join(prefix, "bin", "VTXMAIN"))
            s.wait_for_text_at(9, 2, "Set Up This Directory (Y/N)")
            s.send_text("n")
            expect(s.wait_for_exit() == 0, "a declined set-up does not end with status 0")
            expect(os.listdir(s.workdir) == [], "a declined set-up wrote %r" % os.listdir(s.workdir))
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
