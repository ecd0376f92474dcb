"""The TV schedule breaker in a real terminal with names that mislead: a
schedule that does not exist (reported, blinking, and asked again), and
destinations that are the schedule itself by another spelling, which must
leave it byte for byte as it was; then the closing screen names the file
written and its number of events."""

import os
import re

from harness import Session, expect

SCHEDULE = (b"NASA SELECT TELEVISION SCHEDULE\r\n"
            b"1  STS-31 LAUNCH  KSC  00/00:00  7:33 AM\r\n"
            b"4  ORBIT ADJUST  JSC  +01/02:03:04  11:00\r\n")
REFUSAL = "THE DESTINATION IS THE SCHEDULE FILE ITSELF - ENTER ANOTHER NAME"


def test_breaker_asks_again_for_a_missing_schedule_and_refuses_to_replace_it(context):
    with Session() as s:
        s.write_file("SCHED.TXT", SCHEDULE)
        os.mkdir(os.path.join(s.workdir, "X"))
        os.symlink("SCHED.TXT", os.path.join(s.workdir, "LINK.TXT"))
        s.start_tools(context.program)
        s.send_text("2")
        s.wait_for_text_at(7, 10, "Enter Filename: ? ")

        s.send_text("NOPE.ASC")
        s.send_key("Enter")
        s.wait_for_text_at(7, 28, "NOPE.ASC NOT FOUND")
        row = s.tmux("capture-pane", "-p", "-e", "-t", "t").split("\n")[6]
        before = row[row.index("? ") + 2:row.index("NOPE.ASC")]
        expect(any("5" in codes.split(";") for codes in re.findall(r"\x1b\[([0-9;]*)m", before)),
               "the report does not blink: %r" % row, s)
        expect(not os.path.exists(os.path.join(s.workdir, "NOPE.TXT")), "NOPE.TXT written", s)
        s.send_text("SCHED.TXT")
        s.send_key("Enter")
        s.wait_for_text_at(11, 10, "Enter Destination Path: ? ")

        for destination in ("", "sched.txt", os.path.join(s.workdir, "SCHED.TXT"),
                            "X/../SCHED.TXT", "LINK.TXT", "X/../LINK.ASC"):
            s.send_text(destination)
            s.wait_for_text_at(11, 36, destination)
            s.send_key("Enter")
            # A refused answer is wiped for the next; an accepted one would stay.
            s.wait_for(lambda: s.text_at(11, 36, 45).strip() == "",
                       "%r refused" % destination)
            s.wait_for_text_at(12, 10, REFUSAL)
            expect(s.read_file("SCHED.TXT") == SCHEDULE,
                   "destination %r changed the schedule" % destination, s)

        s.send_text("OUT")
        s.send_key("Enter")
        s.wait_for_text_at(16, 31, "PROCESSING COMPLETE")
        expect(s.screen()[16].strip() == "2 EVENTS WRITTEN TO OUT.TXT",
               "the closing screen says %r" % s.screen()[16].strip(), s)
        expect(s.read_file("OUT.TXT") ==
               b'"STS-31 LAUNCH","+00/00:00:00"\r\n"ORBIT ADJUST","+01/02:03:04"\r\n',
               "OUT.TXT holds %r" % s.read_file("OUT.TXT"), s)
        expect(s.read_file("SCHED.TXT") == SCHEDULE, "the schedule changed", s)
