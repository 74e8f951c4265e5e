// DIR: the entries of a directory (and of its subdirectories with /S), filtered by attributes,
// sorted, in long, wide or bare lines.
#include <algorithm>
#include <cstdio>

#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/base/questions.h"
#include "shell/commands/commands.h"

namespace shell {

namespace {

using platform::FoundEntry;
using platform::kOk;

// Dir feeds the preset's switches in first and the typed ones after them, so a typed /-W undoes a
// preset /W, and a later /O replaces an earlier one whole instead of adding keys to it.
struct DirOptions {
  bool pauses = false;   // /P
  bool wide = false;     // /W
  bool subdirs = false;  // /S
  bool bare = false;     // /B
  bool lower = false;    // /L
  Text order;            // /O: keys N E S D G, each maybe after a '-'; "" the search's order
  Text attributes;       // /A: D R A H S, each maybe after a '-'; "" all (none is hidden here)
};

// One switch into the options (/-X takes back X); false when it is none of DIR's.
bool TakeSwitch(const Text& word, DirOptions& options) {
  // Upper case here lets the checks below, and later HasAttributes and SortEntries, compare with
  // capitals alone. "/-p" becomes "-P", then off with the name "P".
  Text name = UpperCase(word.substr(1));
  const bool off = !name.empty() && name[0] == '-';
  if (off) name.erase(0, 1);
  if (name.empty()) return false;
  const char letter = name[0];
  Text value = name.substr(1);
  // The colon is optional: "/O:-D" and "/O-D" both leave the value "-D".
  if (!value.empty() && value[0] == ':') value.erase(0, 1);
  if (letter == 'O' || letter == 'A') {
    const char* allowed = letter == 'O' ? "NESDG-" : "DRAHS-";
    // Taking back needs no value, so "/-O:N" is refused. Otherwise one letter outside the set
    // refuses the whole switch, and the options stay as they were.
    if (off ? !value.empty() : value.find_first_not_of(allowed) != Text::npos) return false;
    // A bare /O means "GN": directories first, then by name.
    if (letter == 'O') options.order = off ? Text() : value.empty() ? Text("GN") : value;
    if (letter == 'A') options.attributes = off ? Text() : value;
    return true;
  }
  bool* flag = letter == 'P'   ? &options.pauses
               : letter == 'W' ? &options.wide
               : letter == 'S' ? &options.subdirs
               : letter == 'B' ? &options.bare
               : letter == 'L' ? &options.lower
                               : nullptr;
  // The on/off switches take no value, so "/WX" is refused instead of being read as /W.
  if (flag == nullptr || !value.empty()) return false;
  *flag = !off;
  return true;
}

// What DIR lists for its parameter: a directory's entries, "NAME" as "NAME.*".
Text DirPattern(const Text& target) {
  if (target.empty()) return "*.*";
  const char last = target.back();
  // "A:" becomes "A:*.*" without a backslash, so it still means the current directory of that
  // drive, not its root.
  if (last == '\\' || last == '/' || last == ':') return target + "*.*";
  // This must come before the test for an extension: a directory SRC would otherwise be searched
  // for as "SRC.*" and show itself instead of its contents.
  if (IsDirectory(target)) return target + "\\*.*";
  const platform::PathParts parts = platform::SplitPath(target);
  if (parts.ext.empty()) return target + ".*";
  return target;
}

// Text that is too long comes back uncut. The size test also guards the subtraction, which is
// unsigned and would wrap to a huge count.
Text Padded(const Text& text, size_t width) {
  return text.size() >= width ? text : text + Text(width - text.size(), ' ');
}

Text RightAligned(const Text& text, size_t width) {
  return text.size() >= width ? text : Text(width - text.size(), ' ') + text;
}

bool IsDirectoryEntry(const FoundEntry& entry) {
  return (entry.attributes & platform::kAttrDirectory) != 0;
}

bool IsDotEntry(const FoundEntry& entry) { return entry.name == "." || entry.name == ".."; }

// "NAME" and "EXT" of "NAME.EXT"; "." and ".." have no extension.
std::pair<Text, Text> NameParts(const Text& name) {
  // The last dot parts the name, so "A.B.C" gives "A.B" and "C". A name that starts with a dot
  // stays whole.
  const size_t dot = name[0] == '.' ? Text::npos : name.rfind('.');
  if (dot == Text::npos) return {name, Text()};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

Text Shown(const Text& name, const DirOptions& options) {
  return options.lower ? LowerCase(name) : name;
}

Text EntryLine(const FoundEntry& entry, const DirOptions& options) {
  const auto [base, ext] = NameParts(Shown(entry.name, options));
  platform::Date date;
  platform::Time time;
  platform::UnpackStamp(entry.stamp, date, time);
  char stamp[32];
  // The remainders hold each number to two digits, so the stamp keeps its 16 columns: day 7, month
  // 3, year 1995 at 9:05 gives " 07.03.95   9:05".
  std::snprintf(stamp, sizeof stamp, " %02u.%02u.%02u %6s", date.day % 100u, date.month % 100u,
                date.year % 100u,
                (std::to_string(time.hour % 100u) + ":" + (time.minute < 10 ? "0" : "") +
                 std::to_string(time.minute % 100u))
                    .c_str());
  // The directory mark is 14 characters long, as wide as the size field, so the stamps line up in
  // both kinds of line.
  const Text size = IsDirectoryEntry(entry) ? Text(" <DIR>        ")
                                            : RightAligned(GroupedNumber(entry.size), 14);
  return Padded(base, 8) + " " + Padded(ext, 3) + size + stamp;
}

Text WideName(const FoundEntry& entry, const DirOptions& options) {
  const Text name = Shown(entry.name, options);
  // The brackets count towards the 16 columns. An 8.3 name has at most 12 characters, 14 with
  // brackets, so at least two blanks part it from the next.
  return Padded(IsDirectoryEntry(entry) ? "[" + name + "]" : name, 16);
}

// Whether an entry has the attributes /A asks for: each letter held, each after '-' not held.
bool HasAttributes(const FoundEntry& entry, const Text& wanted) {
  // For "-DR" the minus makes D pass only when the bit is clear, then R must be set. An empty
  // string leaves this true and accepts the entry.
  bool holds = true;
  bool negate = false;
  for (const char letter : wanted) {
    if (letter == '-') {
      negate = true;
      continue;
    }
    // H and S are left with no bit, so they count as not held: "H" turns down every entry and "-H"
    // lets every entry pass.
    uint8_t bit = 0;
    if (letter == 'D') bit = platform::kAttrDirectory;
    if (letter == 'R') bit = platform::kAttrReadOnly;
    if (letter == 'A') bit = platform::kAttrArchive;
    // H and S: this PC's files are never hidden or system files.
    const bool has = (entry.attributes & bit) != 0;
    holds = holds && has != negate;
    negate = false;
  }
  return holds;
}

// /O's keys in turn; entries equal in all of them keep the search's (name) order.
void SortEntries(std::vector<FoundEntry>& entries, const Text& order) {
  if (order.empty()) return;
  // The first key that differs decides. "G-S" puts directories first, then the larger sizes; the
  // minus reverses just the key after it.
  std::stable_sort(entries.begin(), entries.end(),
                   [&order](const FoundEntry& a, const FoundEntry& b) {
    bool reverse = false;
    for (const char key : order) {
      if (key == '-') {
        reverse = true;
        continue;
      }
      int compared = 0;
      if (key == 'N') compared = NameParts(a.name).first.compare(NameParts(b.name).first);
      if (key == 'E') compared = NameParts(a.name).second.compare(NameParts(b.name).second);
      if (key == 'S') compared = a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
      if (key == 'D') compared = a.stamp < b.stamp ? -1 : a.stamp > b.stamp ? 1 : 0;
      // A directory against a file gives 0 - 1 = -1, so the directory sorts first.
      if (key == 'G') compared = IsDirectoryEntry(b) - IsDirectoryEntry(a);
      if (compared != 0) return reverse ? compared > 0 : compared < 0;
      reverse = false;
    }
    // Equal entries must compare as not less either way round, as the sort requires; its stability
    // then keeps their order.
    return false;
  });
}

// The entries of `directory` (ending with a separator) that match `name`, as /A and /O want them.
std::vector<FoundEntry> Entries(const Text& directory, const Text& name,
                                const DirOptions& options) {
  std::vector<FoundEntry> entries;
  platform::FileSearch search;
  // A search that cannot start gives an empty list, whatever the error, so callers see a failure
  // just as they see no match.
  if (platform::FindFirst(directory + name, platform::kAttrDirectory, search) != kOk)
    return entries;
  do {
    if (HasAttributes(search.found, options.attributes)) entries.push_back(search.found);
  } while (platform::FindNext(search) == kOk);
  SortEntries(entries, options.order);
  return entries;
}

Text Joined(const Text& directory, const Text& name) {
  // Needs a directory that is not empty. A root such as "C:\" already has its backslash and must
  // not get a second.
  return directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

struct Totals {
  // Counts each listed entry, directories and dot entries included.
  unsigned files = 0;
  uint64_t bytes = 0;
};

Text CountLine(const Totals& totals) {
  return RightAligned(std::to_string(totals.files), 9) + messages::kFilesCount +
         RightAligned(GroupedNumber(totals.bytes), 15) + messages::kBytes;
}

// One object serves the whole recursion, so the paging, the stop and the totals run on from one
// directory to the next.
class DirListing {
 public:
  DirListing(const DirOptions& options, const Text& name)
      : options_(options), name_(name), listing_(options.pauses) {}

  // `directory` absolute, as the header shows it; then its subdirectories with /S.
  void List(const Text& directory) {
    const std::vector<FoundEntry> entries = Entries(WithSeparator(directory), name_, options_);
    if (!entries.empty()) Show(directory, entries);
    if (!options_.subdirs) return;
    // The walk down uses fresh options and "*.*", so neither the name pattern nor /A and /O limit
    // it: *.TXT with /S still enters a directory called SRC.
    DirOptions onlyDirectories;
    onlyDirectories.attributes = "D";
    // Entries finishes its search before the recursion begins, so no search is left half done
    // while a deeper level starts its own.
    for (const FoundEntry& entry : Entries(WithSeparator(directory), "*.*", onlyDirectories)) {
      // Tested before each descent, so a stop deep in the tree ends the loops of all the levels
      // above as they resume.
      if (listing_.stopped()) return;
      // Following "." would list the same directory without end, and ".." would climb out of the
      // tree.
      if (!IsDotEntry(entry)) List(Joined(directory, entry.name));
    }
  }
  Listing& listing() { return listing_; }
  const Totals& totals() const { return totals_; }

 private:
  static Text WithSeparator(const Text& directory) {
    return directory.back() == '\\' ? directory : directory + "\\";
  }

  void Show(const Text& directory, const std::vector<FoundEntry>& entries) {
    Totals here;
    for (const FoundEntry& entry : entries) {
      ++here.files;
      here.bytes += entry.size;
    }
    // Added in bare mode too, although no count is printed there: Dir takes a total of zero to
    // mean that nothing was found.
    totals_.files += here.files;
    totals_.bytes += here.bytes;
    if (options_.bare) {
      for (const FoundEntry& entry : entries) {
        if (IsDotEntry(entry)) continue;
        // Bare lines have no header above them, so with /S each one must carry its full path.
        listing_.Line(
            Shown(options_.subdirs ? Joined(directory, entry.name) : entry.name, options_));
      }
      return;
    }
    if (options_.subdirs) listing_.Line("");
    listing_.Line(messages::kDirectoryOf + directory);
    listing_.Line("");
    Text row;
    unsigned inRow = 0;
    for (const FoundEntry& entry : entries) {
      if (!options_.wide) {
        listing_.Line(EntryLine(entry, options_));
        continue;
      }
      row += WideName(entry, options_);
      // Five names of 16 columns fill 80. With seven entries, five go out here and the other two
      // after the loop.
      if (++inRow % 5 == 0) {
        listing_.Line(Trim(row));  // a full row would wrap onto the next
        row.clear();
      }
    }
    if (!row.empty()) listing_.Line(Trim(row));
    if (options_.subdirs) listing_.Line(CountLine(here));
  }

  // A reference: the options must outlive the listing, as Dir's local does.
  const DirOptions& options_;
  Text name_;
  Listing listing_;
  Totals totals_;
};

}  // namespace

void Dir(const Text& args, const Text& preset) {
  DirOptions options;
  Text target;
  // The preset is split together with the typed text, so a path in it counts as the one parameter
  // allowed.
  for (const Text& word : SplitWordsAndSwitches(preset + " " + args)) {
    if (word[0] == '/') {
      if (!TakeSwitch(word, options)) {
        Say(messages::kBadSwitch + word);
        return;
      }
    } else if (target.empty()) {
      target = word;
    } else {
      Say(messages::kTooManyParameters + Text(" - ") + word);
      return;
    }
  }
  const Text pattern = DirPattern(target);
  const platform::PathParts parts = platform::SplitPath(pattern);
  // The header and the recursion need the absolute form; the name and extension go on separately
  // as the filter for each directory.
  const Text directory = AbsolutePath(parts.dir);
  if (directory.empty()) {
    Say(messages::kBadDrive);
    return;
  }
  DirListing listing(options, parts.name + parts.ext);
  if (!options.bare) {
    listing.listing().Line("");
    for (const Text& line : VolumeLines(directory.substr(0, 2))) listing.listing().Line(line);
  }
  listing.List(directory);
  // After a stop the totals would cover only part of the tree, so nothing more is printed.
  if (listing.listing().stopped()) return;
  if (listing.totals().files == 0) {
    // Show prints no header for a directory without matches, so it is supplied here.
    if (!options.bare && !options.subdirs) {
      listing.listing().Line(messages::kDirectoryOf + directory);
      listing.listing().Line("");
    }
    listing.listing().Line(messages::kFileNotFound);
    return;
  }
  if (options.bare) return;
  if (options.subdirs) {
    listing.listing().Line("");
    listing.listing().Line(messages::kFilesListed);
  }
  listing.listing().Line(CountLine(listing.totals()));
  // Drives are numbered from 1, so "C:\" gives 3; this relies on a capital drive letter. A
  // negative result is shown as 0 free bytes.
  const int32_t free = platform::DiskFree(static_cast<uint8_t>(directory[0] - 'A' + 1));
  listing.listing().Line(
      RightAligned(GroupedNumber(free < 0 ? 0 : static_cast<uint64_t>(free)), 34) +
      messages::kBytesFree);
}

}  // namespace shell
