#pragma once
// JSON strings for what roofcalc-cli writes (--state and batch): always valid UTF-8 and valid
// JSON, whatever bytes a text holds. A field's text can hold anything a user pasted or a
// project file carried; a byte that is not UTF-8 becomes U+FFFD (one for each such byte), the
// control characters, the quote and the backslash are escaped, and everything else is copied
// as it is.

#include <string>
#include <string_view>

namespace roofcalc {

// Appends the text as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace roofcalc
