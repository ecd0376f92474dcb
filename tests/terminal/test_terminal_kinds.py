"""The programs in the terminals users have: a window smaller than 80x25, a
character set that is not UTF-8, and NO_COLOR."""

import os
import re
import shutil
import tempfile

from harness import Session, expect
from pty_session import PtySession

MAIN_MENU_TITLE = b"Vantorix Main Menu"


def test_keys_under_the_size_notice_are_dropped(context):
    with Session(80, 24) as s:
        for name in ["DEMO.DOC", "LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"]:
            shutil.copy(os.path.join(context.data_dir, name), s.workdir)
        s.start(context.program("VTXMAIN"))
        s.wait_for_text("Terminal is 80x24 - Vantorix needs 80x25")
        s.wait_for_text("keys are ignored until the window is at least 80x25")
        # Carried out, these keys would act on the one-time welcome unseen
        # (Escape, q and Ctrl-C there end the program instead).
        s.send_key("Enter")
        s.send_text("2")
        s.send_key("Down")
        s.wait_for_input_taken()
        s.resize(80, 25)
        s.wait_for_text("READ FIRST BEFORE PROCEEDING")
        s.wait_for_text_at(23, 1, " Press <ESC> and then <2>.")
        s.expect_running()
        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")


def run_to_main_menu(context, env):
    """Starts VTXMAIN in a fresh directory on a pty, waits for its main menu and
    ends it with Escape; returns the bytes it wrote up to the menu."""
    with tempfile.TemporaryDirectory() as work:
        with PtySession([context.program("VTXMAIN")], work, env=env) as p:
            p.wait_for(MAIN_MENU_TITLE)
            p.wait_for(b"5. ")
            menu = p.output
            p.send(b"\x1b")
            expect(p.wait_for_exit() == 0, "VTXMAIN did not end with 0")
            return menu


def test_a_terminal_that_is_not_utf8_gets_ascii_only(context):
    cases = [
        ({"LC_ALL": None, "LC_CTYPE": None, "LANG": "C"}, False),
        ({"LC_ALL": "de_DE.ISO-8859-1"}, False),  # named, installed or not
        ({"LC_ALL": None, "LC_CTYPE": None, "LANG": "C.UTF-8"}, True),
    ]
    for env, utf8 in cases:
        menu = run_to_main_menu(context, env)
        high = [b for b in menu if b > 0x7F]
        controls = [b for b in menu if b < 0x20 and b != 0x1B]
        expect(not controls, "%r: control bytes %r" % (env, controls[:10]))
        if utf8:
            expect("\u2554\u2550".encode() in menu, "%r: no UTF-8 box lines" % env)
        else:
            expect(not high, "%r: bytes above 0x7F: %r" % (env, bytes(high[:10])))
            expect(b"+" + b"=" * 78 + b"+" in menu, "%r: no ASCII box line" % env)


def sgr_parameters(output):
    codes = set()
    for match in re.finditer(rb"\x1b\[([0-9;]*)m", output):
        codes.update(int(p or b"0") for p in match.group(1).split(b";"))
    return codes


def test_no_color_sends_no_colour(context):
    codes = sgr_parameters(run_to_main_menu(context, {"NO_COLOR": "1"}))
    colours = {c for c in codes if 30 <= c <= 49 or 90 <= c <= 107}
    expect(not colours, "colours sent under NO_COLOR: %r" % sorted(colours))
    expect(7 in codes, "the title block is not in reverse video: %r" % sorted(codes))
    # Set but empty is not set.
    codes = sgr_parameters(run_to_main_menu(context, {"NO_COLOR": ""}))
    expect(44 in codes, "no blue background with NO_COLOR empty: %r" % sorted(codes))


def test_a_small_terminal_is_asked_once_to_grow_and_back_at_the_end(context):
    with tempfile.TemporaryDirectory() as work:
        with PtySession([context.program("VTXMAIN")], work, rows=24) as p:
            p.wait_for(b"keys are ignored until the window is at least 80x25")
            p.resize(25, 80)  # as a terminal that honours the request
            p.wait_for(MAIN_MENU_TITLE)
            p.wait_for(b"5. ")
            # The tools and the way back: the programs started hand the request on.
            p.send(b"3")
            p.wait_for(b"<ESC> EXIT PROGRAM")
            p.send(b"\x1b")
            p.wait_for(MAIN_MENU_TITLE, start=p.output.index(b"<ESC> EXIT PROGRAM"))
            p.send(b"\x1b")
            expect(p.wait_for_exit() == 0, "VTXMAIN did not end with 0")
            requests = re.findall(rb"\x1b\[8;\d+;\d+t", p.output)
            expect(requests == [b"\x1b[8;25;80t", b"\x1b[8;24;80t"],
                   "the requests to resize: %r" % requests)
            expect(p.output.endswith(b"\x1b[8;24;80t"), "not asked back at the very end")
