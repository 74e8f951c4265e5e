/*
 * Splits the text after a batch command's name into a form or an error message, and changes
 * nothing outside the value returned. The parsers move along the text with NextWord, each step
 * taking up the rest that the last one left. ParseIf takes off NOT and leaves the test to
 * ParseCondition; IfRuns then decides from that form and from the exit code and file check that
 * its caller supplies. ParseFor gives a set and a command, which ForLine turns into one line per
 * item. A form means something only while its `error` is nullptr.
 */
#include "shell/batch/batch_grammar.h"

#include "shell/base/messages.h"

namespace shell {

namespace {

// DOS counts only numbers of up to five digits.
bool IsLevel(const Text& word) {
  // These limits also guard the std::stoul in ParseCondition, which throws on text without digits
  // and on overflow: the largest value that passes is 99999.
  return !word.empty() && word.size() <= 5 && word.find_first_not_of("0123456789") == Text::npos;
}

// After NOT: ERRORLEVEL n, EXIST name or text1==text2, and the command; false for none.
bool ParseCondition(const CommandWord& word, IfCommand& form) {
  // Holds the last word of the condition in each branch, so that what follows it is the command,
  // whichever test was found.
  CommandWord after;
  if (SameWord(word.word, "ERRORLEVEL")) {
    after = NextWord(word.rest);
    if (!IsLevel(after.word)) return false;
    form.test = IfCommand::Test::kErrorLevel;
    form.level = static_cast<unsigned>(std::stoul(after.word));
  } else if (SameWord(word.word, "EXIST")) {
    after = NextWord(word.rest);
    if (after.word.empty()) return false;
    form.test = IfCommand::Test::kExist;
    form.name = after.word;
  } else {
    // The first word may hold only a part of the comparison, so it is joined to its rest again. "A
    // == B DIR" comes in as "A" and " == B DIR"; the "==" is then found at 2, the left side is
    // "A", the right side "B" and the command "DIR".
    const Text text = TrimLeft(word.rest.empty() ? word.word : word.word + word.rest);
    const size_t equals = text.find("==");
    if (equals == Text::npos || equals == 0) return false;
    const Text left = Trim(text.substr(0, equals));
    // A blank within the left side means that the "==" belongs to later text: "X Y==Z DIR" is no
    // condition.
    if (left.find_first_of(" \t") != Text::npos) return false;
    after = NextWord(text.substr(equals + 2));
    if (after.word.empty()) return false;
    form.test = IfCommand::Test::kSame;
    form.left = left;
    form.right = after.word;
  }
  form.command = TrimLeft(after.rest);
  // A condition without a command is refused here, after the form has already been filled in.
  return !Trim(form.command).empty();
}

}  // namespace

CommandWord NextWord(const Text& rest) {
  const Text trimmed = TrimLeft(rest);
  size_t end = 0;
  while (end < trimmed.size() && !IsBlank(trimmed[end])) ++end;
  // The rest keeps its leading blanks, so word and rest together give the trimmed text again,
  // which ParseCondition needs for "==". Text of blanks alone gives two empty parts.
  return {trimmed.substr(0, end), trimmed.substr(end)};
}

Parsed<IfCommand> ParseIf(const Text& rest) {
  Parsed<IfCommand> parsed;
  CommandWord word = NextWord(rest);
  if (SameWord(word.word, "NOT")) {
    parsed.form.negate = true;
    word = NextWord(word.rest);
  }
  if (!ParseCondition(word, parsed.form)) {
    // ParseCondition may have set some fields before it failed, and `negate` may be set as well; a
    // fresh form leaves nothing half parsed.
    parsed.form = IfCommand();
    parsed.error = messages::kSyntaxError;
  }
  return parsed;
}

bool IfRuns(const IfCommand& command, uint8_t errorLevel, bool exists) {
  bool holds = false;
  switch (command.test) {
    // With level 2, the codes 2, 3 and up to 255 hold. The code is a single byte, so a level above
    // 255 never holds.
    case IfCommand::Test::kErrorLevel: holds = errorLevel >= command.level; break;
    case IfCommand::Test::kExist: holds = exists; break;
    case IfCommand::Test::kSame: holds = command.left == command.right; break;
  }
  // Reverses the result when NOT was given: a test that holds runs the command without NOT, one
  // that fails runs it with NOT.
  return holds != command.negate;
}

Parsed<ForCommand> ParseFor(const Text& rest) {
  Parsed<ForCommand> parsed;
  // The whole line is taken apart before anything is checked; that works on incomplete text
  // because NextWord gives empty words when nothing is left.
  const CommandWord variable = NextWord(rest);
  const CommandWord in = NextWord(variable.rest);
  const Text afterIn = TrimLeft(in.rest);
  const size_t close = afterIn.find(')');
  // Without a ')' the position is npos, and npos + 1 wraps to 0, which would look for DO at the
  // start of the set.
  const CommandWord doWord =
      close == Text::npos ? CommandWord() : NextWord(afterIn.substr(close + 1));
  const Text command = TrimLeft(doWord.rest);
  // The variable is '%' and exactly one more character. IN needs a blank before the '(' since
  // "IN(A" would be one word, while DO may follow the ')' directly.
  if (variable.word.size() != 2 || variable.word[0] != '%' || !SameWord(in.word, "IN") ||
      afterIn.empty() || afterIn[0] != '(' || close == Text::npos || !SameWord(doWord.word, "DO") ||
      command.empty()) {
    parsed.error = messages::kSyntaxError;
    return parsed;
  }
  // Comes after the check of the form, so a malformed line gets the syntax error even when its
  // command is a FOR.
  if (SameWord(CommandNamePart(command), "FOR")) {
    parsed.error = messages::kNestedFor;
    return parsed;
  }
  // For "(A B) DO DIR" the ')' is at 4, so three characters from 1 on give "A B"; "()" gives empty
  // text.
  parsed.form = {variable.word, SplitWords(afterIn.substr(1, close - 1)), command};
  return parsed;
}

Text ForLine(const ForCommand& command, const Text& item) {
  const Text& text = command.command;
  Text line;
  for (size_t i = 0; i < text.size(); ++i) {
    // Case counts here: "%f" stays as it is when the variable is "%F". The inserted item is not
    // searched again, so a "%F" within it stays too.
    if (text.compare(i, command.variable.size(), command.variable) == 0) {
      line += item;
      // The loop's own ++i takes the last step over the variable.
      i += command.variable.size() - 1;
    } else {
      line += text[i];
    }
  }
  return line;
}

Parsed<Text> ParseGoto(const Text& rest) {
  Parsed<Text> parsed;
  // Only the first word counts: "::ENDE rem" gives "ENDE". Whether the batch file holds that label
  // is not looked up here; FindLabel does that.
  Text label = NextWord(rest).word;
  while (!label.empty() && label[0] == ':') label.erase(0, 1);
  if (label.empty()) {
    parsed.error = messages::kLabelNotFound;
  } else {
    parsed.form = label;
  }
  return parsed;
}

Text CallLine(const Text& rest) { return Trim(rest); }

// Works on its own copy, so the caller must store the result for the shift to last. {"A", "B",
// "C"} gives {"B", "C"}; an empty list stays empty.
std::vector<Text> Shifted(std::vector<Text> params) {
  if (!params.empty()) params.erase(params.begin());
  return params;
}

}  // namespace shell
