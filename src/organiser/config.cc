/*
 * Lists, prints, sets and unsets the pool's title and region names. RunConfig tells these uses
 * apart by the number of words and --unset; listing and printing take no lock. A change goes
 * through ChangeSetting twice: first to refuse a bad command line, then on the settings read under
 * the lock, which are written, listed and logged. ChangeSetting works on its own copy, so a throw
 * leaves the caller's settings as they were.
 */
#include "organiser/config.h"

#include "console/data_files.h"
#include "tournament/master_file.h"

namespace dribloto::organiser {
namespace {

void CheckKey(const std::string& key) {
  if (key != "title" && key != "regions") {
    throw UsageError("no setting " + Quoted(key) + " (the settings are title and regions)",
                     "config");
  }
}

std::string Values(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : " ") + Quoted(value);
  return text;
}

// The values of `key`, one a line; "" when it is not set.
std::string ValueLines(const PoolSettings& settings, const std::string& key) {
  // An unset title gives "" and not a blank line, as RunConfig takes empty text for "not set" and
  // returns 1.
  if (key == "title") return settings.title.empty() ? "" : Shown(settings.title) + "\n";
  std::string text;
  for (const std::string& region : settings.regions) text += Shown(region) + "\n";
  return text;
}

std::string ChangeText(const std::string& key, const std::vector<std::string>& values) {
  return values.empty() ? "unset " + key : key + " " + Values(values);
}

}  // namespace

std::string SettingsListing(const PoolSettings& settings) {
  std::string text = "title    ";
  text += settings.title.empty() ? "not set (the page says \"Pool standings\")"
                                 : Quoted(settings.title);
  text += "\nregions  ";
  text += settings.regions.empty() ? "not set (\"Division 1\" to \"Division 4\")"
                                   : Values(settings.regions);
  return text + "\n";
}

PoolSettings ChangeSetting(PoolSettings settings, const std::string& key,
                           const std::vector<std::string>& values) {
  // Has to come first: from here on, a key other than title is taken for regions.
  CheckKey(key);
  const size_t wanted = key == "title" ? 1 : kSettingsRegions;
  // An empty list means unset, so it is let through whatever the key.
  if (!values.empty() && values.size() != wanted) {
    throw UsageError(key == "title" ? "title takes one TEXT (quote one with blanks in it)"
                                    : "regions takes four names, regions 1 to 4",
                     "config");
  }
  for (size_t k = 0; k < values.size(); ++k) {
    if (!IsStorableSetting(values[k])) {
      throw Failure(Quoted(values[k]) + " cannot be a setting: it must be UTF-8 text of 1 to " +
                    std::to_string(kLongestSetting) +
                    " bytes, with no control character and no blank at either end");
    }
    // Compares each name with those before it: in East, West, East, North the third meets the
    // first. A title is a single value, so the loop does nothing for it.
    for (size_t j = 0; j < k; ++j) {
      if (values[j] == values[k]) throw Failure("two regions named " + Quoted(values[k]));
    }
  }
  if (key == "title") {
    settings.title = values.empty() ? "" : values[0];
  } else {
    settings.regions = values;
  }
  return settings;
}

int RunConfig(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("config", args, {{"unset", 0, false}});
  const std::vector<std::string>& words = flags.operands;
  const bool unset = flags.has("unset");
  if (unset && words.size() != 1) throw UsageError("--unset takes one KEY", "config");
  PoolSettings settings = ReadSettings(context.fs).settings;
  if (words.empty()) {
    context.out << SettingsListing(settings);
    return 0;
  }
  const std::string& key = words[0];
  CheckKey(key);
  if (words.size() == 1 && !unset) {
    const std::string lines = ValueLines(settings, key);
    context.out << lines;
    return lines.empty() ? 1 : 0;
  }
  // With --unset there is only the KEY, so `values` is empty and ChangeSetting takes the setting
  // away.
  const std::vector<std::string> values(words.begin() + 1, words.end());
  ChangeSetting(settings, key, values);  // a bad command line is told before the lock
  ClaimPool(context);
  RequirePool(context, true);
  // Read again under the lock: another change may have come in between.
  settings = ChangeSetting(ReadSettings(context.fs).settings, key, values);
  WriteSettings(context.fs, settings);
  context.out << SettingsListing(settings);
  // Comes after the write, as it marks the pool as changed. The new listing is already out if the
  // log line fails.
  LogChange(context, "config", ChangeText(key, values));
  return 0;
}

}  // namespace dribloto::organiser
