// The pick form: one self-contained HTML page (inline style and script,
// nothing fetched) on which a member types a name and clicks a winner for
// every game, then saves the picks as a .picks file. The same pool always
// gives the same bytes.
//
// Hooks for scripts and tests: every game is an element with data-slot="S"
// (S = 1..63, the game number) holding one <button> per contender known so
// far, each with data-team set to the team's name; the name field is
// id="member-name", the save control id="save", and the saved text appears
// in the element id="picks-text".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bracket/pool_model.h"

namespace dribloto::organiser {

// What keeps the pool's teams from being shown on a page ("team 12's name is
// not UTF-8 text"), or "" when nothing does. A page holds UTF-8 only, and a
// name changed on the way would not match its team on import.
std::string FormProblem(const TeamList& teams);

// The page for the pool of `teams` (FormProblem must be ""), headed by
// `title` (UTF-8), its regions named `regions` (the settings' four, or none
// for "Division 1" to "Division 4") on the tabs and the printed sheet.
std::string PickForm(const TeamList& teams, const std::string& title,
                     const std::vector<std::string>& regions = {});

// `text` (UTF-8) as HTML text, safe in element content and in a quoted
// attribute: & < > " ' and control characters as character references.
std::string HtmlEscape(std::string_view text);

}  // namespace dribloto::organiser
