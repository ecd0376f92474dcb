"""The TV schedule breaker in a real terminal: a schedule broken into an event
list (checked byte for byte), the numbered listing with the schedule's control
bytes shown as glyphs, and the way back to the menus."""


from harness import Session, expect

# Line 4 holds terminal controls that would clear the screen and turn the
# text red if they reached the terminal as they are.
SCHEDULE = (b"NASA SELECT TELEVISION SCHEDULE\r\n"
            b"1  STS-31 LAUNCH  KSC  00/00:00  7:33 AM\r\n"
            b"3  CREW NEWS  JSC\r\n"
            b"BAD \x1b[2J\x1b[31mRED\r\n"
            b"4  ORBIT ADJUST  JSC  +O1/O2:O3:O4  11:00\r\n")



def test_breaker_writes_the_list_and_lists_the_schedule(context):
    with Session() as s:
        s.write_file("SCHED.ASC", SCHEDULE)
        s.start_tools(context.program)
        s.send_text("2")
        s.wait_for_text_at(2, 25, "NASA Select TV Schedule Breaker")
        s.wait_for_text_at(7, 10, "Enter Filename: ? ")

        s.send_text("SCHED.ASC")
        s.send_key("Enter")
        s.wait_for_text_at(11, 10, "Enter Destination Path: ? ")
        s.send_key("Enter")
        s.wait_for_text_at(11, 36, "SCHED.ASC")
        s.wait_for_text_at(15, 28, "Error detected in LINE  3")
        s.wait_for_text_at(17, 31, "PROCESSING COMPLETE")
        s.wait_for_text_at(23, 21, "PRESS <TAB> TO VIEW SCHEDULE FOR ERRORS")
        expect(s.read_file("SCHED.TXT") ==
               b'"STS-31 LAUNCH","+00/00:00:00"\r\n"ORBIT ADJUST","+01/02:03:04"\r\n',
               "SCHED.TXT holds %r" % s.read_file("SCHED.TXT"), s)

        s.send_key("Tab")
        s.wait_for_text_at(11, 1, " 4   BAD \u2190[2J\u2190[31mRED")
        s.wait_for_text_at(8, 1, " 1   NASA SELECT TELEVISION SCHEDULE")
        s.wait_for_text_at(2, 25, "NASA Select TV Schedule Breaker")
        s.wait_for_text_at(17, 21, "PRESS <ESC> TO RETURN TO MAIN MENU")

        s.send_escape()
        s.wait_for_text_at(10, 10, "2. NASA SELECT BREAKER")
        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "VTXMAIN ended with status %d" % status, s)
        s.expect_terminal_restored()


def test_a_schedule_of_lf_lines_breaks_as_one_of_crlf_lines(context):
    # Saved on Linux or a Mac: LF line ends, and no line end after the last line.
    schedule = SCHEDULE.replace(b"\r\n", b"\n").rstrip(b"\n")
    with Session() as s:
        s.write_file("SCHED.ASC", schedule)
        s.write_file("OUT.TXT", b"an earlier list\r\n")
        s.start_tools(context.program)
        s.send_text("2")
        s.wait_for_text_at(7, 10, "Enter Filename: ? ")
        s.send_text("SCHED.ASC")
        s.send_key("Enter")
        s.wait_for_text_at(11, 10, "Enter Destination Path: ? ")
        s.send_text("OUT")
        s.send_key("Enter")
        s.wait_for_text_at(12, 10, "OUT.TXT EXISTS - REPLACE IT (Y/N)")
        s.send_text("y")
        s.wait_for_text_at(15, 28, "Error detected in LINE  3")
        s.wait_for_text("2 EVENTS WRITTEN TO OUT.TXT")
        expect(s.read_file("OUT.TXT") ==
               b'"STS-31 LAUNCH","+00/00:00:00"\r\n"ORBIT ADJUST","+01/02:03:04"\r\n',
               "OUT.TXT holds %r" % s.read_file("OUT.TXT"), s)
        s.send_escape()
        s.wait_for_text_at(10, 10, "2. NASA SELECT BREAKER")
