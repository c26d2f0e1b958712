// The parts of a pool's document that only the tools keep: the settings
// and the change log, read back as restore writes them.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "console/pool_settings.h"

namespace dribloto::organiser {

// The settings object ({"title": ..., "regions": [4 names]}, each key
// optional), as the settings file can hold and config would set them.
// Throws Failure("settings: ...") otherwise.
PoolSettings SettingsFromJson(const nlohmann::json& value);

// The log's bytes from its text: at most as large as a pool file may be, its
// last line ended. Throws Failure("log: ...") otherwise.
std::string LogFromJson(const nlohmann::json& value);

}  // namespace dribloto::organiser
