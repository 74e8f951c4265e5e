#include "shell/prompt/prompt_input.h"

#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/prompt/doskey_editor.h"

namespace shell {

namespace {

constexpr char kDoskey[] = "DOSKEY";

// DOSKEY's rule on the keys of one line, its memory changed as the rule says.
class DoskeyLineRule : public platform::LineRule {
 public:
  explicit DoskeyLineRule(const DoskeyMemory& memory)
      : memory_(memory), edit_(StartDoskeyLine(memory, platform::LineTemplate())) {}
  LineRuleStep Key(LineKey key) override {
    DoskeyStep step = EditDoskeyLine(edit_, memory_, key, kMaxLineChars);
    edit_ = std::move(step.edit);
    memory_ = std::move(step.memory);
    return step.shown;
  }
  LineEnd end() const override { return edit_.end; }
  Text line() const override { return edit_.line; }
  const DoskeyMemory& memory() const { return memory_; }

 private:
  DoskeyMemory memory_;
  DoskeyEdit edit_;
};

}  // namespace

std::vector<Text> ReadPromptLines(const std::function<void()>& writePrompt) {
  Text data;
  DoskeyMemory memory;
  if (!platform::ResidentData(kDoskey, data) || !DecodeDoskey(data, memory))
    return {platform::ReadBufferedLine(platform::ReadPromptKey)};
  DoskeyLineRule rule(memory);
  const Text line = platform::ReadLineByRule(rule, platform::ReadPromptKey, writePrompt);
  // Its block was there a line ago; nothing in between gives memory back.
  static_cast<void>(platform::SetResidentData(kDoskey, EncodeDoskey(rule.memory())));
  return ExpandMacro(rule.memory(), line);
}

}  // namespace shell
