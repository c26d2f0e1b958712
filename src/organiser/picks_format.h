// The .picks file: one member's picks as a pick form saves them, small,
// readable and safe to send by mail. UTF-8 text, LF, CR LF or lone CR line
// ends:
//
//   dribloto picks 1               the format and its version
//   pool 1f0c3e6a9d1b2c44          the digest of the pool's 64 team names
//   name Kim O'Hara                the member's name, after one blank
//   game 1: East Bears             games 1 to 63, each once: the game
//   ...                            number, a colon and a blank, the winner
//   game 63: West Aces
//
// Blank lines are ignored, a byte order mark at the start is skipped, and
// the digest is read in either case.
#pragma once

#include <string>
#include <string_view>

#include "bracket/pool_model.h"
#include "organiser/import_entry.h"

namespace dribloto::organiser {

inline constexpr char kPicksFormatLine[] = "dribloto picks 1";

// FNV-1a, 64 bits, over each team name 1..64 followed by one LF byte (no name
// holds a line end, so the joined text is unambiguous), as 16 lower-case hex
// digits. It tells pools apart; it is no protection against forgery.
std::string PoolDigest(const TeamList& teams);

// The .picks text of `member` for the pool of `teams`, LF line ends; the pick
// form builds the same text in the browser.
std::string WritePicksText(const TeamList& teams, const Member& member);

// Reads one .picks file called `source`. Lays out the member it holds with
// the place of each pick; any problem of the format (the first line, the
// pool's digest, a game line missing, repeated or out of range) becomes an
// error, and a file made for another pool gives that error alone. Whether
// the picks make a bracket is for the import check.
ReadOutcome ReadPicksText(std::string_view text, const std::string& source, const TeamList& teams);

}  // namespace dribloto::organiser
