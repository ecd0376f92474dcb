#include "formats/mission_set.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "formats/mission_file.h"
#include "formats/mission_zone.h"
#include "platform/failure.h"

namespace formats {
namespace {

constexpr platform::NameOrigin PICKED = platform::NameOrigin::Picked;

// Whether a journal's line may name this file: a mission or zone file (or a
// piece) as the converter names them, never a path out of the directory.
// Another program, or another user of a shared directory, could write a
// journal naming any file; only a set's own files are ever renamed or removed.
bool IsSetFileName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
      name.find('\\') != std::string_view::npos) {
    return false;
  }
  std::string upper;
  for (char c : name.substr(name.size() >= 4 ? name.size() - 4 : 0)) {
    upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return upper == ".JDF" || upper == ".GMT";
}

// The journal: a first line that tells it, one line per file, "NEW,<name>"
// for a file of the new set and "OLD,<name>" for an earlier file that goes,
// and "END" last, so that a journal cut short reads as no journal at all.
constexpr std::string_view JOURNAL_FIRST_LINE = "MISSION SET";
constexpr std::string_view STAGING_FIRST_LINE = "MISSION SET STAGING";
constexpr std::string_view NEW_TAG = "NEW,";
constexpr std::string_view OLD_TAG = "OLD,";
constexpr std::string_view END_LINE = "END";

struct Journal {
  bool staging = false;  // the new files are not all staged yet: no commit
  std::vector<std::string> targets;
  std::vector<std::string> retired;
};

std::string JournalBytes(const Journal& journal) {
  std::string bytes(journal.staging ? STAGING_FIRST_LINE : JOURNAL_FIRST_LINE);
  bytes += "\r\n";
  for (const std::string& name : journal.targets) bytes.append(NEW_TAG).append(name) += "\r\n";
  for (const std::string& name : journal.retired) bytes.append(OLD_TAG).append(name) += "\r\n";
  bytes.append(END_LINE) += "\r\n";
  return bytes;
}

// The journal's files, or nothing when the bytes are not a whole journal.
// Any line end is taken, as everywhere.
std::optional<Journal> ParseJournal(std::string_view bytes) {
  Journal journal;
  bool first = true;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos) return std::nullopt;  // no line end: cut short
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + (bytes.substr(end).starts_with("\r\n") ? 2 : 1));
    if (first) {
      if (line != JOURNAL_FIRST_LINE && line != STAGING_FIRST_LINE) return std::nullopt;
      journal.staging = line == STAGING_FIRST_LINE;
      first = false;
    } else if (line == END_LINE) {
      return bytes.empty() ? std::optional<Journal>(journal) : std::nullopt;
    } else if (line.starts_with(NEW_TAG) && line.size() > NEW_TAG.size()) {
      journal.targets.emplace_back(line.substr(NEW_TAG.size()));
    } else if (line.starts_with(OLD_TAG) && line.size() > OLD_TAG.size()) {
      journal.retired.emplace_back(line.substr(OLD_TAG.size()));
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The renames of a journal, each of which may already have happened: so a
// start after a kill at any of them does the rest, and no more.
void RollForward(platform::Files& files, const Journal& journal, int step) {
  for (const std::string& target : journal.targets) {
    const std::string staged = StagedName(target);
    if (!files.Exists(staged)) continue;  // already in place
    // A staged name that is not the user's own file was put there by someone
    // else: the target is not given up for it (the rename below refuses it).
    if (!files.IsOwnFile(staged)) {
      files.Rename(staged, target, step, PICKED);
      continue;
    }
    platform::RemoveIfPresent(files, target, step, PICKED);
    files.Rename(staged, target, step, PICKED);
  }
  for (const std::string& name : journal.retired) {
    platform::RemoveIfPresent(files, name, step, PICKED);
  }
  files.Remove(MISSION_SET_JOURNAL, step, PICKED);
}

bool NamesASetOnly(const Journal& journal) {
  for (const auto* names : {&journal.targets, &journal.retired}) {
    for (const std::string& name : *names) {
      if (!IsSetFileName(name)) return false;
    }
  }
  return true;
}

std::vector<SetFileState> StatesOf(platform::Files& files, const Journal& journal) {
  std::vector<SetFileState> states;
  for (const std::string& target : journal.targets) {
    states.push_back({target, files.Exists(StagedName(target)) ? "NEW - WAITING" : "NEW"});
  }
  for (const std::string& name : journal.retired) {
    states.push_back({name, files.Exists(name) ? "OLD - STILL THERE" : "OLD - REMOVED"});
  }
  return states;
}

}  // namespace

std::vector<std::string> MissionSetNames(const std::string& missionName) {
  std::vector<std::string> names{MissionFileName(missionName)};
  for (int piece = 0; piece < MAX_PIECES; ++piece)
    names.push_back(PieceFileName(missionName, piece));
  names.push_back(MissionZoneFileName(MissionFileName(missionName)));
  return names;
}

void AbandonStagedFiles(platform::Files& files, const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    try {
      platform::RemoveIfPresent(files, StagedName(target), 0, PICKED);
    } catch (const platform::Failure&) {
      // A staged name is never read; one left over is replaced by the next set.
    }
  }
}

// Removes the staged files and the journal of a set that will not be put in
// place; what cannot be removed is left to the next start.
void Undo(platform::Files& files, const std::vector<std::string>& targets) {
  AbandonStagedFiles(files, targets);
  try {
    platform::RemoveIfPresent(files, MISSION_SET_JOURNAL, 0, PICKED);
  } catch (const platform::Failure&) {
  }
}

bool ReplaceMissionSet(platform::Files& files, std::span<platform::ReplaceStream* const> streams,
                       const std::vector<std::string>& targets,
                       const std::vector<std::string>& retired, int step) {
  Journal journal{true, targets, retired};
  bool flushed = true;
  try {
    // The staging journal goes in place with the staged files, first: a commit
    // renames its files in order, so no staged name exists without it, and the
    // set costs one flush less than a journal written on its own. (Were the
    // order another, a kill could leave staged files unknown to the next start:
    // never read, replaced by the next set, and the old set still whole.)
    std::unique_ptr<platform::ReplaceStream> staging =
        files.BeginReplace(MISSION_SET_JOURNAL, step, PICKED);
    staging->Write(JournalBytes(journal));
    std::vector<platform::ReplaceStream*> all{staging.get()};
    all.insert(all.end(), streams.begin(), streams.end());
    flushed = files.CommitAll(all, step).directoryFlushed;
    journal.staging = false;
    flushed =
        files.Replace(MISSION_SET_JOURNAL, JournalBytes(journal), step, PICKED).directoryFlushed &&
        flushed;
  } catch (const platform::Failure&) {
    // No commit's journal is in place (Replace leaves the earlier bytes when it
    // fails), so the old set stands.
    Undo(files, targets);
    throw;
  }
  try {
    RollForward(files, journal, step);
  } catch (const platform::Failure& failure) {
    throw SetCommitFailure(failure, StatesOf(files, journal));
  }
  return flushed;
}

namespace {

// Finishes or undoes the set of a journal of the user's own.
void Recover(platform::Files& files, std::string_view journalBytes, int step) {
  std::optional<Journal> journal = ParseJournal(journalBytes);
  if (journal && !journal->staging) {
    if (!NamesASetOnly(*journal)) return;
    RollForward(files, *journal, step);
    return;
  }
  // A set killed while staged, or a journal damaged outside the suite (every
  // journal is written whole): the names it holds are those of staged files.
  Journal partial;
  std::string_view rest = journalBytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (line.starts_with(NEW_TAG) && IsSetFileName(line.substr(NEW_TAG.size()))) {
      partial.targets.emplace_back(line.substr(NEW_TAG.size()));
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  AbandonStagedFiles(files, partial.targets);
  files.Remove(MISSION_SET_JOURNAL, step, PICKED);
}

}  // namespace

void RecoverMissionSets(platform::Files& files, int step) {
  std::optional<std::string> bytes = platform::ReadIfPresent(files, MISSION_SET_JOURNAL, step);
  if (!bytes) return;
  // A journal another user planted in a shared directory names files this
  // user may own: it is not read as a journal at all.
  if (!files.IsOwnFile(MISSION_SET_JOURNAL)) return;
  try {
    Recover(files, *bytes, step);
  } catch (const platform::Failure& failure) {
    // Another user's journal, or a link planted in its place: not ours to
    // finish, and nothing of it is touched.
    if (failure.code != platform::FAIL_IS_LINK && failure.code != platform::FAIL_OTHER_OWNER &&
        failure.code != platform::FAIL_NOT_REGULAR_FILE) {
      throw;
    }
  }
}

}  // namespace formats
