/*
 * Shows or replaces the six round weights from the command line. The arguments are sorted into
 * numbers and the rest, only so that a minus sign survives option parsing; the weights themselves
 * are then read from the arguments in their original order. Parsing finishes before the pool is
 * claimed or a file is written, so a bad argument changes nothing. A successful change is written,
 * printed and logged with the weights it replaced.
 */
#include "organiser/weights.h"

#include <charconv>

#include "console/data_files.h"
#include "scoring/weights_file.h"

namespace dribloto::organiser {
namespace {

// A negative weight looks like an option to getopt: arguments that are
// numbers are kept from it, and the rest read as flags.
bool LooksLikeNumber(const std::string& text) {
  const size_t digits = text.starts_with('-') ? 1 : 0;
  // A lone "-" has no digits after the sign and is no number, nor is an empty text; "-4" is one,
  // while "1.5" goes with the rest and is refused later by ParseWeights.
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

}  // namespace

RoundWeights ParseWeights(const std::vector<std::string>& texts) {
  if (texts.size() != static_cast<size_t>(bracket::kRounds)) {
    throw UsageError(
        "weights takes no argument or six, one per round; not " + std::to_string(texts.size()),
        "weights");
  }
  RoundWeights weights{};
  for (int round = 1; round <= bracket::kRounds; ++round) {
    const std::string& text = texts[round - 1];
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus but no plus or leading blank, and stops at the first character it
    // cannot use: "1.5" gives 1 with `end` at the point, so the end must be checked too. 32768
    // fits an int and is caught only by the range, which keeps the cast below exact.
    if (ec != std::errc() || end != text.data() + text.size() || value < -32768 || value > 32767) {
      throw UsageError("the weight of " + RoundName(round) + " is a whole number from -32768 to " +
                           "32767, not " + Quoted(text),
                       "weights");
    }
    weights[round] = static_cast<int16_t>(value);
  }
  return weights;
}

std::string WeightsText(const RoundWeights& weights) {
  std::string text;
  for (int round = 1; round <= bracket::kRounds; ++round) {
    text += (round == 1 ? "" : " ") + std::to_string(weights[round]);
  }
  return text;
}

int RunWeights(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> numbers, rest;
  for (const std::string& arg : args) (LooksLikeNumber(arg) ? numbers : rest).push_back(arg);
  const Flags flags = ParseFlags("weights", rest, {});
  // This list only tells whether anything was given. Its order is not the user's: "1 x 3" becomes
  // 1, 3, x.
  numbers.insert(numbers.end(), flags.operands.begin(), flags.operands.end());
  if (numbers.empty()) {
    context.out << WeightsText(RequirePool(context).pool.weights) << "\n";
    return 0;
  }
  // Arguments in the order given, so that a complaint names the right round.
  std::vector<std::string> given;
  for (const std::string& arg : args) {
    if (arg != "--") given.push_back(arg);
  }
  const RoundWeights weights = ParseWeights(given);
  ClaimPool(context);
  // The weights file itself may be what is wrong: setting it mends it.
  const Inspection inspection = RequirePool(context, true);
  DataFiles files(context.fs);
  WriteWeightsFile(files, weights);
  bool readable = true;
  for (const Problem& problem : inspection.problems) readable &= problem.file != kWeightsFile;
  const std::string was = readable ? WeightsText(inspection.pool.weights) : "not readable";
  context.out << "weights: " << WeightsText(weights) << "\n";
  LogChange(context, "weights", WeightsText(weights) + ", were " + was);
  return 0;
}

}  // namespace dribloto::organiser
