#pragma once
// The JSON of a project file, apart from what the fields mean (project.cpp).
//
// Written in one layout: four spaces a level, one member or item a line, an object's members in
// the order of their keys' bytes, an empty object or list on two lines like a full one, and the
// strings as frame/json_string.h writes them. Every save of the same project is the same bytes,
// the files of earlier versions included, so a version control tool's diff of two saves shows
// only what changed.
//
// Read strictly: what JSON forbids or leaves to the reader, and what a lenient reader would
// take one way or another, is refused with the path of the field that holds it.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace roofcalc::project {

using Json = nlohmann::json;

// Appends the value in the file's layout as if it stood `depth` levels deep; its first line is
// not indented (it follows a key), its last line is not ended.
void appendLaidOut(std::string& out, const Json& value, int depth);

struct JsonText {
  // The value the bytes hold; none when they are not JSON.
  std::optional<Json> document;
  // Then: the byte where reading stopped, as the messages of the project file count it.
  size_t errorByte = 0;
  // The first of what JSON forbids or leaves open, as "поле «PATH»: what": a key given twice, a
  // raw control character or half of a surrogate pair in a string; "" for none. Each such
  // character reads as a blank in `document`, so that a file that holds one can still be told
  // a project or not, and the older refusals come first.
  std::string strictProblem;
};

[[nodiscard]] JsonText readJson(std::string_view bytes);

}  // namespace roofcalc::project
