/*
 * These tests feed parseClimateTable raw bytes with a decimal separator and a Messages sink, and
 * check the table it returns. Each record is a name, an integer zone of 0 or 1, and three
 * single-precision values, split by any whitespace. The tests cover layout, text encoding, the
 * 1000-record cap, the list of skipped records, and how a bad record stops the reading. A table
 * keeps parallel names and entries, a selected index, a complete flag and the skipped records.
 */
#include "data/climate_table.h"

#include <gtest/gtest.h>

#include <string>

namespace roofcalc {
namespace {

// When out is null the parse must give no message; the text after << is evaluated only on failure,
// so front() is never called on an empty list.
ClimateTable parse(const std::string& bytes, Messages* out = nullptr) {
  Messages messages;
  ClimateTable t = parseClimateTable(bytes, ",", messages);
  if (out)
    *out = messages;
  else
    EXPECT_TRUE(messages.empty()) << messages.front().text;
  return t;
}

TEST(ClimateTable, StandardLayoutKeepsSingleValuesAndSelectsTheFirstCity) {
  // Field order per record: name, zone, coldestFiveDay, heatingDays, heatingMean; -25,3 reads as
  // -25.3f under ",".
  const ClimateTable t = parse("Город  0 -25,3 205 -2,2\r\nСевер  1 -40 300,5 -10\r\n");
  EXPECT_EQ(t.names, (std::vector<std::string>{"Город", "Север"}));
  ASSERT_EQ(t.entries.size(), 2u);
  EXPECT_EQ(t.entries[0].zone, 0);
  EXPECT_EQ(t.entries[0].coldestFiveDay, -25.3f);
  EXPECT_EQ(t.entries[0].heatingDays, 205.0f);
  // Widened from single precision, not the decimal -2.2.
  EXPECT_EQ(static_cast<double>(t.entries[0].heatingMean), -2.2000000476837158);
  EXPECT_EQ(t.entries[1].zone, 1);
  EXPECT_EQ(t.entries[1].heatingDays, 300.5f);
  // A complete table with cities selects the first one.
  EXPECT_EQ(t.selected, 0);
  EXPECT_TRUE(t.complete);
}

TEST(ClimateTable, AnyLineLayoutReadsTheSame) {
  // Line breaks carry no meaning: tabs, a lone CR, blank lines and a leading UTF-8 byte-order mark
  // all read the same as the standard layout.
  const ClimateTable standard = parse("A  0 -1 100 2,5\nB  1 -3 200 -4\n");
  for (const char* layout :
       {"A 0 -1 100 2,5 B 1 -3 200 -4", "A\n0\n-1\n100\n2,5\nB\n1\n-3\n200\n-4",
        "A 0\n-1 100\n2,5 B 1 -3\n200 -4", "A  0 -1 100 2,5\nB  1 -3 200 -4\n\n\r\n  \n",
        "\xEF\xBB\xBF\t A 0 -1\r100 2,5\r\nB 1 -3 200 -4\t"}) {
    const ClimateTable t = parse(layout);
    EXPECT_EQ(t.names, standard.names) << layout;
    ASSERT_EQ(t.entries.size(), 2u) << layout;
    EXPECT_EQ(t.entries[1].heatingMean, -4.0f) << layout;
    EXPECT_EQ(t.selected, 0) << layout;
  }
}

TEST(ClimateTable, OneCityIsSelected) {
  const ClimateTable t = parse("Единственный 0 -20 200 -3\n");
  EXPECT_EQ(t.names.size(), 1u);
  EXPECT_EQ(t.selected, 0);
}

TEST(ClimateTable, EmptyFileIsCompleteWithoutCities) {
  // No records, whether empty, whitespace only or a bare byte-order mark, still counts as
  // complete, with selected -1.
  for (const char* bytes : {"", "\r\n \t\n", "\xEF\xBB\xBF"}) {
    const ClimateTable t = parse(bytes);
    EXPECT_TRUE(t.names.empty());
    EXPECT_EQ(t.selected, -1);
    EXPECT_TRUE(t.complete);
  }
}

// A bad record keeps its name but not its entry, so names outgrow entries by one; nothing is
// selected, and C is never read.
TEST(ClimateTable, BadRecordStopsWithItsNameKeptAndNothingSelected) {
  struct Case {
    const char* second;
    const char* message;
  };
  for (const Case& c : {
           // A comma-written fraction is not an integer, so 0,5 fails as a zone.
           Case{"B x -3 200 -4", "'x' is not a valid integer value."},
           Case{"B 0,5 -3 200 -4", "'0,5' is not a valid integer value."},
           Case{"B 2 -3 200 -4",
                "Неверная зона эксплуатации '2' в файле klimat.txt: допустимы 0 и 1."},
           Case{"B -1 -3 200 -4",
                "Неверная зона эксплуатации '-1' в файле klimat.txt: допустимы 0 и 1."},
           // The zone is read before the values, so its fault is the one reported.
           Case{"B 7 bad 200 -4",
                "Неверная зона эксплуатации '7' в файле klimat.txt: допустимы 0 и 1."},
           Case{"B 1 -3.5 200 -4", "'-3.5' is not a valid floating point value."},
           Case{"B 1 -3 2OO -4", "'2OO' is not a valid floating point value."},
           Case{"B 1 -3 200 -4,,", "'-4,,' is not a valid floating point value."},
       }) {
    Messages messages;
    const ClimateTable t =
        parse(std::string("A 0 -1 100 2,5\n") + c.second + "\nC 0 -1 1 1\n", &messages);
    EXPECT_EQ(t.names, (std::vector<std::string>{"A", "B"})) << c.second;
    EXPECT_EQ(t.entries.size(), 1u) << c.second;
    EXPECT_FALSE(t.hasEntry(1)) << c.second;
    EXPECT_EQ(t.selected, -1) << c.second;
    EXPECT_FALSE(t.complete) << c.second;
    ASSERT_EQ(messages.size(), 1u) << c.second;
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, c.message);
  }
}

// An incomplete last record is dropped without a message, and the table stays complete with the
// first city selected.
TEST(ClimateTable, IncompleteLastRecordIsDropped) {
  for (const char* bytes : {"A 0 -1 100 2,5\nB", "A 0 -1 100 2,5\nB 1 -3 200\r\n"}) {
    const ClimateTable t = parse(bytes);
    EXPECT_EQ(t.names, std::vector<std::string>{"A"}) << bytes;
    EXPECT_EQ(t.entries.size(), 1u) << bytes;
    EXPECT_EQ(t.selected, 0) << bytes;
    EXPECT_TRUE(t.complete) << bytes;
  }
}

TEST(ClimateTable, StopsAtCapacityKeepingWhatWasRead) {
  std::string bytes;
  // 1003 records against a cap of 1000: the first 1000 are kept, C0 to C999, with no message.
  for (int i = 0; i < 1003; ++i) bytes += "C" + std::to_string(i) + "  1 -20 200 -3\r\n";
  const ClimateTable t = parse(bytes);
  EXPECT_EQ(t.names.size(), 1000u);
  EXPECT_EQ(t.entries.size(), 1000u);
  EXPECT_EQ(t.names.back(), "C999");
  EXPECT_EQ(t.selected, 0);
  EXPECT_TRUE(t.complete);
}

TEST(ClimateTable, ListsWhatItSkippedAndWhere) {
  std::string beyond;
  for (int i = 0; i < 1002; ++i) beyond += "C" + std::to_string(i) + "  1 -20 200 -3\r\n";
  struct Case {
    std::string bytes;
    SkippedRecords skipped;
  };
  // Builds the expected entry for a cut-short record: its number, first and last line, and fields
  // found out of the five.
  const auto incomplete = [](size_t record, size_t line, size_t lastLine, size_t found) {
    return SkippedRecord{
        kClimateFileName, record, line, lastLine, SkipReason::IncompleteLastRecord, found, 5};
  };
  for (const Case& c : {
           Case{"A 0 -1 100 2,5\nB 1 -3 200 -4\n\n\n", {}},
           Case{"A 0 -1 100 2,5\nB", {incomplete(2, 2, 2, 1)}},
           Case{"A 0 -1 100 2,5\n\nB 1 -3\n200\n", {incomplete(2, 3, 4, 4)}},
           Case{beyond, {{kClimateFileName, 1001, 1001, 0, SkipReason::BeyondCapacity, 0, 1000}}},
           Case{"A 0 -1 100 2,5\nB 3 -3 200 -4\nC", {}},  // the zone stops it, with its message
       }) {
    Messages messages;
    const ClimateTable t = parseClimateTable(c.bytes, ",", messages);
    EXPECT_EQ(t.skipped, c.skipped) << c.bytes.substr(0, 40);
  }
}

// Under a point separator, comma values still read, and point values read too, giving the same
// table.
TEST(ClimateTable, CommaValuesReadUnderAPointLocale) {
  const std::string comma = "Москва  1 -25 205 -2,2\nСочи  0 -2,7 77 6,4\n";
  const ClimateTable russian = parse(comma);
  for (const std::string& bytes :
       {comma, std::string("Москва 1 -25 205 -2.2 Сочи 0 -2.7 77 6.4")}) {
    Messages messages;
    const ClimateTable t = parseClimateTable(bytes, ".", messages);
    EXPECT_TRUE(messages.empty()) << bytes;
    EXPECT_EQ(t.names, russian.names);
    ASSERT_EQ(t.entries.size(), 2u);
    EXPECT_EQ(t.entries[1].coldestFiveDay, -2.7f);
    EXPECT_EQ(t.entries[1].heatingMean, 6.4f);
    EXPECT_EQ(static_cast<double>(t.entries[0].heatingMean), -2.2000000476837158);
    EXPECT_TRUE(t.complete);
  }
}

// Neither the 4000-character name nor the 301-character bad value is cut short, in the table or in
// the message.
TEST(ClimateTable, LongTokensAreReadWhole) {
  const std::string longName(4000, 'x');
  Messages messages;
  const ClimateTable t =
      parse(longName + " 0 -1 100 2,5\nB 0 " + std::string(300, '1') + "x 1 1\n", &messages);
  EXPECT_EQ(t.names.front(), longName);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "'" + std::string(300, '1') + "x' is not a valid floating point value.");
}

// Code page 1251 bytes are decoded to UTF-8, and UTF-8 text is kept as it is.
TEST(ClimateTable, Cp1251AndUtf8NamesBothDecode) {
  // "Тула" in code page 1251 and in UTF-8.
  EXPECT_EQ(parse("\xD2\xF3\xEB\xE0 1 -24 202 -2,6").names.front(), "Тула");
  EXPECT_EQ(parse("Тула 1 -24 202 -2,6").names.front(), "Тула");
}

}  // namespace
}  // namespace roofcalc
