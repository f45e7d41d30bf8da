#include "frame/json_string.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/text_encoding.h"

namespace roofcalc {
namespace {

struct Escaped {
  std::string name;
  std::string text;      // the bytes a field may hold
  std::string readBack;  // what a strict JSON reader makes of the string written for them
};

const std::string kFffd = "\xEF\xBF\xBD";
// Eight Cyrillic bytes and eight ASCII ones: long enough for the copy of eight bytes at a time,
// so a byte to escape or replace is met inside a run as well as at its end.
const std::string kCyrillic = "шшшш", kAscii = "abcdefgh";

std::vector<Escaped> cases() {
  std::vector<Escaped> all = {
      {"quote and backslash in a plain run", kAscii + "\"\\" + kAscii, kAscii + "\"\\" + kAscii},
      {"three and four byte characters", "€𝄞" + kCyrillic, "€𝄞" + kCyrillic},
      {"bytes FF FE", "\xff\xfe", kFffd + kFffd},
      {"a lone D0 at the end", kCyrillic + "\xd0", kCyrillic + kFffd},
      {"a lone D0 before a quote", "\xd0\"", kFffd + "\""},
      {"a lone D0 inside Cyrillic", kCyrillic + "\xd0" + kCyrillic, kCyrillic + kFffd + kCyrillic},
      {"an overlong NUL inside Cyrillic", "шш\xc0\x80" + kCyrillic,
       "шш" + kFffd + kFffd + kCyrillic},
      {"a surrogate", kAscii + "\xed\xa0\x80", kAscii + kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xf4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"a three byte character cut short", kCyrillic + "\xe2\x82", kCyrillic + kFffd + kFffd},
  };
  for (int c = 0; c < 0x20; ++c) {
    const std::string control(1, static_cast<char>(c)), code = " " + std::to_string(c);
    all.push_back({"control character" + code + " in a plain run", kAscii + control + kAscii,
                   kAscii + control + kAscii});
    all.push_back({"control character" + code + " in Cyrillic", kCyrillic + control + kCyrillic,
                   kCyrillic + control + kCyrillic});
  }
  return all;
}

// Whatever the bytes, the string is UTF-8 and strict JSON, and reads back as the text with
// each byte that is not UTF-8 replaced.
TEST(JsonString, AnyBytesGiveStrictJsonInUtf8) {
  for (const Escaped& c : cases()) {
    std::string out;
    appendJsonString(out, c.text);
    EXPECT_TRUE(isValidUtf8(out)) << c.name;
    nlohmann::json read;
    ASSERT_NO_THROW(read = nlohmann::json::parse(out)) << c.name << ": " << out;
    EXPECT_EQ(read.get<std::string>(), c.readBack) << c.name;
  }
}

}  // namespace
}  // namespace roofcalc
