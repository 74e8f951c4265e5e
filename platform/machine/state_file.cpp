// The machine state file's text: its forms, its fields and their ranges.

#include "platform/machine/state_file.h"

#include <charconv>
#include <iterator>
#include <map>
#include <sstream>

namespace platform::internal {

namespace {

const char kHeader[] = "taktwerk-machine 2";
// The first form kept only the PC clock's offset from the host's UTC clock.
const char kOffsetHeader[] = "taktwerk-machine 1";
const char kFirstLine[] = "first line";
const char kOffDial[] = "outside 1980-01-01 to 2107-12-31";
const char kCapacity[] = "capacity";

// A clock field of the current form: where it goes and the range beyond which it cannot have come
// from a PC of ours. An `optional` field may be absent and then takes a new machine's value (0:
// none of it); every field added later must be one, for the files written before it lack it.
struct ClockField {
  const char* key;
  int64_t MachineClocks::*value;
  int64_t min, max;
  bool optional;
  const char* fallback;  // for people: what a bad value gives way to
};
const char kPcClockFallback[] = "the PC clock starts again at the host's local time";
// The anchor is written at the instant of writing, the PC clock on its dial; an earlier anchor is
// the first form's offset (the PC clock at UTC 0), which earlier versions carried over as it was.
const ClockField kClockFields[] = {
    {"pc-clock-ms", &MachineClocks::pcAtAnchorMs, -kMaxClockMs, kMaxClockMs, false,
     kPcClockFallback},
    {"at-host-utc-ms", &MachineClocks::anchorUtcMs, 0, kMaxHostUtcMs, false, kPcClockFallback},
    {"travel-ms", &MachineClocks::travelMs, 0, kMaxClockMs, true,
     "the true time is the host's local time again"},
    {"drift-ms-per-day", &MachineClocks::driftMsPerDay, -kMaxDriftMsPerDay, kMaxDriftMsPerDay, true,
     "the drift is 0 again"},
    {"loss-ms", &MachineClocks::lossMs, -kMaxLossMs, kMaxLossMs, true,
     "the start-up loss is 0 again"},
    {"drift-swing-ms-per-day", &MachineClocks::swingMsPerDay, -kMaxDriftMsPerDay, kMaxDriftMsPerDay,
     true, "the drift's yearly swing is 0 again"},
    {"loss-spread-ms", &MachineClocks::lossSpreadMs, 0, kMaxLossMs, true,
     "the start-up loss's spread is 0 again"},
    {"loss-seed", &MachineClocks::lossSeed, 0, kMaxLossSeed, true,
     "the start-up loss's generator has seed 0 again"},
    {"loss-draws", &MachineClocks::lossDraws, 0, INT64_MAX, true,
     "the start-up loss's generator starts again from its first value"},
    {"virtual-utc-ms", &MachineClocks::virtualUtcMs, 0, kMaxHostUtcMs, true,
     "the true time follows the host's clock again"},
};
const ClockField& kPcClockField = kClockFields[0];
const ClockField& kAnchorField = kClockFields[1];
const ClockField kOffsetField = {
    "clock-offset-ms", &MachineClocks::pcAtAnchorMs, -kMaxClockMs, kMaxClockMs, false,
    kPcClockFallback};

const ClockField& FieldOf(int64_t MachineClocks::*value) {
  for (const ClockField& field : kClockFields) {
    if (field.value == value) return field;
  }
  return kPcClockField;
}

// The rules that bind fields together, each naming the field that gives way: the clock runs
// forwards at the low of its swing, a start loses at most a day at either end of its spread, and
// a virtual instant is one of the clocks' range.
const ClockField* FieldAgainstOthers(const MachineClocks& clocks, const char*& why) {
  const auto magnitude = [](int64_t value) { return value < 0 ? -value : value; };
  why = "out of range";
  if (magnitude(clocks.driftMsPerDay) + magnitude(clocks.swingMsPerDay) > kMaxDriftMsPerDay) {
    why = "with the drift, a day a day or more";
    return &FieldOf(&MachineClocks::swingMsPerDay);
  }
  if (magnitude(clocks.lossMs) + clocks.lossSpreadMs > kMaxLossMs) {
    why = "with the loss, more than a day";
    return &FieldOf(&MachineClocks::lossSpreadMs);
  }
  if (clocks.virtualUtcMs != 0 && clocks.virtualUtcMs < kFirstPcClockMs)
    return &FieldOf(&MachineClocks::virtualUtcMs);
  return nullptr;
}

using Words = std::vector<std::string>;

// The lines of a state file by key: the words after the key, once per line that has it.
class Lines {
 public:
  Lines(const std::string& text, std::vector<StateProblem>& problems) : problems_(problems) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) line.clear();
    firstLineOurs_ = line == kHeader || line == kOffsetHeader;
    offsetForm_ = line == kOffsetHeader;
    if (!firstLineOurs_) {
      problems_.push_back({kFirstLine, std::string("not \"") + kHeader + "\""});
      Add(line);  // a lost first line loses no field
    }
    while (std::getline(in, line)) Add(line);
  }

  bool offsetForm() const { return offsetForm_; }
  bool firstLineOurs() const { return firstLineOurs_; }
  bool AnyKnownKey() const {
    for (const ClockField& field : kClockFields) {
      if (byKey_.count(field.key) != 0) return true;
    }
    return byKey_.count(kOffsetField.key) != 0 || byKey_.count(kCapacity) != 0;
  }
  const std::vector<Words>& Of(const std::string& key) const {
    static const std::vector<Words> none;
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? none : found->second;
  }

  // The one number of `field`; false (a problem noted, unless the optional field is absent) when
  // the file holds none that can be used.
  bool Number(const ClockField& field, int64_t& value) const {
    const std::vector<Words>& lines = Of(field.key);
    if (lines.empty()) return Bad(field.key, "missing", !field.optional);
    if (lines.size() > 1) return Bad(field.key, "given twice", true);
    if (lines[0].size() != 1) return Bad(field.key, "not one number", true);
    const std::string& digits = lines[0][0];
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) {
      return Bad(field.key, "not a number", true);
    }
    if (number < field.min || number > field.max) {
      return Bad(field.key, field.value == &MachineClocks::pcAtAnchorMs ? kOffDial : "out of range",
                 true);
    }
    value = number;
    return true;
  }

  bool Bad(const std::string& key, const char* why, bool tell) const {
    if (tell) problems_.push_back({key, why});
    return false;
  }

 private:
  void Add(const std::string& line) {
    std::istringstream fields(line);
    std::string key;
    if (!(fields >> key)) return;
    Words words{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    byKey_[key].push_back(std::move(words));
  }

  std::map<std::string, std::vector<Words>> byKey_;
  bool firstLineOurs_ = false;
  bool offsetForm_ = false;
  std::vector<StateProblem>& problems_;
};

// The PC clock and the host instant it was read at belong together: both are kept or neither.
void ReadPcClock(const Lines& lines, const MachineState& fresh, MachineClocks& clocks) {
  MachineClocks read = clocks;
  bool sound = true;
  if (lines.offsetForm()) {
    sound = lines.Number(kOffsetField, read.pcAtAnchorMs);
    read.anchorUtcMs = 0;
  } else {
    sound = lines.Number(kPcClockField, read.pcAtAnchorMs);
    sound = lines.Number(kAnchorField, read.anchorUtcMs) && sound;  // each is named when bad
  }
  // The instant of reading: the host's, or the virtual one the clocks stand at.
  const int64_t now = clocks.virtualUtcMs != 0 ? clocks.virtualUtcMs : fresh.clocks.anchorUtcMs;
  if (sound && read.anchorUtcMs < kFirstPcClockMs) {
    // An anchor no host of ours can have had: the first form's offset, carried to the instant
    // of reading (a form that knew no yearly swing: its phase needs no zone).
    read.pcAtAnchorMs = PcClockRunFrom(read, read.anchorUtcMs + read.travelMs, now);
    read.anchorUtcMs = now;
  }
  if (sound && (read.pcAtAnchorMs < kFirstPcClockMs || read.pcAtAnchorMs >= kPcClockEndMs)) {
    sound = lines.Bad(lines.offsetForm() ? kOffsetField.key : kPcClockField.key, kOffDial, true);
  }
  // Falling back, the PC clock shows the host's local time of now at the instant of reading.
  clocks.pcAtAnchorMs = sound ? read.pcAtAnchorMs : fresh.clocks.pcAtAnchorMs;
  clocks.anchorUtcMs = sound ? read.anchorUtcMs : now;
}

// "capacity X BYTES", at most once per drive.
void ReadCapacities(const Lines& lines, MachineState& state) {
  int seen[26] = {};
  for (const Words& words : lines.Of(kCapacity)) {
    const bool drive =
        words.size() == 2 && words[0].size() == 1 && words[0][0] >= 'A' && words[0][0] <= 'Z';
    const std::string& digits = words.size() == 2 ? words[1] : std::string();
    unsigned long long bytes = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bytes);
    if (!drive || digits.size() > 18 || error != std::errc() ||
        end != digits.data() + digits.size()) {
      lines.Bad(kCapacity, "not a drive letter and a number of bytes", true);
      continue;
    }
    const int index = words[0][0] - 'A';
    if (++seen[index] == 2) lines.Bad(std::string(kCapacity) + " " + words[0], "given twice", true);
    state.capacityBytes[index] = seen[index] == 1 ? bytes : 0;
  }
}

bool Names(const std::vector<StateProblem>& problems, const std::string& key) {
  for (const StateProblem& problem : problems) {
    if (problem.key == key || (key == kCapacity && problem.key.rfind(kCapacity, 0) == 0))
      return true;
  }
  return false;
}

}  // namespace

ParsedState ParseStateText(const std::string& text, const MachineState& fresh) {
  ParsedState parsed;
  parsed.state = fresh;
  const Lines lines(text, parsed.problems);
  MachineClocks& clocks = parsed.state.clocks;
  if (!lines.offsetForm()) {
    for (const ClockField& field : kClockFields) {
      if (&field == &kPcClockField || &field == &kAnchorField) continue;
      if (!lines.Number(field, clocks.*(field.value)))
        clocks.*(field.value) = fresh.clocks.*(field.value);
    }
    const char* why = nullptr;
    while (const ClockField* field = FieldAgainstOthers(clocks, why)) {
      lines.Bad(field->key, why, true);
      clocks.*(field->value) = fresh.clocks.*(field->value);
    }
  }
  ReadPcClock(lines, fresh, clocks);  // after the drift, which carries an offset to now
  ReadCapacities(lines, parsed.state);
  if (!lines.firstLineOurs() && !lines.AnyKnownKey())
    parsed.problems = {{kWholeStateFile, "not a machine state file"}};
  return parsed;
}

std::string StateText(const MachineState& state) {
  std::ostringstream out;
  out << kHeader << "\n";
  for (const ClockField& field : kClockFields) {
    out << field.key << " " << static_cast<long long>(state.clocks.*(field.value)) << "\n";
  }
  for (int i = 0; i < 26; ++i) {
    if (state.capacityBytes[i] != 0) {
      out << kCapacity << " " << static_cast<char>('A' + i) << " "
          << static_cast<unsigned long long>(state.capacityBytes[i]) << "\n";
    }
  }
  return out.str();
}

const char* FieldOutOfRange(const MachineState& state) {
  for (const ClockField& field : kClockFields) {
    const int64_t value = state.clocks.*(field.value);
    if (value < field.min || value > field.max) return field.key;
  }
  const MachineClocks& clocks = state.clocks;
  const char* why = nullptr;
  if (const ClockField* field = FieldAgainstOthers(clocks, why)) return field->key;
  if (clocks.pcAtAnchorMs < kFirstPcClockMs || clocks.pcAtAnchorMs >= kPcClockEndMs)
    return kPcClockField.key;
  if (clocks.anchorUtcMs < kFirstPcClockMs) return kAnchorField.key;
  for (uint64_t bytes : state.capacityBytes) {
    if (bytes > 999999999999999999ULL) return kCapacity;
  }
  return nullptr;
}

std::string DamageText(const std::vector<StateProblem>& problems) {
  std::string text;
  for (const StateProblem& problem : problems)
    text += (text.empty() ? "(" : "; ") + problem.key + ": " + problem.why;
  text += ")";
  if (Names(problems, kWholeStateFile))
    return text + "; the machine's clocks start again as a new machine's";
  const auto tell = [&](const ClockField& field) {  // each fallback once
    const std::string fallback = std::string("; ") + field.fallback;
    if (Names(problems, field.key) && text.find(fallback) == std::string::npos) text += fallback;
  };
  tell(kOffsetField);
  for (const ClockField& field : kClockFields) tell(field);
  if (Names(problems, kCapacity)) text += "; a drive's capacity limit is dropped";
  return text;
}

}  // namespace platform::internal
