#include "standings/failure_message.h"

#include "outcomes/results_file.h"
#include "tournament/master_file.h"

namespace dribloto::standings {

std::string PathIn(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string DescribeFailure(const Failure& failure, const std::string& folder) {
  const std::string message = failure.what();
  const std::string& detail = failure.detail();
  // The pool loader names the count rather than the file it read it from.
  const std::string kCount = "participant ";
  if (detail.rfind(kCount, 0) == 0) {
    return PathIn(folder, kMasterFile) + ": the participant count, " +
           detail.substr(kCount.size()) + ", is above 15";
  }
  std::string what = message;
  if (message == "Input past end of file") {
    what = "ends early (a value is missing)";
  } else if (message == "Overflow") {
    what = "holds a number out of range (-32768 to 32767)";
  } else if (!what.empty() && what[0] >= 'A' && what[0] <= 'Z' &&
             (what.size() < 2 || what[1] < 'A' || what[1] > 'Z')) {
    what[0] = static_cast<char>(what[0] - 'A' + 'a');
  }
  // A result that cannot stand: the organiser's tool lists every such problem.
  if (detail == kResultsFile && message.find("did not play") != std::string::npos) {
    what += " ('dribloto-pool check' lists every problem)";
  }
  return detail.empty() ? what : PathIn(folder, detail) + ": " + what;
}

}  // namespace dribloto::standings
