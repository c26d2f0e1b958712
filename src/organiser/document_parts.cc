/*
 * Turns the settings and log values of a parsed JSON document into PoolSettings and log bytes,
 * touching no file. Both readers take their text through TextFromJson and put the part's name
 * before its error. Whatever does not fit is thrown as a Failure, so a caller gets a whole value
 * or none.
 */
#include "organiser/document_parts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "console/failure.h"
#include "console/file_system.h"
#include "organiser/command.h"
#include "organiser/json_text.h"

namespace dribloto::organiser {
namespace {

using nlohmann::json;

// A setting the settings file can hold.
std::string SettingText(const json& value, const std::string& where) {
  std::string text;
  try {
    text = TextFromJson(value);
  } catch (const Failure& failure) {
    throw Failure(where + ": " + failure.what());
  }
  if (!IsStorableSetting(text)) {
    throw Failure(where + ": not a setting (1 to " + std::to_string(kLongestSetting) +
                  " bytes of UTF-8, no control character, no blank at either end)");
  }
  return text;
}

}  // namespace

PoolSettings SettingsFromJson(const json& value) {
  if (!value.is_object()) throw Failure("settings: not an object");
  PoolSettings settings;
  // A key that is absent leaves its field as PoolSettings starts it, so {} gives settings with
  // nothing set.
  for (const auto& [key, item] : value.items()) {
    if (key == "title") {
      settings.title = SettingText(item, "settings: title");
    } else if (key == "regions") {
      // Regions come as a full set or not at all: an empty list is refused, and leaving the key
      // out is the way to have none.
      if (!item.is_array() || item.size() != kSettingsRegions) {
        throw Failure("settings: regions: not 4 names");
      }
      for (size_t k = 0; k < item.size(); ++k) {
        const std::string region =
            SettingText(item[k], "settings: region " + std::to_string(k + 1));
        // As config keeps them: regions the page and check tell apart.
        if (std::find(settings.regions.begin(), settings.regions.end(), region) !=
            settings.regions.end()) {
          throw Failure("settings: two regions named " + Quoted(region));
        }
        settings.regions.push_back(region);
      }
    } else {
      throw Failure("settings: unknown key " + JsonText(key));
    }
  }
  return settings;
}

// The log's bytes: one text, every line ended.
std::string LogFromJson(const json& value) {
  std::string log;
  try {
    log = TextFromJson(value);
  } catch (const Failure& failure) {
    throw Failure(std::string("log: ") + failure.what());
  }
  // The size counted is that of the text after decoding, not of its JSON spelling with escapes.
  if (static_cast<int64_t>(log.size()) > kLargestReadableFile) {
    throw Failure("log: larger than the " + std::to_string(kLargestReadableFile >> 20) +
                  " MiB a pool file may be");
  }
  // An empty log passes. Otherwise a line added later would run on from an unended one.
  if (!log.empty() && log.back() != '\n') throw Failure("log: its last line has no line end");
  return log;
}

}  // namespace dribloto::organiser
