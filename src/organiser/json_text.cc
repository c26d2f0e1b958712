/*
 * Turns a text's bytes into a JSON value and back without loss. JsonText lets IsJsonUtf8 choose
 * between an escaped string and an object of hex digits, and TextFromJson undoes either form. The
 * output is built by hand but read back as a parsed nlohmann value, so the UTF-8 test must not
 * accept what that parser refuses.
 */
#include "organiser/json_text.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "console/failure.h"
#include "console/line_model.h"

namespace dribloto::organiser {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsJsonUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t length = Utf8SequenceLength(bytes);
    if (length == 0) return false;
    // U+D800..U+DFFF: ED A0..BF, which a strict reader refuses.
    if (length == 3 && static_cast<unsigned char>(bytes[0]) == 0xED &&
        static_cast<unsigned char>(bytes[1]) >= 0xA0) {
      return false;
    }
    bytes.remove_prefix(length);
  }
  return true;
}

std::string JsonText(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  if (!IsJsonUtf8(bytes)) {
    std::string hex = "{\"bytes\": \"";
    // The unsigned type keeps the index within 0 to 15: byte 0xE9 gives "e9".
    for (unsigned char c : bytes) hex += {kHex[c >> 4], kHex[c & 15]};
    return hex + "\"}";
  }
  std::string json = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      json += {'\\', static_cast<char>(c)};
    } else if (c < 0x20) {
      char escape[8];
      // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      json += escape;
    } else {
      json += static_cast<char>(c);
    }
  }
  return json + "\"";
}

std::string TextFromJson(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  const char* kWhat = "a string, or {\"bytes\": \"<hex>\"}";
  // The order matters: `value` is const, and indexing a const object by a key it lacks is
  // undefined, so contains() comes first.
  if (!value.is_object() || value.size() != 1 || !value.contains("bytes") ||
      !value["bytes"].is_string()) {
    throw Failure(std::string("not ") + kWhat);
  }
  const std::string& hex = value["bytes"].get_ref<const std::string&>();
  if (hex.size() % 2 != 0) throw Failure("\"bytes\" holds an odd number of hex digits");
  std::string bytes;
  for (size_t k = 0; k < hex.size(); k += 2) {
    // The even length checked above guarantees the second digit. "e9" gives 14 * 16 + 9 = 233.
    const int high = HexDigit(hex[k]), low = HexDigit(hex[k + 1]);
    if (high < 0 || low < 0) throw Failure("\"bytes\" holds a character that is no hex digit");
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

}  // namespace dribloto::organiser
