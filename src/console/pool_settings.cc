/*
 * Turns the settings file's text into values and back, and supplies region names. Reading is
 * lenient: ParseSettings passes over a bad line, notes a problem and goes on. Writing checks
 * nothing, so a value that IsStorableSetting refuses must be stopped by the caller, or it will not
 * read back as it was written.
 */
#include "console/pool_settings.h"

#include <cerrno>

#include "console/data_files.h"
#include "console/failure.h"

namespace dribloto {
namespace {

// The length of the UTF-8 sequence `text` starts with, or 0 when it is not a
// whole, shortest-form sequence of a scalar value.
size_t SequenceLength(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, so they get length 0 like a stray continuation
  // byte. That is why a length of 2 needs no further check for the shortest form below.
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return 0;
  // The mask keeps the lead's payload bits, 0x1F for two bytes and 0x07 for four. For C3 BC the
  // lead gives 3, and (3 << 6) | 0x3C makes U+00FC.
  uint32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool shortest = length == 2 || (length == 3 && code >= 0x800) || code >= 0x10000;
  // Surrogates are refused: ED A0 80 decodes to 0xD800.
  const bool scalar = code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
  return shortest && scalar ? length : 0;
}

bool IsControl(std::string_view text, size_t length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  // U+0080 to U+009F, the C1 controls.
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
}

std::string RegionKey(int region) {
  return "region" + std::to_string(region);
}

}  // namespace

bool IsStorableSetting(std::string_view value) {
  // The limit counts bytes, so a text outside ASCII reaches it with fewer characters. Refusing
  // empty values lets an empty string mean "not set" elsewhere.
  if (value.empty() || value.size() > kLongestSetting) return false;
  if (value.front() == ' ' || value.back() == ' ') return false;
  while (!value.empty()) {
    const size_t length = SequenceLength(value);
    if (length == 0 || IsControl(value, length)) return false;
    value.remove_prefix(length);
  }
  return true;
}

ParsedSettings ParseSettings(std::string_view contents) {
  ParsedSettings parsed;
  // Regions are gathered aside, because whether they count is known only after the last line.
  std::vector<std::string> regions(kSettingsRegions);
  int line_number = 0;
  while (!contents.empty()) {
    const size_t end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    // Empty lines are counted too, so the numbers match what an editor shows.
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    // Only the first '=' divides the line, so a value may contain more of them.
    const size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    // The value is checked before the key, so an unknown key with a bad value is reported as not a
    // setting. When a key is repeated, the last storable value wins.
    if (equals == std::string_view::npos || !IsStorableSetting(value)) {
      parsed.problems.push_back(where + "not a setting (key=value)");
    } else if (key == "title") {
      parsed.settings.title = value;
    } else if (key.size() == 7 && key.substr(0, 6) == "region" && key[6] >= '1' &&
               key[6] < '1' + kSettingsRegions) {
      regions[key[6] - '1'] = value;
    } else {
      parsed.problems.push_back(where + "unknown setting");
    }
  }
  int named = 0;
  for (const std::string& region : regions) named += region.empty() ? 0 : 1;
  if (named == kSettingsRegions) {
    parsed.settings.regions = std::move(regions);
  } else if (named > 0) {
    parsed.problems.push_back("the regions need all four names");
  }
  return parsed;
}

std::string FormatSettings(const PoolSettings& settings) {
  std::string text;
  if (!settings.title.empty()) text += "title=" + settings.title + "\n";
  for (size_t i = 0; i < settings.regions.size(); ++i) {
    text += RegionKey(static_cast<int>(i) + 1) + "=" + settings.regions[i] + "\n";
  }
  return text;
}

ParsedSettings ReadSettings(FileSystem& fs) {
  std::string contents;
  if (int err = fs.ReadFile(kSettingsFile, &contents); err == ENOENT) {
    return {};
  } else if (err != 0) {
    throw Failure(FileErrorMessage(err), kSettingsFile);
  }
  return ParseSettings(contents);
}

void WriteSettings(FileSystem& fs, const PoolSettings& settings) {
  DataFiles(fs).Replace(kSettingsFile, FormatSettings(settings));
}

std::string RegionName(const PoolSettings& settings, int region) {
  // The list is indexed only when it is complete and the number is in range; any other number gets
  // the "Division" form.
  if (settings.regions.size() == kSettingsRegions && region >= 1 && region <= kSettingsRegions) {
    return settings.regions[region - 1];
  }
  return "Division " + std::to_string(region);
}

}  // namespace dribloto
