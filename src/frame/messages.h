#pragma once
// Messages that a window shows while it is being created (a missing or bad data file):
// an information box for the fixed "not found" texts, the error box for conversion errors.

#include <string>
#include <string_view>
#include <vector>

namespace roofcalc {

enum class MessageKind { Information, Error };

struct Message {
  MessageKind kind;
  std::string text;
};

using Messages = std::vector<Message>;

// Refusals of "Расчет" when the list that the calculation looks its data up in gives it none.
// Where the user has picked nothing the window asks for a pick; where the picked entry or the
// whole file could not be read, asking would mislead, so the refusal names the file.
// A name from a data file as a refusal quotes it. A NUL byte (binary garbage in the file) would
// end the text wherever it is read as a C string, what() included; it shows as U+FFFD instead.
inline std::string quotedDataName(std::string_view name) {
  std::string q = "«";
  for (char c : name) {
    if (c == '\0')
      q += "\xEF\xBF\xBD";
    else
      q += c;
  }
  return q + "»";
}
inline constexpr const char* kNoWindData =
    "Нет данных о ветровых районах: файл wind.txt не найден или пуст.";
inline std::string noRegionData(std::string_view region) {
  return "Нет данных для района " + quotedDataName(region) +
         ": запись в файле wind.txt не прочитана.";
}
inline constexpr const char* kNoClimateData =
    "Нет данных о городах: файл klimat.txt не найден или пуст.";
inline std::string noCityData(std::string_view city) {
  return "Нет данных для города " + quotedDataName(city) +
         ": запись в файле klimat.txt не прочитана.";
}

}  // namespace roofcalc
