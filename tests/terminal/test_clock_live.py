"""The live count in a real terminal: on the demonstration, hold, go and a new
launch time, then `CLOCK --status` from another process agrees with the
screen, and the live state is kept in DEMO.LIV."""

import datetime
import os
import re
import subprocess

from harness import Session, expect, start_demonstration_clock, time_zone

COUNT = re.compile(r"(\d\d)/(\d\d):(\d\d):(\d\d)")


def short(count):
    """The screen's DD/HH:MM:SS as the status line writes a span under a day."""
    days, hours, minutes, seconds = COUNT.fullmatch(count).groups()
    expect(days == "00", "a count of days: %s" % count)
    return "%s:%s:%s" % (hours, minutes, seconds)


def test_live_count_and_status_agree(context):
    with time_zone("EST5"):
        run_live_count(context)


def status(context, workdir):
    result = subprocess.run([context.program("CLOCK"), "--status"], cwd=workdir,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=10)
    expect(result.returncode == 0, "--status ended with %d: %s" % (result.returncode,
                                                                    result.stderr))
    return result.stdout


def run_live_count(context):
    with Session() as s:
        start_demonstration_clock(s, context)

        # Hold: T- stands while the time held counts up.
        s.send_text("h")
        s.wait_for_text_at(13, 56, "HELD SO FAR")
        held = s.text_at(13, 20, 11)
        s.wait_for_text_at(13, 43, "00/00:00:02")
        expect(s.text_at(13, 20, 11) == held, "T- moved during the hold", s)
        s.wait_for_text_at(14, 42, "LIVE")
        # Go: the count runs on from where it stood.
        s.send_text("g")
        s.wait_for_text("GO - THE COUNT RESUMES AT T-" + held)
        s.wait_for(lambda: s.text_at(13, 20, 11) != held, "the count to run again", timeout=3)

        # A new launch an hour after the local time on the screen.
        local = datetime.datetime.strptime(s.text_at(10, 20, 20), "%m/%d/%Y  %H:%M:%S")
        launch = local + datetime.timedelta(hours=1)
        s.send_text("n")
        s.wait_for_text("NEW LAUNCH DATE, LOCAL")
        s.send_text(launch.strftime("%m/%d/%Y"))
        s.send_key("Enter")
        s.wait_for_text("NEW LAUNCH TIME, LOCAL")
        s.send_text(launch.strftime("%H:%M:%S"))
        s.send_key("Enter")
        s.wait_for_text("THE MISSION MOVED WITH IT")
        s.wait_for_text_at(14, 20, launch.strftime("%m/%d/%Y  %H:%M:%S"))
        s.wait_for_text_at(12, 20, "00/00:5")

        # --status from another process, between two readings of the screen.
        before = (s.text_at(13, 20, 11), s.text_at(12, 20, 11))
        line = status(context, s.workdir)
        after = (s.text_at(13, 20, 11), s.text_at(12, 20, 11))
        shown = ["DEMO T-%s L-%s LIVE NEXT " % (short(t), short(l)) for t, l in (before, after)]
        expect(any(line.startswith(text) for text in shown),
               "--status %r is not the screen's %r" % (line, shown), s)
        with open(os.path.join(s.workdir, "DEMO.LIV"), "rb") as f:
            expect(f.read().startswith(b"VANTORIX LIVE COUNT\r\n"), "no live state in DEMO.LIV")

        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        expect(s.wait_for_exit() == 0, "VTXMAIN did not end with status 0", s)
        s.expect_terminal_restored()
