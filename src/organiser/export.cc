#include "organiser/export.h"

#include "organiser/json_text.h"
#include "organiser/picks_csv.h"

namespace dribloto::organiser {
namespace {

// A list of texts, one a line at `indent`, as the document lays them out.
template <typename Texts>
std::string TextList(const Texts& texts, size_t first, size_t end, const std::string& indent) {
  if (first == end) return "[]";
  std::string json = "[\n";
  for (size_t k = first; k < end; ++k) {
    json += indent + "  " + JsonText(texts[k]) + (k + 1 < end ? ",\n" : "\n");
  }
  return json + indent + "]";
}

}  // namespace

std::string ExportDocument(const Pool& pool) {
  std::string json = "{\n  \"format\": \"dribloto-pool\",\n  \"version\": 1,\n";
  json += "  \"teams\": " + TextList(pool.teams, 1, pool.teams.size(), "  ") + ",\n";
  json += "  \"members\": ";
  if (pool.members.empty()) json += "[]";
  for (size_t k = 0; k < pool.members.size(); ++k) {
    const Member& member = pool.members[k];
    json += std::string(k == 0 ? "[\n" : ",\n") +
            "    {\n      \"number\": " + std::to_string(k + 1) +
            ",\n      \"name\": " + JsonText(member.name) +
            ",\n      \"picks\": " + TextList(member.picks, 1, member.picks.size(), "      ") +
            "\n    }";
  }
  if (!pool.members.empty()) json += "\n  ]";
  json += ",\n  \"results\": " +
          TextList(pool.results.lines, 0, static_cast<size_t>(pool.results.played()), "  ");
  json += ",\n  \"weights\": [";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    json += (round == 1 ? "" : ", ") + std::to_string(pool.weights[round]);
  }
  return json + "]\n}\n";
}

int RunExport(Context& context, const std::vector<std::string>& args) {
  const Flags flags =
      ParseFlags("export", args, {{"output", 'o', true}, {"csv", 0, false}, {"force", 'f', false}});
  if (!flags.operands.empty()) throw UsageError("export takes no arguments but -o FILE", "export");
  if (flags.has("output") && !NamesAFile(flags.values.at("output"))) {
    throw UsageError("-o needs a file name, not a folder", "export");
  }
  const Inspection inspection = RequirePool(context);
  const std::string document =
      flags.has("csv") ? WritePicksCsv(inspection.pool.members) : ExportDocument(inspection.pool);
  if (flags.has("output")) {
    context.write_document(flags.values.at("output"), document, "the document", flags.has("force"));
  } else {
    context.out << document;
  }
  return 0;
}

}  // namespace dribloto::organiser
