#include "tests/corrector/corrector_fixture.h"

#include <ctime>
#include <filesystem>

#include <sys/stat.h>
#include <utime.h>

#include "corrector/corrector.h"

namespace fs = std::filesystem;

namespace corrector_testing {

void CorrectorRun::WriteRecord(const common::CorrectionRecord& record, const std::string& stamp) {
  machine.WriteFile(kDataFile, testing_support::RecordFileBytes(record));
  utimbuf times{};
  times.actime = times.modtime = static_cast<std::time_t>(testing_support::UtcSeconds(stamp));
  ASSERT_EQ(utime(machine.HostPath(kDataFile).c_str(), &times), 0);
}

common::CorrectionRecord CorrectorRun::ReadRecord() const {
  return testing_support::RecordOfFile(machine.ReadFile(kDataFile));
}

std::string CorrectorRun::DataFileStamp() const {
  struct stat info {};
  if (stat(machine.HostPath(kDataFile).c_str(), &info) != 0) return "missing";
  return testing_support::UtcText(info.st_mtime);
}

void CorrectorRun::InstallCalculator(int exitCode) const {
  machine.MakeDir("TAKTWERK");
  const fs::path target = machine.HostPath("TAKTWERK/JUSTAKT.EXE");
  fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE", target,
                fs::copy_options::overwrite_existing);
  machine.WriteFile("TAKTWERK/STANDIN.TXT", std::to_string(exitCode) + "\r\n");
}

platform::RunResult CorrectorRun::Run(const std::vector<std::string>& args,
                                      const std::string& clock, const std::string& keys,
                                      uint16_t videoMode) const {
  platform::RunOptions options = machine.Options(kProgram, keys, clock);
  options.args = args;
  options.videoMode = videoMode;
  return platform::RunInProcess(options, corrector::CorrectorMain);
}

platform::RunResult CorrectorRun::RunWith(platform::ProgramMain programMain,
                                          const std::vector<std::string>& args,
                                          const std::string& clock, const std::string& keys) const {
  platform::RunOptions options = machine.Options(kProgram, keys, clock);
  options.args = args;
  return platform::RunInProcess(options, programMain);
}

}  // namespace corrector_testing
