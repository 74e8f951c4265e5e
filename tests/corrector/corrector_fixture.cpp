#include "tests/corrector/corrector_fixture.h"

#include <ctime>
#include <filesystem>

#include <sys/stat.h>
#include <utime.h>

#include "corrector/corrector.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace corrector_testing {

long long UtcSeconds(const std::string& wallClock) {
  std::tm tm{};
  strptime(wallClock.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  return static_cast<long long>(timegm(&tm));
}

std::string UtcText(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

void CorrectorRun::WriteRecord(const common::CorrectionRecord& record, const std::string& stamp) {
  const common::RecordBytes bytes = common::PackRecord(record);
  machine.WriteFile(kDataFile, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  utimbuf times{};
  times.actime = times.modtime = static_cast<std::time_t>(UtcSeconds(stamp));
  ASSERT_EQ(utime(machine.HostPath(kDataFile).c_str(), &times), 0);
}

common::CorrectionRecord CorrectorRun::ReadRecord() const {
  const std::vector<uint8_t> bytes = machine.ReadFile(kDataFile);
  common::RecordBytes record{};
  EXPECT_GE(bytes.size(), record.size());
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  return common::UnpackRecord(record);
}

std::string CorrectorRun::DataFileStamp() const {
  struct stat info {};
  if (stat(machine.HostPath(kDataFile).c_str(), &info) != 0) return "missing";
  return UtcText(info.st_mtime);
}

void CorrectorRun::InstallCalculator(int exitCode) const {
  machine.MakeDir("TAKTWERK");
  const fs::path target = machine.HostPath("TAKTWERK/JUSTAKT.EXE");
  fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE", target,
                fs::copy_options::overwrite_existing);
  machine.WriteFile("TAKTWERK/STANDIN.TXT", std::to_string(exitCode) + "\r\n");
}

platform::RunResult CorrectorRun::Run(const std::vector<std::string>& args, const std::string& clock,
                                      const std::string& keys, uint16_t videoMode) const {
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

std::string ScreenRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  std::string text;
  for (uint8_t row = top; row <= bottom; ++row) {
    std::string line;
    for (uint8_t column = left; column <= right; ++column) {
      line += static_cast<char>(platform::ScreenCell(column, row).character);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += platform::Cp437ToUtf8(line);
    if (row < bottom) text += "\n";
  }
  return text;
}

std::string ToneText(const std::vector<platform::ToneEvent>& tones) {
  std::string text;
  for (const platform::ToneEvent& tone : tones) {
    if (!text.empty()) text += ", ";
    if (tone.hz > 0) {
      text += "on " + std::to_string(tone.hz);
    } else if (tone.ms > 0) {
      text += "wait " + std::to_string(tone.ms);
    } else {
      text += "off";
    }
  }
  return text;
}

}  // namespace corrector_testing
