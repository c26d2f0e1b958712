// The sections of the standings page, each a piece of HTML that HtmlReport
// puts together; every name in them passes through HtmlText.
#pragma once

#include <string>
#include <string_view>

#include "standings/engine/analysis.h"
#include "standings/module/state.h"

namespace dribloto::standings {

// Every member's own bracket, a <details> each in place order: each pick
// marked right, wrong, still possible or already impossible.
std::string MemberBrackets(const Standings& standings);

// Every member's four semi-finalists, two finalists and champion, each
// marked still in or out.
std::string FinalFours(const Standings& standings);

// The rooting guide: the next games by the members, each cell how far the
// member's win chance moves between the game's two results, coloured by
// which side the member should root for. "" without next games.
std::string RootingGuide(const Standings& standings);

// The teams that can still win it all, how likely each is to, and who then
// most likely wins the pool. "" when there are none.
std::string TitleScenarios(const Standings& standings);

// The race: every member's win chance after each round boundary and now,
// as a line chart with a legend. "" without history.
std::string RaceChart(const Standings& standings);

// The what-if: the games still to play to choose winners for, and the
// table counted again for them by the module (its bytes; none: the section
// says that the what-if needs it, and there is no script). Nothing when no
// game is left or the pool has no members.
struct WhatIfPart {
  std::string section;
  std::string script;  // the page's one inline script, "" for none
};
WhatIfPart WhatIfSection(const Standings& standings, std::string_view module,
                         const Ratings& ratings);

// The page's Content-Security-Policy as a <meta> element: nothing fetched,
// no network, and no script but `script` itself (and the module and the
// worker it makes), none at all when it is "".
std::string ContentPolicy(std::string_view script);

// A number with a fixed count of decimals ("12.5"), for the page's
// figures and drawings.
std::string FixedText(double value, int decimals);

}  // namespace dribloto::standings
