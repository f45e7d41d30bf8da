#include "frame/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace roofcalc {
namespace {

TEST(TextEncoding, Cp1251RoundTripsRussianText) {
  const std::string utf8 = "Москва ёЁ №°";
  const std::string cp = utf8ToCp1251(utf8);
  EXPECT_EQ(cp, "\xCC\xEE\xF1\xEA\xE2\xE0 \xB8\xA8 \xB9\xB0");
  EXPECT_EQ(cp1251ToUtf8(cp), utf8);
}

// Code page 1251 keeps the Russian alphabet in order: А..я at 0xC0..0xFF, Ё at 0xA8 and ё at
// 0xB8. The letters are written out here rather than taken from any table, so two letters
// swapped in the program's table ("щебне" read as "шебне") show up as the letter they hit.
TEST(TextEncoding, Cp1251HoldsEveryRussianLetterBothWays) {
  const std::string alphabet = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
  ASSERT_EQ(alphabet.size(), 64u * 2);  // two UTF-8 bytes a letter
  std::vector<std::pair<std::string, char>> letters;
  for (size_t i = 0; i < 64; ++i)
    letters.emplace_back(alphabet.substr(2 * i, 2), static_cast<char>(0xC0 + i));
  letters.emplace_back("Ё", '\xA8');
  letters.emplace_back("ё", '\xB8');
  std::string allUtf8, allCp;
  for (const auto& [utf8, byte] : letters) {
    EXPECT_EQ(utf8ToCp1251(utf8), std::string(1, byte)) << utf8;
    EXPECT_EQ(cp1251ToUtf8(std::string(1, byte)), utf8)
        << std::hex << (static_cast<int>(byte) & 0xFF);
    allUtf8 += utf8;
    allCp += byte;
  }
  EXPECT_EQ(utf8ToCp1251(allUtf8), allCp);
  EXPECT_EQ(cp1251ToUtf8(allCp), allUtf8);
  EXPECT_EQ(decodeDataText(allCp), allUtf8);
}

TEST(TextEncoding, DataTextIsUtf8WhenValidElseCp1251) {
  EXPECT_EQ(decodeDataText("Омск"), "Омск");
  EXPECT_EQ(decodeDataText("\xCE\xEC\xF1\xEA"), "Омск");
  EXPECT_FALSE(isValidUtf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_EQ(utf8ToCp1251("漢"), "?");
}

}  // namespace
}  // namespace roofcalc
