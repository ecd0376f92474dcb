"""The launcher's main menu, the switch to the tools and back, and the exit."""

from harness import Session, expect


def test_menu_switches_programs_and_exit_restores_terminal(context):
    with Session() as s:
        s.start(context.program("VTXMAIN"))
        s.wait_for_text("Vantorix Main Menu")
        s.wait_for_text_at(12, 25, "1. Converter")

        s.send_text("3")
        s.wait_for_text("Vantorix Tools")

        s.send_escape()
        s.wait_for_text("Vantorix Main Menu")
        s.wait_for_text_at(12, 25, "1. Converter")

        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "VTXMAIN ended with status %d" % status, s)
        s.expect_terminal_restored()
        # The screen was cleared on the way out; tmux may add its own
        # "Pane is dead" line once the wrapper has ended.
        rows = [row for row in s.screen() if row.strip() and "Pane is dead" not in row]
        expect(not rows, "the screen is not cleared after the exit", s)


def test_tools_started_directly_refuse(context):
    with Session() as s:
        s.start(context.program("VTXUTILS"))
        s.wait_for_text("Execute Program VTXMAIN.EXE To Start")
        s.wait_for_exit()
        s.expect_terminal_restored()
