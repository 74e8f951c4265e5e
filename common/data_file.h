#pragma once
// Finding, opening, checking and saving TAKTWERK.DAT.

#include "common/correction_record.h"
#include "platform/services.h"

namespace common {

// What a program says when the data file fails it; each program words these its own way.
struct DataFileMessages {
  platform::Text notFound;
  platform::Text cannotOpen;
  platform::Text defective;
};

// The program's fatal stop: shows the text, waits as the program does, ends with exit code 1.
using FatalStop = void (*)(const platform::Text& text);

struct DataFile {
  platform::File file;  // stays open after OpenDataFile
  platform::Text path;  // DOS path of the file found
};

// Looks for "taktwerk.dat" in the current directory, then in `programDir`; opens it for reading
// and writing; reads and checks record 0. On any failure calls `fatal` with the matching message
// (and does not return). The file stays open.
CorrectionRecord OpenDataFile(const platform::Text& programDir, const DataFileMessages& messages,
                              FatalStop fatal, DataFile& dataFile);

// Reopens the file at record 0, writes `record`, closes it (the stamp becomes the PC clock).
// Bytes after the first record stay. A failed step ends the program at once with a run-time
// error report ("Runtime error N.") and
// platform::Halt(the DOS error number of that step).
void SaveDataFile(DataFile& dataFile, const CorrectionRecord& record);

}  // namespace common
