"""The mission clock after the launcher's first run: the demonstration's count
ticking in a real terminal, a format key, and Escape back to the main menu."""

import re

from harness import Session, expect, start_demonstration_clock, time_zone

COUNT = re.compile(r"00/00:0[0-5]:\d\d")


def test_clock_shows_the_demonstration_count_and_returns(context):
    # The demonstration takes its launch as local time plus five minutes in
    # a zone five hours behind GMT; a machine clock in that zone sees it so.
    with time_zone("EST5"):
        run_demonstration(context)


def run_demonstration(context):
    with Session() as s:
        start_demonstration_clock(s, context)
        # The launch is five minutes after the first run, past every hold of
        # the demonstration, so T- runs with L-.
        first = s.text_at(12, 20, 11)
        expect(s.text_at(12, 3, 2) == "L-" and COUNT.fullmatch(first),
               "no count to the launch on row 12", s)
        expect(s.text_at(13, 3, 2) == "T-" and COUNT.fullmatch(s.text_at(13, 20, 11)),
               "no T- count on row 13", s)
        s.wait_for(lambda: s.text_at(12, 20, 11) != first, "the count to tick", timeout=3)

        s.send_key("F2")
        s.wait_for_text("T- COUNTDOWN")
        s.send_key("F1")
        s.wait_for_text("F1 This help; F1 again goes back")
        s.send_key("F1")
        s.wait_for_text("T- COUNTDOWN")

        s.send_escape()
        s.wait_for_text("Vantorix Main Menu")
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "VTXMAIN ended with status %d" % status, s)
        s.expect_terminal_restored()
