/*
 * Checks both directions of the text conversion against the same table, then the messages for
 * values of a wrong form. Each text is compared with its exact JSON and then parsed back to its
 * bytes.
 */
#include "organiser/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "console/failure.h"

namespace dribloto::organiser {
namespace {

TEST(JsonText, EveryTextComesBackAsItWas) {
  struct Case {
    std::string bytes;
    std::string json;
  };
  // The text with a zero byte is built with its length, 8, because a plain literal would end at
  // the zero.
  const std::vector<Case> cases = {
      {"East Owls", "\"East Owls\""},
      {"", "\"\""},
      {"Ca\xc3\xb1ones \xe2\x80\x94 5\xe2\x82\xac",
       "\"Ca\xc3\xb1ones \xe2\x80\x94 5\xe2\x82\xac\""},
      {"back\\slash, tab\t, bell\x07", "\"back\\\\slash, tab\\u0009, bell\\u0007\""},
      {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
      {"Z\xfcrich", "{\"bytes\": \"5afc72696368\"}"},  // Latin-1 ü
      {"\xed\xa0\x80", "{\"bytes\": \"eda080\"}"},     // a surrogate in UTF-8 form
      {"\xf0\x9f\x8f\x80", "\"\xf0\x9f\x8f\x80\""},
      {"\xc3", "{\"bytes\": \"c3\"}"},  // cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsonText(c.bytes), c.json);
    EXPECT_EQ(TextFromJson(nlohmann::json::parse(c.json)), c.bytes);
  }
}

TEST(JsonText, AValueOfAnotherFormIsRefused) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12", "not a string, or {\"bytes\": \"<hex>\"}"},
      {"{\"bytes\": \"abc\"}", "\"bytes\" holds an odd number of hex digits"},
      {"{\"bytes\": \"zz\"}", "\"bytes\" holds a character that is no hex digit"},
      {"{\"bytes\": \"41\", \"more\": 1}", "not a string, or {\"bytes\": \"<hex>\"}"},
      {"{\"text\": \"41\"}", "not a string, or {\"bytes\": \"<hex>\"}"},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    try {
      TextFromJson(nlohmann::json::parse(json));
      // Reached only when nothing was thrown; without it a value wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "taken";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), message);
    }
  }
  // JsonText writes lower-case hex, but reading takes both cases: 4A is 'J' and 4b is 'K'.
  EXPECT_EQ(TextFromJson(nlohmann::json::parse("{\"bytes\": \"4A4b\"}")), "JK");
}

}  // namespace
}  // namespace dribloto::organiser
