// The pool's own settings, "dribloto.cfg": what the organiser's tool and the
// standings use to name things (the page's title, the regions), never read by
// the dialogue. Plain UTF-8 text, one "key=value" a line:
//
//   title=Office pool 2027
//   region1=East
//   region2=West
//   region3=South
//   region4=Midwest
//
// A missing file means no settings; the regions are all four or none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/file_system.h"

namespace dribloto {

inline constexpr char kSettingsFile[] = "dribloto.cfg";
inline constexpr int kSettingsRegions = 4;
// Room enough for any heading, small enough to lay out.
inline constexpr size_t kLongestSetting = 200;

struct PoolSettings {
  std::string title;                 // empty: not set
  std::vector<std::string> regions;  // empty, or the four regions' names in bracket order
  bool operator==(const PoolSettings&) const = default;
};

struct ParsedSettings {
  PoolSettings settings;
  // "line 3: ..." for every line that was passed over.
  std::vector<std::string> problems;
};

// Reads a settings file's bytes. A line that is not "key=value" with a known
// key and a storable value is passed over, with a problem; regions that are
// not all four are dropped, with a problem.
ParsedSettings ParseSettings(std::string_view contents);
// The file's bytes for `settings` (no lines for what is not set).
std::string FormatSettings(const PoolSettings& settings);

// The folder's settings; none when there is no file. A file that is there but
// cannot be read (not a regular file, too large, unreadable) throws Failure
// naming it: settings that silently vanish would rename the regions.
ParsedSettings ReadSettings(FileSystem& fs);
// Replaces the file atomically; throws Failure as DataFiles::Replace does.
void WriteSettings(FileSystem& fs, const PoolSettings& settings);

// Whether `value` may be stored: valid UTF-8, no control character, not
// empty, at most kLongestSetting bytes, no blank at either end.
bool IsStorableSetting(std::string_view value);

// Region 1 to 4's name: the setting, or the word the dialogue's own game
// headings use ("Division 3").
std::string RegionName(const PoolSettings& settings, int region);

}  // namespace dribloto
