/*
 * Writes the pool's teams out as one HTML page for members to fill in. The arguments are checked
 * before the pool is read and the team names before the page is built, so a refusal at either step
 * leaves no page behind.
 */
#include "organiser/form.h"

#include "console/pool_settings.h"
#include "organiser/pick_form.h"
#include "organiser/picks_format.h"
#include "publish/text_forms.h"
#include "tournament/master_file.h"

namespace dribloto::organiser {

int RunForm(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("form", args, {{"title", 't', true}});
  if (flags.operands.size() != 1) throw UsageError("form needs one FILE.html", "form");
  const std::string& path = flags.operands[0];
  if (!NamesAFile(path)) throw UsageError("form needs a FILE.html, not a folder", "form");
  const Inspection inspection = RequirePool(context, true);
  const TeamList& teams = inspection.pool.teams;
  // The message names the master file, because that is where the offending team name stands.
  if (const std::string problem = FormProblem(teams); !problem.empty()) {
    throw Failure(InFolder(context.folder, kMasterFile) + ": " + problem +
                  ", and a page holds UTF-8 only");
  }
  const PoolSettings settings = ReadSettings(context.fs).settings;
  // The flag counts by being present, the setting by not being empty; the heading falls back to
  // the built-in one last.
  const std::string title = flags.has("title")        ? ToUtf8(flags.values.at("title"))
                            : !settings.title.empty() ? settings.title
                                                      : kDefaultFormTitle;
  context.write_document(path, PickForm(teams, title, settings.regions), "the form", true);
  context.out << "wrote " << Shown(path) << ": the pick form of pool " << PoolDigest(teams) << "\n";
  return 0;
}

}  // namespace dribloto::organiser
