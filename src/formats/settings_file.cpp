/*
 * Reads the settings file into an array of texts and writes it back whole, in one of two forms.
 * ReadSettings goes through ReadSettingsIfPresent to ParseSettings, which fills the fields by
 * position alone. Both forms come from SettingsBytes, which lays the lines out afresh and
 * substitutes certain fields on their way into the bytes, so the caller's Settings keeps the
 * values it had. Saving replaces the whole file, so a change made to it since the Settings was
 * read is lost.
 */
#include "formats/settings_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <optional>

#include "formats/file_limits.h"
#include "formats/item_reader.h"
#include "platform/failure.h"
#include "shared/number_text.h"

namespace formats {
namespace {

constexpr const char* CRLF = "\r\n";

// The stamps the launcher writes in place of the version text and years read.
constexpr const char* LAUNCHER_VERSION_TEXT = "9509";
constexpr const char* LAUNCHER_NOTICE_YEARS = "1993-1995";

// Where each line ends: the index of its last field.
constexpr std::size_t LINE_ENDS[] = {SettingsFieldIndex(1, 5), SettingsFieldIndex(2, 6),
                                     SettingsFieldIndex(3, 13), SettingsFieldIndex(4, 8),
                                     SettingsFieldIndex(5, 4)};

// The ends are indexes 4, 10, 23, 31 and 35; the last is the final field, so the file closes with
// CRLF and not a comma.
bool EndsALine(std::size_t index) {
  return std::find(std::begin(LINE_ENDS), std::end(LINE_ENDS), index) != std::end(LINE_ENDS);
}

// The fields the tools program holds as numbers: the clock program's last two
// of line 2 and sixth of line 4.
bool HeldAsNumberByTools(std::size_t index) {
  return index == SettingsFieldIndex(2, 5) || index == SettingsFieldIndex(2, 6) ||
         index == SettingsFieldIndex(4, 6);
}

// A numeric field as the tools program writes it; see ToolsSettingsBytes.
std::string NumericFieldText(const std::string& text) {
  std::optional<double> value = shared::PlainDecimalValue(text);
  if (value) {
    std::string printed = shared::NumberText(*value);
    // A blank in front is taken off before the printed text is parsed again: "20" printed as " 20"
    // gives 20 both times and goes out as " 20 ", while a value that printing alters falls through
    // to its own text.
    std::optional<double> again =
        shared::PlainDecimalValue(printed.substr(printed[0] == ' ' ? 1 : 0));
    if (again && *again == *value) return printed + " ";
  }
  return SettingsFieldText(text);
}

enum class Writer { Launcher, Tools };

// The 36 fields, joined by commas within a line, each line ending in CRLF;
// each field as the writer writes it.
std::string SettingsBytes(const Settings& settings, Writer writer) {
  std::string out;
  for (std::size_t i = 0; i < settings.fields.size(); ++i) {
    const std::string& field = settings.fields[i];
    if (writer == Writer::Launcher && i == Settings::VERSION_TEXT) {
      out += LAUNCHER_VERSION_TEXT;
    } else if (writer == Writer::Launcher && i == Settings::NOTICE_YEARS) {
      out += LAUNCHER_NOTICE_YEARS;
    } else if (i == Settings::LAUNCH_PERMIT) {
      // The permit depends on the writer alone; what the settings hold there is ignored.
      out += writer == Writer::Launcher ? "Y" : "N";
    } else if (writer == Writer::Tools && HeldAsNumberByTools(i)) {
      out += NumericFieldText(field);
    } else {
      out += SettingsFieldText(field);
    }
    out += EndsALine(i) ? CRLF : ",";
  }
  return out;
}

}  // namespace

std::string SettingsFieldText(const std::string& value) {
  // Written bare, "A,B" would read back as two fields and push each later one a place along.
  bool readsBack = value.find_first_of(",\r\n\x1A") == std::string::npos &&
                   (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (readsBack || value.find('"') != std::string::npos) return value;
  return '"' + value + '"';
}

Settings ParseSettings(std::string_view bytes, int step) {
  ItemReader reader(bytes, step);
  Settings settings;
  // Line lengths are not checked here: a line one field short takes its last value from the start
  // of the next line.
  for (std::string& field : settings.fields) field = reader.ReadItem();
  return settings;
}

Settings ReadSettings(platform::Files& files, int step) {
  std::optional<Settings> settings = ReadSettingsIfPresent(files, step);
  if (!settings) throw platform::Failure(platform::FAIL_NOT_FOUND, step, SETTINGS_FILE_NAME);
  return std::move(*settings);
}

std::optional<Settings> ReadSettingsIfPresent(platform::Files& files, int step) {
  std::string bytes;
  const platform::ReadResult result =
      platform::ReadFile(files, SETTINGS_FILE_NAME, SETTINGS_LIMIT, bytes, step);
  if (result.IsMissing()) return std::nullopt;
  if (!result.IsRead()) throw platform::FailureOf(result, step, SETTINGS_FILE_NAME);
  try {
    return ParseSettings(bytes, step);
  } catch (const std::bad_alloc&) {
    throw platform::Failure(platform::FAIL_OUT_OF_MEMORY, step, SETTINGS_FILE_NAME);
  } catch (platform::Failure& failure) {
    // Parsing sees only the bytes, so the file name is added here; the catch is by reference, so
    // the bare throw passes on the changed failure.
    failure.fileName = SETTINGS_FILE_NAME;
    throw;
  }
}

std::string LauncherSettingsBytes(const Settings& settings) {
  return SettingsBytes(settings, Writer::Launcher);
}

std::string ToolsSettingsBytes(const Settings& settings) {
  return SettingsBytes(settings, Writer::Tools);
}

// The lines must keep 5, 6, 13, 8 and 4 fields, as reading goes by position; the three commas at
// the end make four empty fields.
std::string DefaultSettingsBytes() {
  return "9509,1993-1995,-5,N,DEMO\r\n"
         "Y,Y,N,N,20,10\r\n"
         "N,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
         "3,21,22,0,0,0,1,N\r\n"
         ",,,\r\n";
}

void SaveSettings(platform::Files& files, const Settings& settings, int step) {
  files.Replace(SETTINGS_FILE_NAME, LauncherSettingsBytes(settings), step,
                platform::NameOrigin::Picked);
}

void ConsumeLaunchPermit(platform::Files& files, const Settings& settings, int step) {
  files.Replace(SETTINGS_FILE_NAME, ToolsSettingsBytes(settings), step,
                platform::NameOrigin::Picked);
}

void WriteDefaultSettings(platform::Files& files, int step) {
  files.Replace(SETTINGS_FILE_NAME, DefaultSettingsBytes(), step, platform::NameOrigin::Picked);
}

}  // namespace formats
