#pragma once
// JSON strings for all that roofcalc writes as JSON (the project file, --state and batch):
// always valid UTF-8 and valid JSON, whatever bytes a text holds. A field's text can hold
// anything a user pasted or a project file carried; a byte that is not UTF-8 becomes U+FFFD (one
// for each such byte), the quote and the backslash are escaped, the control characters too (\b
// \f \n \r \t in their short form, the others as \u00xx), and everything else is copied as it
// is. The bytes of a saved project follow from this form: a change to it changes every project
// file written afterwards.

#include <string>
#include <string_view>

namespace roofcalc {

// Appends the text as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace roofcalc
