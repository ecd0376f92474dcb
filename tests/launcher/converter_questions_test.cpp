// Screen tests of the converter's way back: Escape at each question, Up
// recalling an earlier answer, and paging through the time table after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/settings_file.h"
#include "launcher/launcher.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"

namespace launcher {
namespace {

using platform::ScriptExhausted;

const char* const ESCAPE = "\x1b";

// The answers of one conversion, in the order asked.
const std::vector<std::string> ANSWERS = {"ROWS.TXT", "TEST FLIGHT", "-5",       "04/12/1981",
                                          "07:00:03", "04/14/1981",  "10:20:57", "FLIGHT"};

class ConverterQuestionsTest : public ::testing::Test {
 protected:
  ConverterQuestionsTest() { files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes(); }
  int Run() {
    try {
      return RunLauncher(console, files);
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  // A list of `events` rows named EVENT 1, EVENT 2 ...
  void WriteList(int events) {
    std::string& list = files.files["ROWS.TXT"];
    for (int i = 1; i <= events; ++i) {
      list += "\"EVENT " + std::to_string(i) + "\",\"+0/00:00:00\"\r\n";
    }
  }
  void TypeAll() {
    console.Type("1");
    for (const std::string& answer : ANSWERS) console.Type(answer + "\r");
  }
  // The same conversion again from a fresh launcher, with no earlier mission file.
  void TypeAllAgain() {
    console = platform::ScriptConsole();
    files.files.erase("FLIGHT.JDF");
    TypeAll();
  }
  platform::ScriptConsole console;
  platform::MemoryFiles files;
};

TEST_F(ConverterQuestionsTest, EscapeAtEachQuestionShowsTheMenuAndWritesNothing) {
  WriteList(3);
  const std::map<std::string, std::string> before = files.files;
  for (std::size_t asked = 0; asked < ANSWERS.size(); ++asked) {
    console = platform::ScriptConsole();
    console.Type("1");
    for (std::size_t i = 0; i < asked; ++i) console.Type(ANSWERS[i] + "\r");
    console.Type("PART");  // half an answer, given up
    console.Type(ESCAPE);
    EXPECT_EQ(Run(), -1) << asked;
    EXPECT_EQ(console.Row(12), Padded("1. Converter", 25)) << asked;
    EXPECT_EQ(files.files, before) << asked;
  }
}

TEST_F(ConverterQuestionsTest, TheKeyLineSaysWhatEscapeDoesAndGoesBeforeTheTable) {
  WriteList(1);
  console.Type("1");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(25), Padded("<ESC> Back To The Menu, Nothing Converted", 2));
  console = platform::ScriptConsole();
  TypeAll();
  EXPECT_EQ(Run(), -1);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(console.Row(row).find("<ESC> Back"), std::string::npos) << row;
  }
}

TEST_F(ConverterQuestionsTest, AnAbandonedConversionLeavesTheNextOneAsIfNoneHadBegun) {
  // The mission name typed before Escape is not carried into the heading of
  // an earlier... conversion: the next conversion's answers are its own.
  WriteList(1);
  console.Type("1ROWS.TXT\rABANDONED\r");
  console.Type(ESCAPE);
  TypeAll();
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(files.files["FLIGHT.JDF"].substr(0, 15), "\"TEST FLIGHT\"\r\n");
}

TEST_F(ConverterQuestionsTest, UpRecallsTheAnswerOfTheEarlierConversion) {
  WriteList(1);
  TypeAll();
  // ENTER converts again; Up at every question brings the earlier answer back.
  console.Type("\r");
  console.Type("1");
  for (std::size_t i = 0; i < ANSWERS.size(); ++i) {
    console.PressExtended(platform::SCAN_UP);
    console.Type("\r");
  }
  files.files.erase("FLIGHT.JDF");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(files.files["FLIGHT.JDF"].substr(0, 15), "\"TEST FLIGHT\"\r\n");
}

// The table row of event `n`.
std::string EventRow(int n) {
  return Row(
      {{5, "EVENT " + std::to_string(n)}, {40, "04/12/1981  07:00:03"}, {68, "+0/00:00:00"}});
}

TEST_F(ConverterQuestionsTest, TheTimeTablePagesBackToEveryRowAndThePromptsStay) {
  WriteList(100);
  TypeAll();
  // The table's last rows stand above the summary: event 100 on row 19.
  console.PressExtended(platform::SCAN_HOME);
  EXPECT_EQ(Run(), -1);
  // Home: the first rows of the run, the converter's title block on top.
  EXPECT_EQ(console.Row(5).substr(30, 18), "Vantorix Converter");
  EXPECT_EQ(console.Row(10).substr(1, 24), "Enter Filename To Conver");
  for (int row = 23; row <= 25; ++row) {
    EXPECT_EQ(console.Row(row).find("PRESS") != std::string::npos ||
                  console.Row(row).find("CALCULATIONS COMPLETE") != std::string::npos,
              true)
        << row;
  }
  // Page Down by 22 rows each: row 1 shows the 23rd line, then the 45th.
  // Lines 1 to 17 are the questions, 18 and 19 empty, 20 the heading, 21
  // empty, 22 and 23 the column heads, 24 on the events.
  TypeAllAgain();
  console.PressExtended(platform::SCAN_HOME);
  console.PressExtended(platform::SCAN_PAGE_DOWN);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(1), Padded("DATE  HH:MM:SS", 43).replace(67, 11, "DD:HH:MM:SS"));
  EXPECT_EQ(console.Row(2), EventRow(1));
  EXPECT_EQ(console.Row(22), EventRow(21));
  // Up by one, Down by one, End back to the end; Page Up from the end.
  TypeAllAgain();
  console.PressExtended(platform::SCAN_PAGE_UP);
  console.PressExtended(platform::SCAN_UP);
  console.PressExtended(platform::SCAN_UP);
  console.PressExtended(platform::SCAN_DOWN);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(19), EventRow(100 - 22 - 1));
  console.PressExtended(platform::SCAN_END);
  console.Type(ESCAPE);
  TypeAllAgain();
  console.PressExtended(platform::SCAN_PAGE_UP);
  console.PressExtended(platform::SCAN_END);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(19), EventRow(100));
  EXPECT_EQ(console.Row(23), Padded("CALCULATIONS COMPLETE", 30));
}

TEST_F(ConverterQuestionsTest, AVeryLongTableKeepsItsFirstRowsAndMarksThoseLeftOut) {
  WriteList(10100);
  TypeAll();
  console.PressExtended(platform::SCAN_UP);
  EXPECT_EQ(Run(), -1);
  // Above the last screen, the line that stands for the rows not kept.
  EXPECT_EQ(console.Row(1), Padded("(LATER ROWS NOT KEPT)", 30));
  TypeAllAgain();
  console.PressExtended(platform::SCAN_HOME);
  console.PressExtended(platform::SCAN_PAGE_DOWN);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(2), EventRow(1));
}

TEST_F(ConverterQuestionsTest, AfterPagingEnterAndEscapeLeadOnAsBefore) {
  WriteList(100);
  TypeAll();
  console.PressExtended(platform::SCAN_PAGE_UP);
  console.Type(ESCAPE);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(12), Padded("1. Converter", 25));
}

}  // namespace
}  // namespace launcher
