"""The launcher's main menu, the switch to the tools and back, and the exit."""

from harness import Session, expect

# The title line of each screen's title block: (row, text).
MAIN_MENU = (5, "Vantorix Main Menu")
TOOLS_MENU = (3, "Vantorix Tools")


def wait_for_title(s, title, other):
    """Waits until the title block shows `title`, and the other screen's title row
    does not show its title (so that a screen left standing is not taken)."""
    row, text = title

    def shown():
        screen = s.screen()
        return (screen[row - 1].startswith("\u2551") and text in screen[row - 1]
                and other[1] not in screen[other[0] - 1])

    s.wait_for(shown, "the title %r on row %d" % (text, row))
    s.expect_running()


def test_menu_switches_programs_and_exit_restores_terminal(context):
    with Session() as s:
        s.start(context.program("VTXMAIN"))
        wait_for_title(s, MAIN_MENU, TOOLS_MENU)
        s.wait_for_text_at(12, 25, "1. Converter")

        s.send_text("3")
        wait_for_title(s, TOOLS_MENU, MAIN_MENU)

        s.send_escape()
        wait_for_title(s, MAIN_MENU, TOOLS_MENU)
        s.wait_for_text_at(12, 25, "1. Converter")

        s.send_escape()
        status = s.wait_for_exit()
        expect(status == 0, "VTXMAIN ended with status %d" % status, s)
        s.expect_terminal_restored()
        expect(not any(row.strip() for row in s.screen()),
               "the screen is not cleared after the exit", s)


def test_tools_started_directly_refuse(context):
    with Session() as s:
        s.start(context.program("VTXUTILS"))
        s.wait_for_exit()
        s.wait_for_text_at(1, 1, "Execute Program VTXMAIN.EXE To Start")
        s.expect_terminal_restored()


def test_keys_typed_ahead_reach_the_program_started_next(context):
    with Session() as s:
        s.start(context.program("VTXMAIN"))
        wait_for_title(s, MAIN_MENU, TOOLS_MENU)
        # "3" starts the tools; the "1" typed with it opens the editor there.
        s.send_text("31")
        s.wait_for_text_at(12, 10, "Enter filename ?")
        s.expect_running()
