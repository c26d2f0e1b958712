#include "command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace dribloto::e2e {
CommandResult RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         Millis timeout, const EnvMap& env) {
  TempFolder home;
  std::map<std::string, std::string> vars = {
      {"PATH", std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin"},
      {"HOME", home.path().string()},
      {"LC_ALL", "C.UTF-8"},
  };
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) vars[name] = value;
  }
  for (const auto& [name, value] : env) {
    if (value)
      vars[name] = *value;
    else
      vars.erase(name);
  }
  // Built before fork, so the child only calls exec.
  std::vector<std::string> strings;
  for (const auto& [name, value] : vars) strings.push_back(name + "=" + value);
  std::vector<char*> envp, args;
  for (std::string& entry : strings) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_strings = argv;
  for (std::string& arg : arg_strings) args.push_back(arg.data());
  args.push_back(nullptr);

  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const int null_in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    setsid();  // no controlling terminal
    dup2(null_in, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  close(null_in);
  close(out[1]);
  close(err[1]);

  ChildOutput output = CollectOutput(child, out[0], err[0], timeout);
  CommandResult result{std::move(output.out), std::move(output.err), output.exit};
  EXPECT_TRUE(result.exit.finished) << argv[0] << " still ran after " << timeout.count() << " ms";
  return result;
}

CommandResult RunStandings(const std::vector<std::string>& args,
                           const std::filesystem::path& folder, Millis timeout) {
  std::vector<std::string> argv = {DRIBLOTO_STANDINGS_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, folder, timeout);
}

}  // namespace dribloto::e2e
