/*
 * Checks how the materials file is split into lines and read as pairs of a name line and a value
 * line. Each complete pair becomes a list item "name (density)", with its three value tokens kept
 * as text. Incomplete pairs are dropped one at a time and listed with their record and line
 * numbers, and reading stops after 998 materials. atListIndex is offset by two: indices 0 and 1
 * give no material and index 2 gives the first.
 */
#include "data/material_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace roofcalc {
namespace {

using Lines = std::vector<std::string>;

// CR LF, LF and a lone CR each end a line, and a final terminator adds no empty line. Empty lines
// between terminators are kept: in "a\n\r\nb\r\r" the "\r\n" right after "\n" ends an empty second
// line, and the second lone "\r" ends an empty fourth.
TEST(MaterialLines, AnyLineBreakAndNoEmptyLineAfterTheLast) {
  struct Case {
    const char* text;
    Lines lines;
  };
  for (const Case& c : {
           Case{"a b\r\n1 2 3\r\n", {"a b", "1 2 3"}},
           Case{"a b\n1 2 3\n", {"a b", "1 2 3"}},
           Case{"a b\r1 2 3\r", {"a b", "1 2 3"}},
           Case{"a b\r\n1 2 3", {"a b", "1 2 3"}},
           Case{"a\n\r\nb\r\r", {"a", "", "b", ""}},
           Case{"", {}},
           Case{"\r\n", {""}},
       }) {
    EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
  }
}

// lines holds every raw line, tabs and extra tokens included. An item joins the name line with the
// third whitespace-separated token of the data line, so a run of tab and spaces is one separator
// and a fourth token "x" is ignored.
TEST(MaterialCatalogue, FourLinesGiveTwoMaterialsAsText) {
  const MaterialCatalogue c = parseMaterialCatalogue(
      "Кирпич на растворе\r\n0,70 0,81 1800\r\nДуб\r\n\t0,18  0,23 700 x\r\n");
  EXPECT_EQ(c.lines, (Lines{"Кирпич на растворе", "0,70 0,81 1800", "Дуб", "\t0,18  0,23 700 x"}));
  EXPECT_EQ(c.items, (Lines{"Кирпич на растворе (1800)", "Дуб (700)"}));
  // With the offset of two, indices 2 and 3 are the two materials and 4 is already past them.
  EXPECT_EQ(c.atListIndex(0), nullptr);
  EXPECT_EQ(c.atListIndex(1), nullptr);
  EXPECT_EQ(c.atListIndex(4), nullptr);
  ASSERT_NE(c.atListIndex(2), nullptr);
  EXPECT_EQ(c.atListIndex(2)->conductivityA, "0,70");  // not converted: the zero stays
  EXPECT_EQ(c.atListIndex(2)->conductivityB, "0,81");
  EXPECT_EQ(c.atListIndex(3)->conductivityB, "0,23");
  EXPECT_EQ(c.atListIndex(3)->density, "700");
}

// A pair is dropped when its name has no following line or its data line holds fewer than three
// tokens. Pairing stays in step, so later pairs still line up, and materials and items keep the
// same length.
TEST(MaterialCatalogue, IncompletePairsAreSkipped) {
  struct Case {
    const char* text;
    Lines items;
  };
  for (const Case& c : {
           Case{"A\n1 2 3\nB", {"A (3)"}},  // odd final name line
           Case{"A\n1 2 3\nB\n", {"A (3)"}},
           Case{"A\n1 2\nB\n4 5 6\n", {"B (6)"}},  // short data line, first material
           Case{"A\n1 2 3\nB\n\nC\n7 8 9\n", {"A (3)", "C (9)"}},  // empty data line
           Case{"A\n1 2 3\n\n\n", {"A (3)"}},                      // trailing blank lines
       }) {
    const MaterialCatalogue cat = parseMaterialCatalogue(c.text);
    EXPECT_EQ(cat.items, c.items) << c.text;
    EXPECT_EQ(cat.materials.size(), cat.items.size()) << c.text;
  }
  // The skipped pair takes nothing from its neighbour.
  const MaterialCatalogue cat = parseMaterialCatalogue("A\n1 2 3\nB\n4\nC\n7 8 9\n");
  // C is the second kept material, at list index 3. Its first token is 7, not the stray 4 of the
  // dropped B.
  EXPECT_EQ(cat.atListIndex(3)->conductivityA, "7");
}

TEST(MaterialCatalogue, ListsWhatItSkippedAndWhere) {
  const auto pair = [](size_t record, size_t found) {
    return SkippedRecord{kMaterialsFileName,
                         record,
                         2 * record - 1,
                         2 * record,
                         SkipReason::ShortDataLine,
                         found,
                         3};
  };
  const auto lastName = [](size_t record) {
    return SkippedRecord{
        kMaterialsFileName, record, 2 * record - 1, 0, SkipReason::NameWithoutDataLine, 0, 0};
  };
  struct Case {
    const char* text;
    SkippedRecords skipped;
  };
  for (const Case& c : {
           Case{"A\n1 2 3\nB\n4 5 6\n", {}},
           Case{"A\n1 2 3\n\n\n \r\n\t", {}},  // blank lines lose nothing
           Case{"A\n1 2 3\nB", {lastName(2)}},
           Case{"A\n1 2\nB\n4 5 6\n", {pair(1, 2)}},
           Case{"A\n1 2 3\nB\n\nC\n7 8 9\n", {pair(2, 0)}},
           Case{"A\n1 2 3\n\n4\r\nC\r\n7 8 9\r\nD\r\n", {pair(2, 1), lastName(4)}},
       }) {
    EXPECT_EQ(parseMaterialCatalogue(c.text).skipped, c.skipped) << c.text;
  }
}

TEST(MaterialCatalogue, StopsAtCapacityKeepingWhatWasRead) {
  std::string text;
  for (int i = 0; i < 1000; ++i)
    text += "M" + std::to_string(i) + "\r\n0,1 0,2 " + std::to_string(i) + "\r\n";
  const MaterialCatalogue c = parseMaterialCatalogue(text);
  EXPECT_EQ(c.items.size(), 998u);
  EXPECT_EQ(c.items.back(), "M997 (997)");
  EXPECT_EQ(c.lines.size(), 2000u);
  // Index 999 is the last kept material, M997, once the offset of two is applied.
  EXPECT_NE(c.atListIndex(999), nullptr);
  EXPECT_EQ(c.atListIndex(1000), nullptr);
  EXPECT_EQ(
      c.skipped,
      (SkippedRecords{{kMaterialsFileName, 999, 1997, 0, SkipReason::BeyondCapacity, 0, 998}}));
  // Exactly full: nothing lost, even with blank lines after the last material.
  std::string full;
  // 998 pairs fill the catalogue exactly, and the two trailing blank lines must not be taken for a
  // 999th record.
  for (int i = 0; i < 998; ++i) full += "M\n0,1 0,2 3\n";
  EXPECT_EQ(parseMaterialCatalogue(full + "\n\n").skipped, SkippedRecords{});
}

// A 500-digit density token is kept whole. The name line must decode to the same text from
// single-byte code-page bytes and from UTF-8 with a byte order mark.
TEST(MaterialCatalogue, LongTokensAndCp1251) {
  const std::string density(500, '9');
  EXPECT_EQ(parseMaterialCatalogue("A\n1 2 " + density).items.front(), "A (" + density + ")");
  // "Дуб" in code page 1251; a UTF-8 file with a byte order mark.
  EXPECT_EQ(parseMaterialCatalogue("\xC4\xF3\xE1\r\n0,18 0,23 700\r\n").items.front(), "Дуб (700)");
  EXPECT_EQ(parseMaterialCatalogue("\xEF\xBB\xBFДуб\n0,18 0,23 700\n").items.front(), "Дуб (700)");
}

}  // namespace
}  // namespace roofcalc
