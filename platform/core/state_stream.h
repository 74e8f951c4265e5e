#pragma once
// The handoff's binary form: little-endian fields written and read by the same Transfer
// functions (one per part of the machine and per front), so both directions share one layout.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace platform::internal {

constexpr uint32_t kMaxText = 64u << 20;  // a key script may be long, but not endless
constexpr uint32_t kMaxItems = 16u << 20;
constexpr uint32_t kMaxKeys = 64;

// Fields are little-endian; U8 and U16 take any integer or enum of the machine state and store
// it in that many bytes.
class Writer {
 public:
  static constexpr bool kReading = false;
  explicit Writer(std::ostream& out) : out_(out) {}
  template <typename T>
  void U8(const T& v) {
    Put(static_cast<uint8_t>(v), 1);
  }
  template <typename T>
  void U16(const T& v) {
    Put(static_cast<uint16_t>(v), 2);
  }
  void U32(const uint32_t& v) { Put(v, 4); }
  void I64(const int64_t& v) { Put(static_cast<uint64_t>(v), 8); }
  void Bool(const bool& v) { Put(v ? 1 : 0, 1); }
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    const auto size = static_cast<std::streamsize>(s.size());
    if (out_.rdbuf()->sputn(s.data(), size) != size) out_.setstate(std::ios::badbit);
  }
  // A list: its size, then each item as `each` describes it.
  template <typename List, typename Each>
  void Items(const List& list, uint32_t /*limit*/, Each each) {
    U32(static_cast<uint32_t>(list.size()));
    for (const auto& item : list) each(item);
  }

 private:
  // Through the stream's buffer: a handoff is thousands of bytes, each through put() a sentry.
  void Put(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) {
      const char byte = static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
      if (out_.rdbuf()->sputc(byte) == std::char_traits<char>::eof())
        out_.setstate(std::ios::badbit);
    }
  }
  std::ostream& out_;
};

// Once a read fails, every further field reads as 0 and every list as empty.
class Reader {
 public:
  static constexpr bool kReading = true;
  explicit Reader(std::istream& in) : in_(in) {}
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }  // a field read well but holds what cannot be
  template <typename T>
  void U8(T& v) {
    v = static_cast<T>(static_cast<uint8_t>(Get(1)));
  }
  template <typename T>
  void U16(T& v) {
    v = static_cast<T>(static_cast<uint16_t>(Get(2)));
  }
  void U32(uint32_t& v) { v = static_cast<uint32_t>(Get(4)); }
  void I64(int64_t& v) { v = static_cast<int64_t>(Get(8)); }
  void Bool(bool& v) {
    const uint64_t byte = Get(1);
    if (byte > 1) ok_ = false;
    v = byte == 1;
  }
  void Text(std::string& s) {
    uint32_t size = 0;
    U32(size);
    s.clear();
    if (size > kMaxText) ok_ = false;
    // Read in pieces so that a bogus length in a short stream costs no huge allocation.
    char chunk[4096];
    uint32_t left = ok_ ? size : 0;
    while (left > 0 && ok_) {
      const uint32_t piece = left < sizeof chunk ? left : static_cast<uint32_t>(sizeof chunk);
      if (in_.rdbuf()->sgetn(chunk, piece) != static_cast<std::streamsize>(piece)) ok_ = false;
      s.append(chunk, piece);
      left -= piece;
    }
    if (!ok_) s.clear();
  }
  // A list of at most `limit` items, grown one read item at a time (a bogus count in a short
  // stream ends at the stream's end, not in a huge allocation).
  template <typename List, typename Each>
  void Items(List& list, uint32_t limit, Each each) {
    uint32_t count = 0;
    U32(count);
    if (count > limit) ok_ = false;
    list.clear();
    for (uint32_t i = 0; i < count && ok_; ++i) {
      list.emplace_back();
      each(list.back());
    }
  }

 private:
  uint64_t Get(int count) {
    uint64_t v = 0;
    for (int i = 0; i < count && ok_; ++i) {
      const int c = in_.rdbuf()->sbumpc();  // as the writer, past the sentry
      if (c == std::char_traits<char>::eof()) ok_ = false;
      v |= static_cast<uint64_t>(static_cast<uint8_t>(c)) << (8 * i);
    }
    return ok_ ? v : 0;
  }
  std::istream& in_;
  bool ok_ = true;
};

}  // namespace platform::internal
