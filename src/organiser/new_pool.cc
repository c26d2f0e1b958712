/*
 * Builds the files of a new pool from the parsed team names and runs the `new` command around
 * them. RunNew reads the names and makes every file's text in memory first, so a faulty TEAMS file
 * ends the command before the pool is claimed. It then checks the folder, shows the regions, and
 * asks unless --yes was given. The pool files are written only after that, and the log line last.
 * SettingsOf feeds both the settings file and the regions shown, so the two use the same names.
 */
#include "organiser/new_pool.h"

#include "console/pool_settings.h"
#include "organiser/restore.h"
#include "scoring/weights_file.h"

namespace dribloto::organiser {
namespace {

// Region r holds teams 16 * (r - 1) + 1 to 16 * r: region 3 has 33 to 48.
constexpr int kPerRegion = 16;

// Only the regions are set. When the file names none, the list stays empty and RegionName falls
// back to "Division 1" and so on.
PoolSettings SettingsOf(const TeamFile& file) {
  PoolSettings settings;
  settings.regions = file.regions;
  return settings;
}

// The answer to the question on a terminal: true for y or Y.
bool Confirmed(Context& context) {
  // Flushed because no newline ends the question; it could otherwise stay in the buffer while the
  // read waits.
  context.out << "Make the pool with these teams (y or n)? " << std::flush;
  std::string answer;
  // End of input counts as no, and so does a longer answer such as "yes".
  if (!std::getline(context.in, answer)) return false;
  return answer == "y" || answer == "Y";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> NewPoolFiles(const TeamFile& file) {
  Pool pool;
  pool.teams = file.teams;
  pool.weights = StartingWeights();
  auto files = PoolFiles(pool);
  if (!file.regions.empty()) {
    // The settings go in front so that the master file stays last: a run cut short then leaves no
    // master file, and a later `new` can take its files over.
    files.insert(files.begin(), {kSettingsFile, FormatSettings(SettingsOf(file))});
  }
  return files;
}

std::string RegionsText(const TeamFile& file) {
  const PoolSettings settings = SettingsOf(file);
  std::string text;
  for (int region = 1; region <= bracket::kRegions; ++region) {
    // The newline before each heading but the first leaves a blank line between regions.
    text += (region == 1 ? "" : "\n") + Shown(RegionName(settings, region)) + ":\n";
    for (int team = kPerRegion * (region - 1) + 1; team <= kPerRegion * region; ++team) {
      // The padding lines up one-digit and two-digit numbers: "   9  " above "  10  ".
      text +=
          (team < 10 ? "   " : "  ") + std::to_string(team) + "  " + Shown(file.teams[team]) + "\n";
    }
  }
  return text;
}

int RunNew(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("new", args, {{"yes", 'y', false}});
  if (flags.operands.size() != 1) throw UsageError("new needs one TEAMS file", "new");
  const std::string& path = flags.operands[0];
  const TeamFile file = ReadInMemory(Shown(path), [&] {
    try {
      return ParseTeamFile(context.read_document(path));
    } catch (const Failure& failure) {
      // Puts the file's name before the reason, as in "t: 1 teams; the bracket needs 64".
      throw Failure(Shown(path) + ": " + failure.what());
    }
  });
  const auto files = NewPoolFiles(file);
  ClaimPool(context);
  // The check gets the files about to be written, since leftovers equal to them, without a master
  // file, are let through, while other weights are refused.
  CheckNoPool(context, files, "new");
  context.out << RegionsText(file);
  if (!flags.has("yes")) {
    // Reached after the regions are printed, so they are shown even when the command then stops
    // for want of --yes.
    if (!context.terminal) {
      throw UsageError("not made: without a terminal to ask on, new needs --yes", "new");
    }
    if (!Confirmed(context)) {
      context.out << "not made\n";
      // A refusal is an ordinary outcome with status 1, not an error with a complaint.
      return 1;
    }
  }
  WritePoolFiles(context, files);
  context.out << "made a pool of 64 teams, no members, no results\n";
  std::string what = "64 teams from " + path;
  if (!file.regions.empty()) {
    what += "; regions";
    // Each name is quoted because it may hold a comma or a blank: regions "North, upper" "South".
    for (const std::string& region : file.regions) what += " \"" + region + "\"";
  }
  LogChange(context, "new", what);
  return 0;
}

}  // namespace dribloto::organiser
