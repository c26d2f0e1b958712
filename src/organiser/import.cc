#include "organiser/import.h"

#include "organiser/import_check.h"
#include "organiser/import_write.h"
#include "organiser/picks_csv.h"
#include "organiser/picks_format.h"
#include "organiser/restore.h"

namespace dribloto::organiser {
namespace {

bool LooksLikePicks(std::string_view bytes, const std::string& source) {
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

struct Plan {
  std::vector<ImportEntry> entries;
  std::vector<std::string> errors;
};

Plan ReadAll(Context& context, const std::vector<std::string>& paths, const TeamList& teams) {
  Plan plan;
  for (const std::string& path : paths) {
    const std::string bytes = context.read_document(path);
    // The reader stops a little past this size; what it read is no whole file.
    if (bytes.size() > kMostDocumentBytes) {
      throw Failure(SourceName(path) + ": larger than " + std::to_string(kMostDocumentBytes >> 20) +
                    " MB, which no file of a pool's picks is");
    }
    ReadOutcome read = ReadImportFile(bytes, SourceName(path), teams);
    for (ImportEntry& entry : read.members) plan.entries.push_back(std::move(entry));
    for (std::string& error : read.errors) plan.errors.push_back(std::move(error));
  }
  return plan;
}

std::string MemberLine(const std::string& verb, int number, const Member& member,
                       const ImportEntry& entry) {
  return verb + " member " + std::to_string(number) + ": " + Quoted(member.name) + " (" +
         Shown(entry.source) + ", " + entry.name_place + ")\n";
}

}  // namespace

ReadOutcome ReadImportFile(const std::string& bytes, const std::string& source,
                           const TeamList& teams) {
  return LooksLikePicks(bytes, source) ? ReadPicksText(bytes, source, teams)
                                       : ReadPicksCsv(bytes, source, teams);
}

int RunImport(Context& context, const std::vector<std::string>& args) {
  const Flags flags =
      ParseFlags("import", args, {{"dry-run", 'n', false}, {"allow-same-name", 0, false}});
  if (flags.operands.empty()) throw UsageError("import needs a FILE (.picks or CSV)", "import");
  const bool dry_run = flags.has("dry-run");
  if (!dry_run) ClaimPool(context);
  const Inspection inspection = RequirePool(context);
  const Pool& pool = inspection.pool;
  Plan plan = ReadAll(context, flags.operands, pool.teams);
  const ImportCheck check =
      CheckImport(pool.teams, pool.members, plan.entries, flags.has("allow-same-name"));
  plan.errors.insert(plan.errors.end(), check.errors.begin(), check.errors.end());
  if (!plan.errors.empty()) {
    for (const std::string& error : plan.errors) context.out << Shown(error) << "\n";
    const size_t count = plan.errors.size();
    throw Failure(std::to_string(count) + (count == 1 ? " problem" : " problems") +
                  " above: nothing imported");
  }
  const int count = static_cast<int>(pool.members.size());
  if (dry_run) {
    for (size_t k = 0; k < check.members.size(); ++k) {
      context.out << MemberLine("would add", count + static_cast<int>(k) + 1, check.members[k],
                                plan.entries[k]);
    }
    context.out << "nothing changed: a dry run writes nothing\n";
    return 0;
  }
  DataFiles files(context.fs);
  AddMembers(files, pool.teams, count, check.members, [&](int number, const Member& member) {
    const ImportEntry& entry = plan.entries[static_cast<size_t>(number - count - 1)];
    context.out << MemberLine("added", number, member, entry);
    LogChange(context, "import", AddedText(number, member, entry.source));
  });
  const int now = count + static_cast<int>(check.members.size());
  context.out << "the pool has " << now << (now == 1 ? " member" : " members") << " now\n";
  return 0;
}

}  // namespace dribloto::organiser
