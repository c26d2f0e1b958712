// Pool texts in a JSON document. The pool's files hold bytes, JSON holds
// Unicode: a text that is valid UTF-8 is a JSON string; any other is an
// object {"bytes": "<hex>"} holding its bytes in lower-case hex, two digits
// a byte, so that every text comes back exactly as it was.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace dribloto::organiser {

// Whether `bytes` is UTF-8 that a JSON reader takes: well formed, no
// surrogate code points.
bool IsJsonUtf8(std::string_view bytes);

// `bytes` as a JSON value in the form above.
std::string JsonText(std::string_view bytes);

// The bytes of a JSON value in either form; throws Failure("...") saying
// what the value should be otherwise.
std::string TextFromJson(const nlohmann::json& value);

}  // namespace dribloto::organiser
