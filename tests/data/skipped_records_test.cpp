/*
 * Checks the Russian sentence that describes each skipped record and the single information
 * message that gathers them. A record on one line names that line, and one spread over lines names
 * the range. A capacity stop names the first record and line it dropped, together with the
 * capacity. The message lists at most ten records and counts the rest.
 */
#include "data/skipped_records.h"

#include <gtest/gtest.h>

#include <string>

namespace roofcalc {
namespace {

// Fields are file, record, first line, last line, reason, found and expected. A last line equal to
// the first, or 0, names one line only.
TEST(SkippedRecords, EachSaysWhereAndWhy) {
  struct Case {
    SkippedRecord skipped;
    const char* text;
  };
  for (const Case& c : {
           Case{{"wind.txt", 9, 9, 9, SkipReason::IncompleteLastRecord, 2, 3},
                "wind.txt, запись 9 (строка 9): неполная запись в конце файла (полей: 2 из 3)."},
           Case{{"klimat.txt", 84, 84, 86, SkipReason::IncompleteLastRecord, 4, 5},
                "klimat.txt, запись 84 (строки 84–86): неполная запись в конце файла "
                "(полей: 4 из 5)."},
           Case{{"klimat.txt", 1001, 1003, 0, SkipReason::BeyondCapacity, 0, 1000},
                "klimat.txt, записи с 1001-й (строка 1003 и далее): сверх 1000 записей, которые "
                "вмещает список."},
           Case{{"materials.txt", 4, 7, 8, SkipReason::ShortDataLine, 2, 3},
                "materials.txt, запись 4 (строки 7–8): неполная строка значений "
                "(значений: 2 из 3)."},
           Case{{"materials.txt", 35, 69, 0, SkipReason::NameWithoutDataLine, 0, 0},
                "materials.txt, запись 35 (строка 69): название без строки значений в конце "
                "файла."},
       }) {
    EXPECT_EQ(describeSkippedRecord(c.skipped), c.text);
  }
}

TEST(SkippedRecords, OneMessageForAllAndNoneForNothing) {
  // No records give no message.
  EXPECT_FALSE(skippedRecordsMessage({}).has_value());

  const SkippedRecord wind{"wind.txt", 3, 3, 3, SkipReason::IncompleteLastRecord, 1, 3};
  const SkippedRecord material{"materials.txt", 2, 3, 4, SkipReason::ShortDataLine, 0, 3};
  const auto two = skippedRecordsMessage({wind, material});
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->kind, MessageKind::Information);
  EXPECT_EQ(two->text, "Не прочитаны и пропущены записи файлов данных:\n" +
                           describeSkippedRecord(wind) + "\n" + describeSkippedRecord(material));

  // A file with hundreds of broken pairs must not give a box taller than the screen.
  SkippedRecords many;
  // Of 250 records the first ten (indices 0 to 9) appear, the eleventh does not, and 250 − 10 =
  // 240 are counted at the end.
  for (size_t k = 1; k <= 250; ++k)
    many.push_back({"materials.txt", k, 2 * k - 1, 2 * k, SkipReason::ShortDataLine, 1, 3});
  const std::string text = skippedRecordsMessage(many)->text;
  EXPECT_NE(text.find(describeSkippedRecord(many[9])), std::string::npos);
  EXPECT_EQ(text.find(describeSkippedRecord(many[10])), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n…и ещё пропущено: 240.")) << text;
}

}  // namespace
}  // namespace roofcalc
