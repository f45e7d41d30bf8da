/*
 * Checks the wind-region reader. Its bytes are one stream of whitespace-separated tokens taken
 * three at a time, a name and two numbers, with only the second number kept in values. A comma
 * value reads under either decimal separator, a point value only under the point. The second
 * record is selected when a file gives at least two sound records, and -1 otherwise. A value that
 * does not convert stops reading with an error message; an incomplete last record, or any past
 * 1000, is listed as skipped.
 */
#include "data/wind_table.h"

#include <gtest/gtest.h>

#include <string>

namespace roofcalc {
namespace {

// Parses with the comma as the separator. Without out any message fails the test; with out the
// messages are handed back instead.
WindRegionTable parse(const std::string& bytes, Messages* out = nullptr) {
  Messages messages;
  WindRegionTable t = parseWindTable(bytes, ",", messages);
  if (out)
    *out = messages;
  else
    EXPECT_TRUE(messages.empty()) << messages.front().text;
  return t;
}

TEST(WindTable, StandardLayoutSelectsTheSecondRegion) {
  const WindRegionTable t = parse("Ia  0,17 0,017\r\nI  0,23 0,023\r\nIII  0,38 0,038\r\n");
  EXPECT_EQ(t.names, (std::vector<std::string>{"Ia", "I", "III"}));
  EXPECT_EQ(t.values, (std::vector<float>{0.017f, 0.023f, 0.038f}));
  EXPECT_EQ(t.selected, 1);
}

// Line breaks, tabs and blank lines act only as separators, so each layout yields the same two
// records.
TEST(WindTable, AnyLineLayoutReadsTheSame) {
  const WindRegionTable standard = parse("A  1 0,5\nB  2 0,25\n");
  for (const char* layout : {"A\n1\n0,5\nB\n2\n0,25", "A 1 0,5 B 2 0,25", "A  1 0,5\nB  2 0,25",
                             "A 1 0,5\nB 2 0,25\n\n\n  \n", "\n\t A 1\n0,5 B\r\n2 0,25  \t"}) {
    const WindRegionTable t = parse(layout);
    EXPECT_EQ(t.names, standard.names) << layout;
    EXPECT_EQ(t.values, standard.values) << layout;
    EXPECT_EQ(t.selected, 1) << layout;
  }
}

TEST(WindTable, OneRecordIsReadButNothingSelected) {
  const WindRegionTable t = parse("Only  0,1 0,01\n");
  EXPECT_EQ(t.names.size(), 1u);
  EXPECT_EQ(t.selected, -1);
}

TEST(WindTable, EmptyOrBlankFileGivesNoRegions) {
  for (const char* bytes : {"", " \r\n\t\n", "\xEF\xBB\xBF"}) {
    const WindRegionTable t = parse(bytes);
    EXPECT_TRUE(t.names.empty());
    EXPECT_EQ(t.selected, -1);
  }
}

// Under the comma separator B's value '0.25' does not convert, so reading stops there. B's name is
// kept, C is never read, values is one shorter than names, and nothing is selected.
TEST(WindTable, BadValueStopsWithItsNameKeptAndNothingSelected) {
  Messages messages;
  const WindRegionTable t = parse("A 1 0,5\nB 2 0.25\nC 3 0,1\n", &messages);
  EXPECT_EQ(t.names, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(t.values.size(), 1u);
  EXPECT_FALSE(t.hasValue(1));
  EXPECT_EQ(t.selected, -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Error);
  EXPECT_EQ(messages[0].text, "'0.25' is not a valid floating point value.");
}

// A final record of one or two tokens is dropped, with or without a closing line break.
TEST(WindTable, IncompleteLastRecordIsDropped) {
  for (const char* bytes : {"A 1 0,5\nB 2 0,25\nC", "A 1 0,5\nB 2 0,25\nC 3\n"}) {
    const WindRegionTable t = parse(bytes);
    EXPECT_EQ(t.names.size(), 2u) << bytes;
    EXPECT_EQ(t.values.size(), 2u) << bytes;
  }
}

// Of 1005 records the first 1000 are kept, R999 last, and the second is still selected.
TEST(WindTable, StopsAtCapacityKeepingWhatWasRead) {
  std::string bytes;
  for (int i = 0; i < 1005; ++i)
    bytes += "R" + std::to_string(i) + "  1 0,0" + std::to_string(i % 10) + "\n";
  const WindRegionTable t = parse(bytes);
  EXPECT_EQ(t.names.size(), 1000u);
  EXPECT_EQ(t.values.size(), 1000u);
  EXPECT_EQ(t.names.back(), "R999");
  EXPECT_EQ(t.selected, 1);
}

// The reading itself is unchanged by what it reports (the tests above); this is what the user
// is told was passed over, and where.
TEST(WindTable, ListsWhatItSkippedAndWhere) {
  std::string beyond;
  for (int i = 0; i < 1003; ++i) beyond += "R" + std::to_string(i) + "  1 0,01\n";
  struct Case {
    std::string bytes;
    SkippedRecords skipped;
  };
  // incomplete(record, line, lastLine, found) gives the dropped record's number, the lines of its
  // first and last tokens, and how many of its 3 tokens were present.
  const auto incomplete = [](size_t record, size_t line, size_t lastLine, size_t found) {
    return SkippedRecord{kWindFileName, record, line, lastLine, SkipReason::IncompleteLastRecord,
                         found,         3};
  };
  for (const Case& c : {
           Case{"A 1 0,5\nB 2 0,25\n", {}},
           Case{"A 1 0,5\nB 2 0,25\n\n \t\r\n", {}},
           Case{"A 1 0,5\nB 2 0,25\nC", {incomplete(3, 3, 3, 1)}},
           Case{"A 1 0,5\r\nB 2\r\n0,25 C\r\n3\r\n", {incomplete(3, 3, 4, 2)}},
           Case{"A\r1\r0,5\r\rB\r", {incomplete(2, 5, 5, 1)}},
           Case{beyond, {{kWindFileName, 1001, 1001, 0, SkipReason::BeyondCapacity, 0, 1000}}},
           // A value that does not convert stops the reading with its own message.
           Case{"A 1 0,5\nB 2 x\nC 3", {}},
       }) {
    Messages messages;
    const WindRegionTable t = parseWindTable(c.bytes, ",", messages);
    EXPECT_EQ(t.skipped, c.skipped) << c.bytes.substr(0, 40);
  }
}

// Under a point locale (C, en_US) the comma-written file reads as under the Russian settings,
// and a file saved with points reads too.
TEST(WindTable, CommaValuesReadUnderAPointLocale) {
  // The point file also has no final line break, yet must give the same names and the same floats.
  const std::string comma = "Ia  0,17 0,017\nI  0,23 0,023\nIII  0,38 0,038\n";
  const WindRegionTable russian = parse(comma);
  for (const std::string& bytes :
       {comma, std::string("Ia  0.17 0.017\nI  0.23 0.023\nIII 0.38 0.038")}) {
    Messages messages;
    const WindRegionTable t = parseWindTable(bytes, ".", messages);
    EXPECT_TRUE(messages.empty()) << bytes;
    EXPECT_EQ(t.names, russian.names);
    EXPECT_EQ(t.values, russian.values);
    EXPECT_EQ(t.selected, 1);
  }
}

// A 5000-character name token is read whole.
TEST(WindTable, LongTokensAreReadWhole) {
  const std::string longName(5000, 'x');
  const WindRegionTable t = parse(longName + " 1 0,5\nB 1 0,5\n");
  EXPECT_EQ(t.names.front(), longName);
}

// A name given as single-byte code-page bytes and the same name in UTF-8 must both come out as the
// same UTF-8 text.
TEST(WindTable, Cp1251AndUtf8NamesBothDecode) {
  EXPECT_EQ(parse("III_\xF0\xE0\xE9\xEE\xED 1 0,038\nB 1 0,1").names.front(), "III_район");
  EXPECT_EQ(parse("III_район 1 0,038\nB 1 0,1").names.front(), "III_район");
}

}  // namespace
}  // namespace roofcalc
