/*
 * Makes the next start a first run by restoring the notes file that marks it and the factory
 * settings file. ResetDemo does the file work in sequence and leads back to the menu; a failure on
 * the way ends in RunLauncher's handler instead. WriteDemoNotes replaces the notes with the text
 * DemoNotesText builds, so no earlier copy is needed.
 */
#include "launcher/demo_reset.h"

#include "formats/file_names.h"
#include "launcher/launcher_state.h"
#include "launcher/step_references.h"

namespace launcher {

Next ResetDemo(Launcher& launcher) {
  platform::Files& files = launcher.files;
  // Set before the first file operation, so that RunLauncher reports a failure in the steps below
  // as the bare code and step numbers.
  launcher.policy = ErrorPolicy::DemoReset;
  platform::RenameIfPresent(files, formats::SHOWN_NOTES_FILE_NAME, formats::DEMO_NOTES_FILE_NAME,
                            STEP_RESET_RENAME_NOTES);
  // The settings in memory are kept: only the file goes back to the factory state.
  formats::WriteDefaultSettings(files, STEP_RESET_DEFAULT_SETTINGS);
  // Written even when the rename found nothing, so the marker exists afterwards either way.
  WriteDemoNotes(files, STEP_WRITE_DEMO_NOTES);
  platform::RemoveIfPresent(files, formats::SHOWN_NOTES_FILE_NAME, STEP_RESET_DELETE_NOTES);
  return Next::MainMenu;
}

std::string DemoNotesText() {
  const char* lines[] = {
      "                          Vantorix Demo",
      "                              By Tarrowmere",
      "        ",
      "To run the demo, execute program VTXMAIN.EXE.  When this program is run for the",
      "first time, you will be given a message, and the necessary DEMO files  will be",
      "created.  Follow the directions on the screen to view the demo.  This demo",
      "will appear only once when the program is run for the first time.  After that,",
      "Vantorix will work as normal.",
      "  ",
      "If for some reason when you first executed Vantorix you did not",
      "get the demo, select option 4 from the menu to reset the demo function.",
      "Exit the program, and run it again.",
      "  ",
      "When you distribute this program to others, please reset the demo function",
      "so the new user will see it.",
  };
  std::string text;
  // The last line gets its CR LF too.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

void WriteDemoNotes(platform::Files& files, int step) {
  files.Replace(formats::DEMO_NOTES_FILE_NAME, DemoNotesText(), step, platform::NameOrigin::Picked);
}

}  // namespace launcher
