#include "platform/dos/search_order.h"

namespace platform {

bool FoundBefore(const FoundEntry& a, const FoundEntry& b) {
  const bool aDots = a.name[0] == '.';
  const bool bDots = b.name[0] == '.';
  if (aDots != bDots) return aDots;
  return a.name < b.name;
}

DosError StartSearch(const std::vector<FoundEntry>& found, FileSearch& search) {
  if (found.empty()) return kFileNotFound;
  search.pending.assign(found.rbegin(), found.rend());
  return FindNext(search);
}

DosError FindNext(FileSearch& search) {
  if (search.pending.empty()) return kNoMoreFiles;
  search.found = search.pending.back();
  search.pending.pop_back();
  return kOk;
}

}  // namespace platform
