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


def wait_for_row(s, row, text):
    s.wait_for(lambda: s.screen()[row - 1].strip() == text, "%r on row %d" % (text, row))


def open_list(s):
    s.send_text("1")
    s.wait_for_text_at(12, 10, "Enter filename ?")
    for answer in ("LIST.TXT", "", "04/12/1981", "07:00:03"):
        s.send_text(answer)
        s.send_key("Enter")
    s.wait_for_text("<H>ELP SCREEN   <Z> UNDO   <Q> QUIT   <ESC> SAVE & EXIT")


def test_q_leaves_and_z_undoes_each_kind_of_change(context):
    with Session() as s:
        s.write_file("LIST.TXT", UNSORTED)
        s.write_file("MORE.TXT", b'"Docking","+01/00:00:00"\r\n')
        s.start_tools(context.program)

        # Q with nothing changed leaves at once.
        open_list(s)
        s.send_text("q")
        s.wait_for_text_at(8, 10, "1. EDITOR")

        open_list(s)
        changes = (
            ("DELETE", lambda: (s.send_key("Down"), s.send_text("d"),
                                wait_for_row(s, 23, "DO YOU WANT TO DELETE THIS LINE (Y/N)"),
                                s.send_text("y"))),
            ("ADD", lambda: (s.send_text("a"), s.wait_for_text_at(8, 3, "? "),
                             s.send_text("New"), s.send_key("Enter"),
                             s.send_text("+00/00:05:00"), s.send_key("Enter"))),
            ("UPDATE", lambda: (s.send_key("Down"), s.send_text("u"),
                                s.wait_for_text_at(8, 3, "? "), s.send_text("Renamed"),
                                s.send_key("Enter"), s.send_key("Enter"))),
            ("MULTI-UPDATE", lambda: (s.send_key("Down"), s.send_text("m"),
                                      s.wait_for_text_at(8, 3, "? "), s.send_key("Enter"),
                                      s.send_text("+00/00:09:00"), s.send_key("Enter"))),
            ("INSERT", lambda: (s.send_key("IC"),
                                s.wait_for_text_at(12, 20, "Enter Filename To Insert ?"),
                                s.send_text("MORE.TXT"), s.send_key("Enter"))),
            ("SYNCHRONIZE", lambda: (s.send_text("s"),
                                     s.wait_for_text("SYNCHRONIZING COMPLETE..PRESS <ENTER>"),
                                     s.send_key("Enter"))),
        )
        for name, change in changes:
            change()
            s.send_text("z")
            wait_for_row(s, 23, "UNDONE: " + name)
            s.wait_for_text_at(8, 5, "Orbit")
            s.wait_for_text_at(8, 60, "+00/00:08:30")
            s.wait_for_text_at(9, 5, "Liftoff")
            expect(s.text_at(10, 5, 7) != "Docking", "the insert stayed after Z", s)
        s.send_text("z")
        wait_for_row(s, 23, "NOTHING TO UNDO")

        # The sort wrote the file; the list undone to its unsorted order is
        # unsaved against it. Escape at the question goes back, N leaves.
        s.send_text("q")
        wait_for_row(s, 23, "SAVE CHANGES TO LIST.TXT (Y/N)")
        s.send_escape()
        s.wait_for(lambda: s.screen()[22].strip() == "", "row 23 cleared")
        s.send_text("q")
        wait_for_row(s, 23, "SAVE CHANGES TO LIST.TXT (Y/N)")
        s.send_text("n")
        s.wait_for_text_at(8, 10, "1. EDITOR")
        sorted_list = b'"Liftoff","+00/00:00:10"\r\n"Orbit","+00/00:08:30"\r\n'
        expect(s.read_file("LIST.TXT") == sorted_list, "N saved %r" % s.read_file("LIST.TXT"), s)

        # Y saves and leaves.
        open_list(s)
        s.send_text("z")
        wait_for_row(s, 23, "NOTHING TO UNDO")
        s.send_key("Down")
        s.send_text("d")
        wait_for_row(s, 23, "DO YOU WANT TO DELETE THIS LINE (Y/N)")
        s.send_text("y")
        s.wait_for_text_at(8, 5, "Orbit")
        s.send_text("q")
        wait_for_row(s, 23, "SAVE CHANGES TO LIST.TXT (Y/N)")
        s.send_text("y")
        s.wait_for_text_at(8, 10, "1. EDITOR")
        expect(s.read_file("LIST.TXT") == b'"Orbit","+00/00:08:30"\r\n',
               "Y saved %r" % s.read_file("LIST.TXT"), s)
