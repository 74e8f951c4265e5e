#pragma once
// DOS paths as texts, which both builds share; whether a path names a file is each build's own.

#include "platform/services.h"

namespace platform {

// Whether `path` names a file (not a directory) of the PC.
bool IsPcFile(const Text& path);

// How SearchAlong looks for a name: the endings tried after it in each directory, in turn
// (nullptr-ended; nullptr: the name alone); whether blanks around an entry of the list are
// dropped; whether a name that holds a drive or directory is looked for along the list too.
struct PathSearch {
  const char* const* endings = nullptr;
  bool trimEntries = false;
  bool listForDirectoryNames = true;
};
// The first file that `name` with an ending names, as it stands (in the current directory), then
// in each directory of `dirList` (';' between them); empty when there is none.
Text SearchAlong(const Text& name, const Text& dirList, const PathSearch& how);

}  // namespace platform
