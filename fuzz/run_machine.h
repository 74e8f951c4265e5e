#pragma once
// A throw-away machine for the fuzzers that run programs on it: a folder holding the machine,
// a mounted drive A: and, beside them, a folder that no DOS path may reach, with links on C:
// that lead there; a file of the machine directory beside its drives is such a place too. Its
// drives hold 256 KB each. Under /dev/shm where there is one, so that the state file a run's end
// writes costs nothing. Made once per fuzzer process; the drives are set back before every run.

#include <string>

#include "platform/launcher.h"

namespace fuzz {

struct RunMachine {
  std::string root;     // holds all of it
  std::string dir;      // the machine directory
  std::string cRoot;    // drive C:
  std::string aRoot;    // drive A: (mounted)
  std::string outside;  // beside the machine: no DOS path leads here
};

const RunMachine& TheRunMachine();

// What the files outside the drives hold: random letters of this process, which the fuzzer
// never sees compared, so that where they appear on a drive or the screen they were read there.
const std::string& OutsideText();

// Drives C: and A: as at the start: a folder and files on each, and on C: the links OUT
// (absolute) and UP (relative) that lead out of the drive.
void ResetDrives();

// Every entry under the root that is not on a drive or the machine's own (its state file, lock,
// handoff files): path, kind, size and time; a change means something outside was touched.
std::string OutsideSnapshot();

// True when a file on a drive or the screen holds what only the outside holds: a read leaked.
bool OutsideLeaked(const std::string& screen);

// Options for a headless run of `program` on the machine, typing `keys`.
platform::RunOptions RunOptionsFor(const std::string& program, const std::string& keys);

}  // namespace fuzz
