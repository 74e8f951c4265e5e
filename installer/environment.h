#pragma once
// What the installer does to the machine: directories, the copies and their stamps, the check
// list, the data file and the start-up file. MachineEnvironment is the real one; the demo hands
// in a simulated disk and runs the same steps and screens. The screens and their messages stay
// with the steps; each effect only says how it went.

#include <cstdint>

#include "installer/check_list.h"
#include "platform/services.h"

namespace installer {

using platform::Text;

constexpr uint32_t kCopyBlockSize = 2048;

// Where the installer's pauses differ from the demo's copy of its screens: plain data.
struct Profile {
  uint32_t copyPauseMs = 500;      // after each copied file
  uint32_t dataFileWaitMs = 1000;  // after " TAKTWERK.DAT wird erstellt... "
};

inline Profile InstallerPauses() { return Profile{}; }

inline Profile DemoPauses() {
  Profile profile;
  profile.copyPauseMs = 1000;
  profile.dataFileWaitMs = 1200;
  return profile;
}

enum class DirectoryProbe : uint8_t { kPresent, kMissing, kDriveNotReady };
enum class TargetDirectory : uint8_t { kPresent, kCreated, kMissing, kNotCreated, kDriveNotReady };
enum class CheckListRead : uint8_t { kAbsent, kRead, kDamaged };
enum class CopyEnd : uint8_t { kDone, kUnreadable, kDiskFull };
struct CopiedBlocks {
  CopyEnd end = CopyEnd::kDone;
  uint32_t crc = 0;
  uint32_t total = 0;  // bytes read
};
enum class DataFileCheck : uint8_t { kSound, kMissing, kDamaged };
enum class StartupUpdate : uint8_t {
  kEntered,  // the call stands in the new file, the old one is the backup
  kCannotOpen,
  kUnreadable,
  kEntryPresent,
  kTooLarge,
  kBackupExists,
  kNotWritten,  // the new file could not be written; the old one stands unchanged
};

class Environment {
 public:
  virtual ~Environment() = default;

  virtual int32_t FreeBytes(uint8_t drive) = 0;
  // The current directory is the same afterwards, unless the drive no longer answers.
  virtual DirectoryProbe ProbeDirectory(const Text& path) = 0;
  // A directory of the target: made when missing and `mayCreate`.
  virtual TargetDirectory PrepareDirectory(const Text& path, bool mayCreate) = 0;
  // Should it fail, the copies name every file with the full target path anyway.
  virtual void EnterDirectory(const Text& path) = 0;

  // IC.DAT at `path`; kept for CheckListAccepts.
  virtual CheckListRead ReadCheckList(const Text& path) = 0;
  virtual bool CheckListAccepts(const Text& name, uint32_t crc, uint32_t size) = 0;

  // One copy: the source opened, the target created, the blocks, then the stamp. A refused
  // target or a full disk closes what is open; what was written stays.
  virtual bool OpenSource(const Text& path) = 0;
  virtual uint32_t SourceSize() = 0;
  virtual bool CreateTarget(const Text& path) = 0;
  // Reads the source through; writes each block to the target when `writing`.
  virtual CopiedBlocks CopyBlocks(bool writing) = 0;
  // The source's stamp on the target, both closed; false when the target does not open again.
  virtual bool StampAndClose(const Text& targetPath, bool writing) = 0;
  virtual bool DeleteFile(const Text& path) = 0;

  // An existing TAKTWERK.DAT opens and holds a whole record.
  virtual DataFileCheck CheckDataFile(const Text& path) = 0;
  // A fresh record, stamped like `stampFrom` where that opens; false when it cannot be written.
  virtual bool WriteNewDataFile(const Text& path, const Text& stampFrom) = 0;

  // The corrector's call for `targetDir` into C:\AUTOEXEC.BAT, the old file kept as AUTOEXEC.COC.
  virtual StartupUpdate UpdateStartupFile(const Text& targetDir, bool hideInfo) = 0;
};

// The machine the installer runs on.
class MachineEnvironment : public Environment {
 public:
  int32_t FreeBytes(uint8_t drive) override;
  DirectoryProbe ProbeDirectory(const Text& path) override;
  TargetDirectory PrepareDirectory(const Text& path, bool mayCreate) override;
  void EnterDirectory(const Text& path) override;
  CheckListRead ReadCheckList(const Text& path) override;
  bool CheckListAccepts(const Text& name, uint32_t crc, uint32_t size) override;
  bool OpenSource(const Text& path) override;
  uint32_t SourceSize() override;
  bool CreateTarget(const Text& path) override;
  CopiedBlocks CopyBlocks(bool writing) override;
  bool StampAndClose(const Text& targetPath, bool writing) override;
  bool DeleteFile(const Text& path) override;
  DataFileCheck CheckDataFile(const Text& path) override;
  bool WriteNewDataFile(const Text& path, const Text& stampFrom) override;
  StartupUpdate UpdateStartupFile(const Text& targetDir, bool hideInfo) override;

 private:
  CheckList checkList_;
  platform::File source_;
  platform::File target_;
  uint8_t buffer_[kCopyBlockSize] = {};  // the one buffer of all copies
};

}  // namespace installer
