"""The launcher's way back in a real terminal: Escape at each converter
question returns to the menu with nothing written, and the time table pages
back after "CALCULATIONS COMPLETE"."""

import os

from harness import Session, expect

ANSWERS = ["ROWS.TXT", "PAGED FLIGHT", "-5", "04/12/1981", "07:00:03", "04/14/1981",
           "10:20:57", "PAGED"]


def write_rows(s, count):
    s.write_file("ROWS.TXT", b"".join(b'"EVENT %d","+0/00:00:00"\r\n' % i
                                      for i in range(1, count + 1)))


def files_of(s):
    return {name: s.read_file(name) for name in os.listdir(s.workdir)}


def test_escape_at_each_converter_question_returns_to_the_menu_and_writes_nothing(context):
    with Session() as s:
        write_rows(s, 3)
        s.start(context.program("VTXMAIN"))
        s.wait_for_text_at(12, 25, "1. Converter")
        before = files_of(s)
        for asked in range(len(ANSWERS)):
            s.send_text("1")
            s.wait_for_text_at(25, 2, "<ESC> Back To The Menu, Nothing Converted")
            for answer in ANSWERS[:asked]:
                s.send_text(answer)
                s.send_key("Enter")
            s.send_text("HALF")
            s.wait_for_input_taken()
            s.send_escape()
            s.wait_for_text_at(12, 25, "1. Converter")
            expect(files_of(s) == before, "files changed after Escape at question %d" % asked, s)
        s.expect_running()


def test_the_time_table_pages_back_and_the_prompts_stay(context):
    with Session() as s:
        write_rows(s, 60)
        s.start(context.program("VTXMAIN"))
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_text("1")
        for answer in ANSWERS:
            s.send_text(answer)
            s.send_key("Enter")
        s.wait_for_text_at(23, 30, "CALCULATIONS COMPLETE")
        s.wait_for_text_at(19, 5, "EVENT 60 ")
        s.send_key("Home")
        s.wait_for_text_at(5, 31, "Vantorix Converter")
        s.send_key("PageDown")
        s.wait_for_text_at(2, 5, "EVENT 1 ")
        s.send_key("Down")
        s.wait_for_text_at(1, 5, "EVENT 1 ")
        s.wait_for_text_at(23, 30, "CALCULATIONS COMPLETE")
        s.wait_for_text_at(25, 30, "PRESS <ESC> FOR MENU")
        s.send_key("End")
        s.wait_for_text_at(19, 5, "EVENT 60 ")
        s.send_key("PageUp")
        s.wait_for_text_at(19, 5, "EVENT 38 ")
        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
