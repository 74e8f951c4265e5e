#include "shell/session/pipeline.h"

#include <optional>

#include "shell/base/console_io.h"
#include "shell/base/messages.h"

namespace shell {

namespace {

using platform::File;
using platform::kOk;

bool EndsTarget(char c) { return IsBlank(c) || c == '<' || c == '>' || c == '|'; }

// Takes one stage's redirections out of its text.
PipeStage SplitStage(const Text& text) {
  PipeStage stage;
  bool quoted = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '>' && c != '<')) {
      stage.command += c;
      ++i;
      continue;
    }
    const bool append = c == '>' && i + 1 < text.size() && text[i + 1] == '>';
    i += append ? 2 : 1;
    while (i < text.size() && IsBlank(text[i])) ++i;
    Text target;
    while (i < text.size() && !EndsTarget(text[i])) target += text[i++];
    if (c == '<') {
      stage.input = target;
    } else {
      stage.output = target;
      stage.append = append;
    }
  }
  return stage;
}

// Points a standard handle at an open file for as long as it lives, as COMMAND.COM does with
// DOS's duplicate-handle services: the handle's own file is kept in a duplicate and put back.
class StandardHandle {
 public:
  StandardHandle(File which, File& file) : which_(which) {
    platform::IgnoreResult(platform::DuplicateHandle(which_, saved_),
                           "a closed handle stays closed");
    platform::IgnoreResult(platform::ForceDuplicateHandle(file, which_), "both handles are open");
    platform::IgnoreResult(platform::CloseFile(file), "the standard handle holds it now");
  }
  ~StandardHandle() {
    if (saved_.handle < 0) {
      File which = which_;
      platform::IgnoreResult(platform::CloseFile(which), "it was closed before");
      return;
    }
    platform::IgnoreResult(platform::ForceDuplicateHandle(saved_, which_), "both handles are open");
    platform::IgnoreResult(platform::CloseFile(saved_), "the standard handle holds it again");
  }
  StandardHandle(const StandardHandle&) = delete;
  StandardHandle& operator=(const StandardHandle&) = delete;

 private:
  File which_;
  File saved_;
};

// The pipe's temporary files, removed when the line is done, however it ends.
class PipeFiles {
 public:
  explicit PipeFiles(const Text& directory) : directory_(directory) {}
  ~PipeFiles() {
    for (const Text& path : made_)
      platform::IgnoreResult(platform::DeleteFile(path), "a command may have removed it");
  }
  PipeFiles(const PipeFiles&) = delete;
  PipeFiles& operator=(const PipeFiles&) = delete;

  // A new, empty file of a name no file has, made by DOS's function 5Ah. Empty when none can
  // be made.
  Text Make() {
    File file;
    Text path;
    if (platform::CreateTempFile(directory_, file, path) != kOk) return {};
    platform::IgnoreResult(platform::CloseFile(file), "an empty file");
    made_.push_back(path);
    return path;
  }

 private:
  Text directory_;
  std::vector<Text> made_;
};

bool OpenInput(const Text& path, File& file) {
  if (platform::OpenFile(path, platform::FileAccess::kRead, file) == kOk) return true;
  Say(messages::kFileNotFound);
  return false;
}

bool OpenOutput(const Text& path, bool append, File& file) {
  uint32_t size = 0;
  if (append && platform::OpenFile(path, platform::FileAccess::kReadWrite, file) == kOk) {
    if (platform::GetFileSize(file, size) == kOk && platform::SeekFile(file, size) == kOk)
      return true;
    platform::IgnoreResult(platform::CloseFile(file), "it cannot be appended to");
  } else if (platform::CreateFile(path, file) == kOk) {
    return true;
  }
  Say(messages::kCannotCreate);
  return false;
}

// Runs one stage with its standard input from `input` and its output into `output` (empty: as
// they are); false when a file could not be opened or made.
bool RunStage(const Text& command, const Text& input, const Text& output, bool append,
              const std::function<void(const Text&)>& run) {
  File in;
  File out;
  if (!input.empty() && !OpenInput(input, in)) return false;
  if (!output.empty() && !OpenOutput(output, append, out)) {
    if (in.handle >= 0) platform::IgnoreResult(platform::CloseFile(in), "only read");
    return false;
  }
  std::optional<StandardHandle> reading;
  std::optional<StandardHandle> writing;
  if (in.handle >= 0) reading.emplace(platform::kStandardInput, in);
  if (out.handle >= 0) writing.emplace(platform::kStandardOutput, out);
  run(command);
  return true;
}

}  // namespace

bool SplitPipeline(const Text& line, std::vector<PipeStage>& stages) {
  stages.clear();
  Text part;
  bool quoted = false;
  for (size_t i = 0; i <= line.size(); ++i) {
    const char c = i < line.size() ? line[i] : '|';
    if (c == '"') quoted = !quoted;
    if (c != '|' || (quoted && i < line.size())) {
      part += c;
      continue;
    }
    stages.push_back(SplitStage(part));
    part.clear();
  }
  if (stages.size() == 1) return true;
  for (const PipeStage& stage : stages) {
    if (Trim(stage.command).empty()) return false;
  }
  return true;
}

Text PipeDirectory(const Text* temp) {
  if (temp && !Trim(*temp).empty() && IsDirectory(Trim(*temp))) {
    const Text dir = Trim(*temp);
    const char last = dir.back();
    return last == '\\' || last == '/' || last == ':' ? dir : dir + "\\";
  }
  return "C:\\";
}

void RunPipeline(const Text& line, const Text* temp, const std::function<void(const Text&)>& run) {
  std::vector<PipeStage> stages;
  if (!SplitPipeline(line, stages)) {
    Say(messages::kSyntaxError);
    return;
  }
  PipeFiles pipe(stages.size() > 1 ? PipeDirectory(temp) : Text());
  Text previous;  // the file the last stage wrote into
  for (size_t i = 0; i < stages.size(); ++i) {
    const PipeStage& stage = stages[i];
    Text next;
    if (i + 1 < stages.size() && (next = pipe.Make()).empty()) {
      Say(messages::kCannotCreatePipe);
      return;
    }
    const Text input = stage.input.empty() ? previous : stage.input;
    const Text output = stage.output.empty() ? next : stage.output;
    if (!RunStage(stage.command, input, output, stage.output.empty() ? false : stage.append, run))
      return;
    previous = next;
  }
}

}  // namespace shell
