#include "frame/json_string.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace roofcalc {

namespace {

// The length of the UTF-8 sequence at p, 0 when it is not one: no overlong forms, no
// surrogates, nothing past U+10FFFF.
size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = *p;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  }
  if (length == 0 || static_cast<size_t>(end - p) < length || p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return length;
}

// What a byte starts in a JSON string: 1 a character that stands for itself (ASCII but the
// control characters, the quote and the backslash), 2 a two-byte UTF-8 sequence (the Cyrillic
// of the reports), 0 anything else (an escape, a longer sequence, or no UTF-8).
constexpr auto kByteStarts = [] {
  std::array<unsigned char, 256> starts{};
  for (int c = 0x20; c < 0x80; ++c) starts[c] = c != '"' && c != '\\';
  for (int c = 0xC2; c <= 0xDF; ++c) starts[c] = 2;
  return starts;
}();

// Eight bytes that stand for themselves in a JSON string, in one of the two shapes that make up
// most of a report: plain ASCII (no control character, quote or backslash), or four two-byte
// UTF-8 sequences (the Cyrillic) starting at p. Anything else is left to the byte-wise loop.
// Each test works on the eight bytes at once (memory order: the first byte is the lowest).
bool eightPlainBytes(const unsigned char* p) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHigh = kOnes * 0x80;
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if ((w & kHigh) == 0) {
    // A byte below n sets its high bit in (w - n) & ~w; a false alarm only sends the bytes
    // to the byte-wise loop.
    const auto hasByteBelow = [](uint64_t x, unsigned char n) {
      return ((x - kOnes * n) & ~x & kHigh) != 0;
    };
    return !hasByteBelow(w, 0x20) && !hasByteBelow(w ^ (kOnes * '"'), 1) &&
           !hasByteBelow(w ^ (kOnes * '\\'), 1);
  }
  // Even bytes 110xxxxx (not C0 or C1: one of the bits 1-4 set), odd bytes 10xxxxxx.
  constexpr uint64_t kShape = 0xC0E0C0E0C0E0C0E0, kPairs = 0x80C080C080C080C0;
  constexpr uint64_t kLeadBits = 0x001E001E001E001E, kCarry = 0x007F007F007F007F,
                     kLeadHigh = 0x0080008000800080;
  return (w & kShape) == kPairs && (((w & kLeadBits) + kCarry) & kLeadHigh) == kLeadHigh;
}

}  // namespace

// Written here rather than by the JSON library, whose general writer took two thirds of a
// batch's time; the tests read what it writes back with that library's strict parser.
void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  for (;;) {
    const auto* run = p;  // copied as it is, in one piece
    while (p < end) {
      if (end - p >= 8 && eightPlainBytes(p)) {
        p += 8;
        continue;
      }
      const unsigned char starts = kByteStarts[*p];
      if (starts == 1) {
        ++p;
      } else if (starts == 2 && p + 1 < end && (p[1] & 0xC0) == 0x80) {
        p += 2;
      } else if (const size_t length = *p >= 0x80 ? utf8SequenceLength(p, end) : 0) {
        p += length;
      } else {
        break;
      }
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    if (p == end) break;
    const unsigned char c = *p++;
    if (c >= 0x80) {
      out += "\xEF\xBF\xBD";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\b') {
      out += "\\b";
    } else if (c == '\f') {
      out += "\\f";
    } else {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += '"';
}

}  // namespace roofcalc
