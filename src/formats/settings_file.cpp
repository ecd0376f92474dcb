#include "formats/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>

#include "formats/item_reader.h"
#include "platform/failure.h"
#include "shared/number_text.h"

namespace formats {
namespace {

constexpr const char* CRLF = "\r\n";

// The programs write the settings as five lines of short fields, under 200
// bytes. A file of this size is none that a program or a person made; it is
// refused from its size instead of being read into memory.
constexpr std::uint64_t SETTINGS_SIZE_LIMIT = std::uint64_t{1} << 20;

// Indices into Settings::fields of the fields that the tools program holds as
// numbers (2.5, 2.6, 4.6).
constexpr std::size_t FIELD_2_5 = 9;
constexpr std::size_t FIELD_2_6 = 10;
constexpr std::size_t FIELD_4_6 = 29;

// A numeric field as the tools program writes it; see ToolsSettingsBytes.
std::string NumericFieldText(const std::string& text) {
  std::optional<double> value = shared::PlainDecimalValue(text);
  if (value) {
    std::string printed = shared::NumberText(*value);
    std::optional<double> again =
        shared::PlainDecimalValue(printed.substr(printed[0] == ' ' ? 1 : 0));
    if (again && *again == *value) return printed + " ";
  }
  return SettingsFieldText(text);
}

void AppendFields(std::string& out, const Settings& settings, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i <= last; ++i) {
    if (i != first) out += ',';
    out += SettingsFieldText(settings.fields[i]);
  }
}

}  // namespace

std::string SettingsFieldText(const std::string& value) {
  bool readsBack = value.find_first_of(",\r\n\x1A") == std::string::npos &&
                   (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (readsBack || value.find('"') != std::string::npos) return value;
  return '"' + value + '"';
}

Settings ParseSettings(std::string_view bytes, int step) {
  ItemReader reader(bytes, step);
  Settings settings;
  for (std::string& field : settings.fields) field = reader.ReadItem();
  return settings;
}

Settings LoadSettings(platform::Files& files, int step) {
  std::optional<Settings> settings = LoadSettingsIfPresent(files, step);
  if (!settings) throw platform::Failure(platform::FAIL_NOT_FOUND, step, SETTINGS_FILE_NAME);
  return std::move(*settings);
}

std::optional<Settings> LoadSettingsIfPresent(platform::Files& files, int step) {
  const std::optional<std::string> bytes =
      platform::ReadIfPresentWithin(files, SETTINGS_FILE_NAME, SETTINGS_SIZE_LIMIT, step);
  if (!bytes) return std::nullopt;
  try {
    return ParseSettings(*bytes, step);
  } catch (const std::bad_alloc&) {
    throw platform::Failure(platform::FAIL_OUT_OF_MEMORY, step, SETTINGS_FILE_NAME);
  } catch (platform::Failure& failure) {
    failure.fileName = SETTINGS_FILE_NAME;
    throw;
  }
}

std::string LauncherSettingsBytes(const Settings& settings) {
  std::string out = "9509,1993-1995,";
  AppendFields(out, settings, 2, 4);
  out += CRLF;
  AppendFields(out, settings, 5, 10);
  out += CRLF;
  AppendFields(out, settings, 11, 23);
  out += CRLF;
  AppendFields(out, settings, 24, 30);
  out += ",Y";
  out += CRLF;
  AppendFields(out, settings, 32, 35);
  out += CRLF;
  return out;
}

std::string ToolsSettingsBytes(const Settings& settings) {
  std::string out;
  AppendFields(out, settings, 0, 4);
  out += CRLF;
  AppendFields(out, settings, 5, 8);
  out += ',' + NumericFieldText(settings.fields[FIELD_2_5]);
  out += ',' + NumericFieldText(settings.fields[FIELD_2_6]);
  out += CRLF;
  AppendFields(out, settings, 11, 23);
  out += CRLF;
  AppendFields(out, settings, 24, 28);
  out += ',' + NumericFieldText(settings.fields[FIELD_4_6]);
  out += ',' + SettingsFieldText(settings.fields[30]);
  out += ",N";
  out += CRLF;
  AppendFields(out, settings, 32, 35);
  out += CRLF;
  return out;
}

std::string DefaultSettingsBytes() {
  return "9509,1993-1995,-5,N,DEMO\r\n"
         "Y,Y,N,N,20,10\r\n"
         "N,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
         "3,21,22,0,0,0,1,N\r\n"
         ",,,\r\n";
}

void SaveSettings(platform::Files& files, const Settings& settings, int step) {
  files.Replace(SETTINGS_FILE_NAME, LauncherSettingsBytes(settings), step);
}

void ConsumeLaunchPermit(platform::Files& files, const Settings& settings, int step) {
  files.Replace(SETTINGS_FILE_NAME, ToolsSettingsBytes(settings), step);
}

void WriteDefaultSettings(platform::Files& files, int step) {
  files.Replace(SETTINGS_FILE_NAME, DefaultSettingsBytes(), step);
}

}  // namespace formats
