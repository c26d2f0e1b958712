/*
 * Adds members from files in two stages: ReadAll reads and checks every file into a Plan, and
 * RunImport writes only from a Plan without errors, so one bad file stops the whole import. Each
 * file goes to the .picks or the CSV reader by its look. The entries of all files pass through one
 * ImportChecker, which is how room and repeated names are judged across files. A dry run takes the
 * same path and stops before the write.
 */
#include "organiser/import.h"

#include "organiser/import_check.h"
#include "organiser/import_write.h"
#include "organiser/picks_csv.h"
#include "organiser/picks_format.h"
#include "organiser/restore.h"

namespace dribloto::organiser {
namespace {

// The content is asked first, so a .picks file saved under another name is still known; the
// extension then catches a damaged one, which gets the .picks reader's errors and not complaints
// about CSV.
bool LooksLikePicks(std::string_view bytes, const std::string& source) {
  // A UTF-8 byte order mark would otherwise stand before "dribloto " and hide it.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && bytes.substr(start, 9) == "dribloto ") return true;
  constexpr std::string_view kExtension = ".picks";
  return source.size() >= kExtension.size() &&
         source.compare(source.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

std::string SourceName(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

// entries[k] and check.members[k] are the same person: the entry says where the member came from,
// the member holds the picks as checked. RunImport relies on the two running in step.
struct Plan {
  std::vector<ImportEntry> entries;  // those the pool has room for
  Problems errors;
  ImportCheck check;
};

Plan ReadAll(Context& context, const std::vector<std::string>& paths, const Pool& pool,
             bool allow_same_name) {
  Plan plan;
  ImportChecker checker(pool.teams, pool.members, allow_same_name);
  for (const std::string& path : paths) {
    ReadInMemory(SourceName(path), [&] {
      const std::string bytes = context.read_document(path);
      // The reader stops a little past this size; what it read is no whole file.
      if (bytes.size() > kMostDocumentBytes) {
        throw Failure(SourceName(path) + ": larger than " +
                      std::to_string(kMostDocumentBytes >> 20) +
                      " MB, which no file of a pool's picks is");
      }
      // Entries are checked while the file is being read, and one beyond the pool's room is
      // dropped at once, so a huge file does not pile up in memory.
      ReadImportFile(bytes, SourceName(path), pool.teams, plan.errors, [&](ImportEntry&& entry) {
        checker.Add(entry);
        // Kept() speaks of the entry just added, so it must follow Add; the checker applies the
        // same test to its own list. With 12 members in the pool, the fourth entry makes 16 and is
        // kept in neither.
        if (checker.Kept()) plan.entries.push_back(std::move(entry));
      });
    });
  }
  plan.check = checker.Finish();
  // The readers' problems come first and take the kept places first. With 30 of them and 20 from
  // the check, 40 lines are kept and 10 are only counted.
  plan.errors.Add(plan.check.errors);
  return plan;
}

std::string MemberLine(const std::string& verb, int number, const Member& member,
                       const ImportEntry& entry, int results_in) {
  return verb + " member " + std::to_string(number) + ": " + Quoted(member.name) + " (" +
         Shown(entry.source) + ", " + entry.name_place + ")" + (results_in > 0 ? ", late" : "") +
         "\n";
}

// Picks sent once games are played could be made knowing their results.
std::string Deadline(int results_in) {
  return "not imported: " + std::to_string(results_in) + " of 63 games are in, so picks sent " +
         "now may know their results; --late takes them all the same, marked as late in the " +
         "log and on the standings";
}

}  // namespace

// A .picks file is read to its end before its entries are handed on; the CSV reader gets the sink
// itself and can hand on each row as it goes.
void ReadImportFile(const std::string& bytes, const std::string& source, const TeamList& teams,
                    Problems& problems, const EntrySink& take) {
  if (!LooksLikePicks(bytes, source)) return ReadPicksCsv(bytes, source, teams, problems, take);
  ReadOutcome read = ReadPicksText(bytes, source, teams);
  problems.Add(read.errors);
  for (ImportEntry& entry : read.members) take(std::move(entry));
}

ReadOutcome ReadImportFile(const std::string& bytes, const std::string& source,
                           const TeamList& teams) {
  ReadOutcome outcome;
  ReadImportFile(bytes, source, teams, outcome.errors,
                 [&outcome](ImportEntry&& entry) { outcome.members.push_back(std::move(entry)); });
  return outcome;
}

int RunImport(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags(
      "import", args, {{"dry-run", 'n', false}, {"allow-same-name", 0, false}, {"late", 0, false}});
  if (flags.operands.empty()) throw UsageError("import needs a FILE (.picks or CSV)", "import");
  const bool dry_run = flags.has("dry-run");
  // The claim comes before the pool is read, so the member count used below is read under it. A
  // dry run goes without.
  if (!dry_run) ClaimPool(context);
  const Inspection inspection = RequirePool(context);
  const Pool& pool = inspection.pool;
  const int results_in = pool.results.count();
  // Refused before any file is opened, and for a dry run too. With no results in, --late changes
  // nothing.
  if (results_in > 0 && !flags.has("late")) throw Failure(Deadline(results_in));
  const Plan plan = ReadAll(context, flags.operands, pool, flags.has("allow-same-name"));
  const ImportCheck& check = plan.check;
  if (!plan.errors.empty()) {
    for (const std::string& error : plan.errors) context.out << Shown(error) << "\n";
    // With 43 problems, 40 lines are listed, then "... and 3 more problems"; the failure below
    // gives the full 43.
    if (const size_t more = plan.errors.more(); more > 0) {
      context.out << "... and " << more << (more == 1 ? " more problem\n" : " more problems\n");
    }
    const size_t count = plan.errors.size();
    throw Failure(std::to_string(count) + (count == 1 ? " problem" : " problems") +
                  " above: nothing imported");
  }
  const int count = static_cast<int>(pool.members.size());
  if (dry_run) {
    for (size_t k = 0; k < check.members.size(); ++k) {
      // Numbers go on from the pool's last member: with one member there, k = 0 is shown as member
      // 2, the number a real import would give.
      context.out << MemberLine("would add", count + static_cast<int>(k) + 1, check.members[k],
                                plan.entries[k], results_in);
    }
    context.out << "nothing changed: a dry run writes nothing\n";
    return 0;
  }
  DataFiles files(context.fs);
  AddMembers(files, pool.teams, count, check.members, [&](int number, const Member& member) {
    // Turns the member's number back into a place in the plan: with count 1, member 2 is
    // entries[0] and member 4 is entries[2].
    const ImportEntry& entry = plan.entries[static_cast<size_t>(number - count - 1)];
    context.out << MemberLine("added", number, member, entry, results_in);
    LogChange(context, "import", AddedText(number, member, entry.source, results_in));
  });
  const int now = count + static_cast<int>(check.members.size());
  context.out << "the pool has " << now << (now == 1 ? " member" : " members") << " now\n";
  return 0;
}

}  // namespace dribloto::organiser
