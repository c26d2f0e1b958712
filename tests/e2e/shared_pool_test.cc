// Two runs on one pool folder at once: the second is turned away before it
// reads or writes anything, and the first one's end, however it comes, frees
// the pool for the next run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

struct PlainEnd {
  int status = -1;  // the exit status, or -1 when it did not exit
  std::string output;
};

// dribloto in plain mode in `folder`, with `input` as its whole standard
// input, run to its end. A run that gets nothing more to read ends by itself.
PlainEnd RunIn(const std::filesystem::path& folder, const std::string& input) {
  char path[] = "PATH=/usr/bin:/bin";
  char locale[] = "LC_ALL=C";
  char term[] = "TERM=dumb";
  char* envp[] = {path, locale, term, nullptr};
  char* argv[] = {const_cast<char*>(DRIBLOTO_BINARY), nullptr};
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(DRIBLOTO_BINARY, argv, envp);
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // A few bytes: the pipe takes them all before the program reads any.
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(in[1]);
  PlainEnd end;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      end.output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
  return end;
}

TEST(SharedPool, ASecondRunIsTurnedAwayUntilTheFirstHasEnded) {
  PtyOptions options;
  options.files = {{"dribloto.mas", MasterFile(TeamNames(), 0)},
                   {"dribloto.dat", ""},
                   {"dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1})}};
  PtySession first(options);
  ASSERT_TRUE(first.WaitForText("Press any key to continue"));
  first.Enter();
  ASSERT_TRUE(first.WaitForText("Do you wish to add members to the pool (y or n)? "));
  const FileMap files = first.folder().Files();

  PlainEnd second = RunIn(first.folder().path(), "\n\n");
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("v3.0\nFile already open in data-file test (another run is using "
                               "this pool)\nHit any key to return to system\n"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(first.folder().Files(), files);

  // Killed outright, the first run still leaves the pool free; the empty
  // lock file it could not remove is taken over, and removed, by the next.
  ASSERT_EQ(files.count("dribloto.lock"), 1u);
  FileMap pool = files;
  pool.erase("dribloto.lock");
  first.Signal(SIGKILL);
  EXPECT_EQ(first.WaitExit().signal, SIGKILL);
  PlainEnd third = RunIn(first.folder().path(), "\nn\nn\n");
  EXPECT_EQ(third.status, 0) << third.output;
  EXPECT_NE(third.output.find("Do you wish to add members to the pool (y or n)? n\n"),
            std::string::npos)
      << third.output;
  EXPECT_EQ(first.folder().Files(), pool);
}

}  // namespace
}  // namespace dribloto::e2e
