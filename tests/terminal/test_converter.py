"""The converter in a real terminal: the first run's demonstration, then an
ordinary conversion of the sample lists, and the bytes that a conversion of a
hundred thousand events writes to the terminal."""

import os
import shutil

from harness import Session, expect

ANSWERS = ["LAUNCH.TXT", "SAMPLE FLIGHT", "", "04/12/1981", "07:00:03", "04/22/1981",
           "10:20:57", "SAMPLE"]


def copy_data(context, s, names):
    for name in names:
        shutil.copy(os.path.join(context.data_dir, name), s.workdir)



def type_answers(s, answers):
    for answer in answers:
        if answer:
            s.send_text(answer)
        s.send_key("Enter")


def test_first_run_then_a_conversion_of_the_sample_lists(context):
    with Session() as s:
        copy_data(context, s, ["DEMO.DOC", "LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"])
        s.start(context.program("VTXMAIN"))
        s.wait_for_text("READ FIRST BEFORE PROCEEDING")
        s.wait_for(lambda: os.path.exists(os.path.join(s.workdir, "DEMO.JDF")),
                   "the demonstration's mission file")
        expect(s.read_file("DEMO.BIH").count(b"\r\n") == 7, "DEMO.BIH has not seven holds")
        demo = s.read_file("DEMO.JDF").split(b"\r\n")
        expect(demo[13].startswith(b'"Launch Window Closes","","", 24'),
               "no window row in DEMO.JDF: %r" % demo[13])
        # The welcome text stays: the demonstration draws nothing of its own.
        s.wait_for_text_at(23, 1, " Press <ESC> and then <2>.")
        s.expect_running()

        # ENTER at the demonstration's key wait starts an ordinary conversion.
        s.send_key("Enter")
        s.wait_for_text("Vantorix Converter")
        # The notes file is renamed once the demonstration's key wait is over.
        expect(not os.path.exists(os.path.join(s.workdir, "DEMO.DOC")), "DEMO.DOC is left")
        expect(s.read_file("VTXSHOW.DOC") == open(os.path.join(context.data_dir, "DEMO.DOC"),
                                              "rb").read(), "VTXSHOW.DOC is not the notes")
        s.wait_for_text_at(10, 2, "Enter Filename To Convert (Include Extension) ?")
        type_answers(s, ANSWERS)
        s.wait_for_text("CALCULATIONS COMPLETE")
        s.wait_for_text(" 53 EVENTS IN THIS FILE")
        s.wait_for_text("PRESS <ESC> FOR MENU")
        lines = s.read_file("SAMPLE.JDF").split(b"\r\n")
        expect(len(lines) == 24 + 53 + 1 and lines[-1] == b"", "SAMPLE.JDF has %d lines"
               % len(lines))
        expect(lines[0] == b'"SAMPLE FLIGHT"', "line 1 of SAMPLE.JDF is %r" % lines[0])
        # The last rows of the landing list stand above the summary.
        s.wait_for_text("CREW LEAVES THE CABIN")

        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "VTXMAIN ended with status %d" % status, s)
        s.expect_terminal_restored()


def test_a_large_conversion_writes_one_frame(context):
    events = 100000
    with Session() as s:
        with open(os.path.join(s.workdir, "BIG.TXT"), "wb") as f:
            for i in range(events):
                f.write(b'"GENERATED EVENT %d","+%d/%02d:%02d:15"\r\n'
                        % (i, i // 1440, i // 60 % 24, i % 60))
        s.start(context.program("VTXMAIN"))
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_text("1")
        s.wait_for_text("Vantorix Converter")
        answers = list(ANSWERS)
        answers[0] = "BIG.TXT"
        type_answers(s, answers[:-1])
        s.send_text(answers[-1])
        s.wait_for_text_at(17, 49, "SAMPLE")

        # Everything the program writes from the last Enter to its key wait.
        log = os.path.join(s.root, "output")
        s.tmux("pipe-pane", "-o", "-t", "t", "cat > %s" % log)
        s.send_key("Enter")
        s.wait_for_text("PRESS <ESC> FOR MENU", timeout=60)
        s.tmux("pipe-pane", "-t", "t")
        written = os.path.getsize(log)
        print("    %d events: %d bytes written to the terminal" % (events, written))
        # One frame of the 80x25 screen, whatever the number of events.
        expect(written < 16000, "the conversion wrote %d bytes" % written, s)
        # The count has scrolled away above the pieces' lines.
        s.wait_for_text("REMAINING EVENTS ARE ONLY IN SAMPLE.JDF")
        expect(os.path.exists(os.path.join(s.workdir, "SAMPLEZ.JDF")), "no piece Z")

        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "VTXMAIN ended with status %d" % status, s)
        s.expect_terminal_restored()
