"""A conversion, then "2. Run Vantorix": the clock shows the mission just
converted, with the local times typed in the converter's zone."""

import os
import shutil

from harness import Session, expect

# The mission file name is kept as typed; the zone is two hours east of GMT.
ANSWERS = ["LAUNCH.TXT", "SAMPLE FLIGHT", "+2", "04/12/1981", "07:00:03", "04/22/1981",
           "10:20:57", "Sample"]


def test_run_shows_the_mission_just_converted(context):
    with Session() as s:
        for name in ("LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"):
            shutil.copy(os.path.join(context.data_dir, name), s.workdir)
        s.start(context.program("VTXMAIN"))
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_text("1")
        s.wait_for_text_at(10, 2, "Enter Filename To Convert (Include Extension) ?")
        for answer in ANSWERS:
            s.send_text(answer)
            s.send_key("Enter")
        s.wait_for_text("PRESS <ESC> FOR MENU")
        expect(os.path.exists(os.path.join(s.workdir, "Sample.JDF")), "no Sample.JDF")
        s.send_escape()
        s.wait_for_text_at(14, 25, "2. Run Vantorix")
        s.send_text("2")

        s.wait_for_text("Vantorix Mission Clock")
        s.wait_for_text_at(7, 20, "SAMPLE FLIGHT")
        s.send_key("F4")
        s.wait_for_text_at(13, 3, "LAUNCH")
        expect(s.text_at(9, 56, 10) == "Sample.JDF", "the clock's mission file is %r"
               % s.text_at(9, 56, 12), s)
        expect(s.text_at(10, 20, 2) == "2 ", "the GMT difference is not 2", s)
        expect(s.text_at(13, 20, 20) == "04/12/1981  07:00:03", "the local launch", s)
        expect(s.text_at(13, 41, 20) == "04/12/1981  05:00:03", "the launch in GMT", s)
        expect(s.text_at(14, 20, 20) == "04/22/1981  10:20:57", "the local landing", s)
        lines = s.read_file("VTXMAIN.INI").split(b"\r\n")
        expect(lines[0] == b"9509,1993-1995,2,N,Sample", "line 1 of the settings: %r"
               % lines[0])

        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        expect(s.wait_for_exit() == 0, "VTXMAIN did not end with 0", s)
