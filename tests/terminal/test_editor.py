"""The event editor in a real terminal: a list opened, edited, viewed,
synchronized and saved, with the files checked byte for byte."""


from harness import Session, expect

UNSORTED = b'"Orbit","+00/00:08:30"\r\n"Liftoff","+00/00:00:10"\r\n'



def test_editor_edits_synchronizes_and_saves_a_list(context):
    with Session() as s:
        s.write_file("LIST.TXT", UNSORTED)
        s.start_tools(context.program)
        s.send_text("1")
        s.wait_for_text_at(12, 10, "Enter filename ?")

        s.send_text("list.txt")
        s.send_key("Enter")
        s.wait_for_text_at(12, 27, "LIST.TXT")
        s.send_key("Enter")
        s.send_text("04/12/1981")
        s.send_key("Enter")
        s.send_text("07:00:03")
        s.send_key("Enter")
        s.wait_for_text_at(8, 5, "Orbit")
        s.wait_for_text("<H>ELP SCREEN   <Z> UNDO   <Q> QUIT   <ESC> SAVE & EXIT")

        # Update the second entry's name, keeping its time.
        s.send_key("Down")
        s.send_key("Down")
        s.send_text("u")
        s.wait_for_text_at(9, 3, "? ")
        s.send_text("Launch")
        s.send_key("Enter")
        s.send_key("Enter")
        s.wait_for_text_at(9, 5, "Launch")
        s.wait_for_text_at(9, 60, "+00/00:00:10")

        # The date and time view, and back.
        s.send_text("t")
        s.wait_for_text_at(8, 56, "04/12/1981  07:08:33")
        s.send_text("t")
        s.wait_for_text_at(8, 60, "+00/00:08:30")

        s.send_text("s")
        s.wait_for_text("SYNCHRONIZING COMPLETE..PRESS <ENTER> TO CONTINUE")
        s.send_key("Enter")
        s.wait_for_text_at(8, 5, "Launch")
        s.wait_for_text_at(9, 5, "Orbit")

        s.send_escape()
        s.wait_for_text_at(8, 10, "1. EDITOR")
        expect(s.read_file("LIST.TXT") == b'"Launch","+00/00:00:10"\r\n"Orbit","+00/00:08:30"\r\n',
               "LIST.TXT holds %r" % s.read_file("LIST.TXT"), s)
        expect(s.read_file("OLD.TXT") == UNSORTED, "OLD.TXT holds %r" % s.read_file("OLD.TXT"), s)

        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "VTXMAIN ended with status %d" % status, s)
        s.expect_terminal_restored()
