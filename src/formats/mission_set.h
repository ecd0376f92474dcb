#pragma once
// A mission set: the mission file, its lettered pieces and its zone file, which
// belong together and are replaced together. The journal MISSION.JNL names the
// new files and the earlier files the new set has no place for. The new files
// are put in place under staged names (the target and ".NEW"), flushed, with
// the journal marked "staging" ahead of them, which lets the next start remove
// staged files a kill left. Then the journal is rewritten as the commit and
// flushed; only then are the old files removed and the staged ones renamed to
// their targets, and the journal removed last. The commit's journal is the
// point of no return: a program that starts and finds it finishes those
// renames (RecoverMissionSets), so a kill or a failure at any moment leaves,
// after the next start, either the whole old set or the whole new set.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formats/file_names.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace formats {

// The journal (MISSION_SET_JOURNAL) and the staged names (StagedName) are named in
// formats/file_names.h.

// Every file a set of `missionName` can hold, whether or not it exists: the
// mission file, its pieces A to Z and its zone file.
std::vector<std::string> MissionSetNames(const std::string& missionName);

// What became of one file of a set whose renames did not all happen.
struct SetFileState {
  std::string name;
  const char* state;  // "NEW", "NEW - WAITING", "OLD - REMOVED", "OLD - STILL THERE"
};

// Thrown when the renames of a set fail after its journal was written: the
// failure, and the state of every file of the set. The journal stays, so the
// next start of any program of the suite finishes the set.
struct SetCommitFailure : platform::Failure {
  SetCommitFailure(const platform::Failure& failure, std::vector<SetFileState> files)
      : platform::Failure(failure), fileStates(std::move(files)) {}
  std::vector<SetFileState> fileStates;
};

// Puts a set in place. `streams` hold the new files, begun at the staged names
// of `targets`, in that order; `retired` are the earlier files the new set
// replaces without a file of the same name (a later, smaller conversion's
// extra pieces): they go with the old set. First the staged files with the
// staging journal, then the journal of the commit, then the renames. A failure before the commit's
// journal is in place removes the staged files and leaves the old set as it was (the Failure is
// thrown); a failure after it throws SetCommitFailure. Returns false
// when the set is in place but the disk reported an error flushing a directory after a rename.
// Every name of a set is one the suite picks: none is followed as a link or touched when it is
// another user's file.
bool ReplaceMissionSet(platform::Files& files, std::span<platform::ReplaceStream* const> streams,
                       const std::vector<std::string>& targets,
                       const std::vector<std::string>& retired, int step);

// Finishes a set left behind by a program that was killed or failed during its
// renames, when the journal is there; nothing when it is not. Every program
// of the suite calls it at its start, before it reads a mission file. A journal
// of a set still being staged, or one that does not read as a whole, names no
// commit: its staged files are removed and the old set stays. Failures of the
// file layer are thrown. A journal names only files a set can hold (bare mission
// and zone file names); one that names anything else is no journal of the suite
// and is left as it is, and so is one that is not the user's own file.
void RecoverMissionSets(platform::Files& files, int step);

}  // namespace formats
