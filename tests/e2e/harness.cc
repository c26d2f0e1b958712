#include "harness.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "process.h"

namespace dribloto::e2e {

// ---------------------------------------------------------------- TempFolder

TempFolder::TempFolder(const FileMap& files) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base ? base : "/tmp") + "/dribloto-e2e-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp: " + pattern);
  path_ = pattern;
  for (const auto& [name, bytes] : files) Write(name, bytes);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> TempFolder::Read(const std::string& name) const {
  if (!std::filesystem::is_regular_file(path_ / name)) return std::nullopt;
  return ReadFileOrEmpty(path_ / name);
}

FileMap TempFolder::Files() const {
  FileMap files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = ReadFileOrEmpty(entry.path());
    }
  }
  return files;
}

// ---------------------------------------------------------------- plain mode

PlainSession::PlainSession(const FileMap& files, EnvMap env)
    : folder_(files), env_(std::move(env)) {}

PlainResult PlainSession::Run(const std::vector<std::string>& lines, Millis timeout) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return RunRaw(input, timeout);
}

PlainResult PlainSession::RunRaw(std::string_view input, Millis timeout) {
  home_.Write("input", input);
  const std::string printer = home_ / kPrinterFile;
  const size_t printed_before = ReadFileOrEmpty(printer).size();
  ExecArgs args(DialogueArgv(),
                ProgramEnvironment(home_, DialogueEnvironment(home_, "dumb"), env_));
  const int in = open((home_ / "input").c_str(), O_RDONLY | O_CLOEXEC);
  ProcessOutcome output = RunCaptured(args, folder_.path(), in, timeout);
  PlainResult result;
  result.transcript = std::move(output.out);
  result.errors = std::move(output.err);
  result.exit = output.exit;
  EXPECT_TRUE(result.exit.finished)
      << "dribloto still ran after " << timeout.count() << " ms; its output:\n"
      << result.transcript;
  result.files = folder_.Files();
  std::string printed = ReadFileOrEmpty(printer);
  result.printed = printed.size() > printed_before ? printed.substr(printed_before) : "";
  return result;
}

PlainResult PlainRun(const std::vector<std::string>& lines, const FileMap& files,
                     const EnvMap& env) {
  PlainSession session(files, env);
  return session.Run(lines);
}

}  // namespace dribloto::e2e
