// Directory search through DOS functions 4Eh and 4Fh, gathered at FindFirst and handed out in
// name order, and removing directories (function 3Ah).
#include "dosbuild/services/bios.h"
#include "platform/dos/search_order.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr uint16_t kNoMoreFilesCode = 18, kCurrentDirectoryCode = 16;

// The disk transfer area as functions 4Eh and 4Fh fill it.
struct __attribute__((packed)) FindData {
  uint8_t reserved[21];
  uint8_t attributes;
  uint16_t time, date;
  uint32_t size;
  char name[13];
};
static_assert(sizeof(FindData) == 43, "the DOS find data are 43 bytes");

}  // namespace

DosError FindFirst(const Text& pattern, uint8_t attributes, FileSearch& search) {
  search = FileSearch();
  FindData data;
  dos::Regs r;
  r.ax = 0x1A00;
  r.dx = dos::Offset(&data);
  dos::Call<0x21>(r);
  r = dos::Regs();
  r.ax = 0x4E00;
  r.cx = attributes & kAttrDirectory;
  r.dx = dos::Offset(pattern.c_str());
  dos::Call<0x21>(r);
  if (r.carry) return r.ax == kNoMoreFilesCode ? kFileNotFound : static_cast<DosError>(r.ax);
  std::vector<FoundEntry> found;
  for (;;) {
    const bool directory = (data.attributes & kAttrDirectory) != 0;
    if (!directory || (attributes & kAttrDirectory)) {
      FoundEntry entry;
      entry.name = data.name;
      entry.size = directory ? 0 : data.size;
      entry.stamp = (uint32_t{data.date} << 16) | data.time;
      entry.attributes =
          data.attributes & (kAttrReadOnly | kAttrDirectory | kAttrArchive | kAttrDevice);
      // Insertion keeps the list sorted; directories are short.
      size_t at = found.size();
      found.push_back(entry);
      while (at > 0 && FoundBefore(found[at], found[at - 1])) {
        const FoundEntry swap = found[at];
        found[at] = found[at - 1];
        found[at - 1] = swap;
        --at;
      }
    }
    r = dos::Regs();
    r.ax = 0x4F00;
    dos::Call<0x21>(r);
    if (r.carry) break;
  }
  return StartSearch(found, search);
}

DosError RemoveDirectory(const Text& path) {
  dos::Regs r;
  r.ax = 0x3A00;
  r.dx = dos::Offset(path.c_str());
  dos::Call<0x21>(r);
  if (!r.carry) return kOk;
  return r.ax == kCurrentDirectoryCode ? kAccessDenied : static_cast<DosError>(r.ax);
}

}  // namespace platform
