// `config`: the pool's own settings (its title and the regions' names), kept
// in the settings file that the dialogue never reads.
#pragma once

#include <string>
#include <vector>

#include "console/pool_settings.h"
#include "organiser/command.h"

namespace dribloto::organiser {

inline constexpr char kConfigHelp[] =
    "The pool's own settings, in dribloto.cfg beside the pool's files (one\n"
    "key=value a line: title=..., region1=... to region4=...; the dialogue never\n"
    "reads it). With no argument, lists them; with KEY, prints its value (one\n"
    "a line; exit status 1 when it is not set); with KEY and VALUE, sets it.\n"
    "  title TEXT           the heading of the standings page and the pick form\n"
    "                       (their --title still overrides it)\n"
    "  regions R1 R2 R3 R4  the four regions' names, in bracket order, for the\n"
    "                       form, the page's bracket and check; unset, they are\n"
    "                       \"Division 1\" to \"Division 4\", as the dialogue's own\n"
    "                       game headings say\n"
    "  --unset KEY          takes the setting away\n"
    "A value is UTF-8 text of at most 200 bytes, with no control character and\n"
    "no blank at either end; the four regions' names differ.\n";

// The listing of `config` alone.
std::string SettingsListing(const PoolSettings& settings);

// `settings` with KEY set to `values`, or unset when `values` is empty.
// Throws UsageError for an unknown key or the wrong number of values, and
// Failure for a value that cannot be stored.
PoolSettings ChangeSetting(PoolSettings settings, const std::string& key,
                           const std::vector<std::string>& values);

int RunConfig(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
