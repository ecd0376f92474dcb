"""The way out of the size notice, the line entry keys and a bracketed paste,
the screen centred in a larger window with the clock's large count enlarged,
and an ending signal other than HUP and TERM."""

import os
import signal
import shutil

from harness import Session, expect, start_demonstration_clock
from test_flags import program_pid

FULL_BLOCK = "\u2588"


def test_escape_q_and_ctrl_c_end_the_program_under_the_size_notice(context):
    for keys in (["Escape"], ["q"], ["C-c"]):
        # tmux ignores the request to grow: the window stays 80x24.
        with Session(80, 24) as s:
            s.start(context.program("VTXMAIN"))
            s.wait_for_text("Terminal is 80x24 - Vantorix needs 80x25")
            s.wait_for_text_at(3, 1, "Esc, q or Ctrl-C ends the program")
            s.send_key(*keys)
            status = s.wait_for_exit()
            expect(status == 128 + signal.SIGINT, "status %d after %s" % (status, keys), s)
            s.expect_terminal_restored()
            expect(s.pane_value("cursor_flag") == "1", "the cursor is hidden", s)


def paste(s, text):
    """Pastes the text as a terminal does, bracketed when the program asked for it."""
    s.tmux("set-buffer", "-b", "entry", "--", text)
    s.tmux("paste-buffer", "-p", "-r", "-d", "-b", "entry", "-t", "t")


def test_line_entry_keys_and_a_bracketed_paste(context):
    with Session() as s:
        shutil.copy(os.path.join(context.data_dir, "LAUNCH.TXT"), s.workdir)
        s.start(context.program("VTXMAIN"))
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_text("1")
        s.wait_for_text_at(10, 2, "Enter Filename To Convert (Include Extension) ?")
        s.send_text("LAUNCH.TXT")
        s.send_key("Enter")
        prompt = "Enter Mission Name ? "
        s.wait_for_text_at(11, 2, prompt)
        field = 2 + len(prompt)

        def shows(text):
            s.wait_for_text_at(11, field, text + " " * 8)

        s.send_text("MISON")
        s.send_key("Left", "Left")
        s.send_text("S")
        shows("MISSON")
        s.send_key("Home")
        s.send_text("A ")
        s.send_key("End")
        s.send_key("BSpace", "Left", "Delete")
        shows("A MISS")
        s.send_key("C-a", "Delete", "C-e")
        s.send_text('"X')  # the double quote is refused
        shows(" MISSX")
        s.send_key("C-w")
        shows(" ")
        s.send_key("C-u")
        # A paste types its text: its line end, a quote and a control byte are
        # dropped and its letters are no commands; the question is still open.
        paste(s, 'q"\x1b1\tST\rS-7\n')
        shows("q1STS-7")
        s.send_key("Left")
        paste(s, "X")
        shows("q1STS-X7")
        s.expect_running()
        s.send_key("Enter")
        s.wait_for_text_at(11, 23, "q1STS-X7")
        s.wait_for_text_at(12, 2, "Enter")  # the next question


def test_a_larger_window_centres_the_screen(context):
    with Session(160, 50) as s:
        s.start(context.program("VTXMAIN"))
        # 12 rows above and 40 columns left of the 80x25 screen.
        s.wait_for_text_at(12 + 12, 25 + 40, "1. Converter")
        expect(s.text_at(24, 1, 40).strip() == "", "text left of the screen", s)
        s.send_key("Escape")
        expect(s.wait_for_exit() == 0, "VTXMAIN did not end with 0", s)


def big_digits_box(s):
    """The rows and columns the full blocks take: (top, bottom, left, right), 1-based."""
    rows = s.screen()
    found = [(r + 1, c + 1) for r, row in enumerate(rows) for c, ch in enumerate(row)
             if ch == FULL_BLOCK]
    if not found:
        return None
    return (min(r for r, _ in found), max(r for r, _ in found),
            min(c for _, c in found), max(c for _, c in found))


def test_the_large_count_grows_with_the_window(context):
    with Session() as s:
        start_demonstration_clock(s, context)
        for _ in range(2):  # F2 shows the count, a second F2 the large count
            if big_digits_box(s):
                break
            s.send_key("F2")
            s.wait_for(lambda: s.screen()[6].strip() != "", "the count screen")
            s.wait_for_input_taken()
        s.wait_for(lambda: big_digits_box(s) is not None, "the large count")
        top, bottom, left, right = big_digits_box(s)
        expect(bottom - top + 1 == 5, "the large count is %d rows" % (bottom - top + 1), s)
        width = right - left + 1

        s.resize(160, 50)
        # The count takes twice its rows and columns: 5 + 5 more rows of 50 fit.
        def enlarged():
            box = big_digits_box(s)
            return box is not None and box[1] - box[0] + 1 == 10
        s.wait_for(enlarged, "the enlarged count")
        top, bottom, left, right = big_digits_box(s)
        expect(right - left + 1 == 2 * width, "enlarged to %d columns, not %d"
               % (right - left + 1, 2 * width), s)
        expect(abs((left - 1) - (160 - right)) <= 1, "not centred: columns %d-%d"
               % (left, right), s)
        # The screen is 30 rows tall now, centred in 50: its title frame on row 11.
        s.wait_for_text_at(11, 41, "\u2554\u2550")
        expect(top == 10 + 9, "the count starts on row %d" % top, s)
        s.expect_running()


def test_sigusr1_ends_the_program_with_the_terminal_restored(context):
    with Session() as s:
        s.start(context.program("VTXMAIN"))
        s.wait_for_text_at(12, 25, "1. Converter")
        os.kill(program_pid(s), signal.SIGUSR1)
        status = s.wait_for_exit()
        expect(status == 128 + signal.SIGUSR1, "VTXMAIN after SIGUSR1 ended with %d" % status, s)
        s.expect_terminal_restored()
        expect(s.pane_value("cursor_flag") == "1", "the cursor is hidden", s)
