// dribloto-standings in folders set up to hurt it: things that are not files
// in a data file's place, page paths that lead to pool files or to what is
// not a file, and a standard output that fails. Every run is bounded, so a
// program that hangs in an open fails here instead of blocking the suite.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

namespace fs = std::filesystem;

// A pool of two members with Round 1 in, written as the dialogue writes it.
FileMap SmallPool() {
  const Lines teams = TeamNames();
  // The tests call this function again after a run and compare the files with it, so it must give
  // the same contents at each call. The rules differ on purpose of the check: at s = 3 the outcome
  // is 2, Ann has 1 and Bo 3 % 2 + 1 = 2; at s = 4 all three are 1.
  const Choices outcome = ChoicesFrom([](int s) { return s % 3 == 0 ? 2 : 1; });
  return {{"dribloto.mas", MasterFile(teams, 2)},
          {"dribloto.dat", ResultsFile(Winners(teams, outcome), 1)},
          {"dribloto.wgt", WeightsFile({1, 2, 4, 8, 16, 32})},
          {"dribloto.001", PicksFile("Ann", Winners(teams, ChoicesFrom([](int) { return 1; })))},
          {"dribloto.002",
           PicksFile("Bo", Winners(teams, ChoicesFrom([](int s) { return s % 2 + 1; })))}};
}

// Every name in a folder, with what it is: a test that something was
// "not created" must see FIFOs, links and folders as well as files.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // symlink_status looks at the link itself, so a loop or a dangling link is listed as a link
    // and not followed. Contents are not part of the entry: a file rewritten in place leaves the
    // listing equal.
    names.insert(entry.path().filename().string() + " " +
                 std::to_string(static_cast<int>(entry.symlink_status().type())));
  }
  return names;
}

void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and at most its size less one is copied, so the path stays
  // terminated; a path longer than that would be cut. A failed ASSERT below leaves only this
  // function, and the calling test goes on.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);  // the socket file stays
}

struct Plant {
  const char* what;
  // Must find the path free, since mkfifo and the symlink calls fail on a name that exists. It
  // returns void because ASSERT macros need that.
  std::function<void(const std::string& path)> make;
  const char* problem;  // as the standings say it
};

// Each entry catches a different careless read: opening a FIFO waits for a writer, /dev/zero has
// no end, and a link to itself cannot be resolved.
const Plant kPlants[] = {
    {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
     "is not a regular file (a FIFO, a device or a socket)"},
    {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
     "is not a regular file (a FIFO, a device or a socket)"},
    {"a folder", [](const std::string& path) { fs::create_directory(path); }, "is a folder"},
    {"a link loop", [](const std::string& path) { fs::create_symlink(path, path); },
     "too many levels of links"},
    {"a huge file",
     [](const std::string& path) {
       std::ofstream(path, std::ios::binary) << "\"x\"\r\n";
       // The stream above is a temporary, closed at the end of its statement, so its text is on
       // file before the size changes. 3 << 20 is 3145728 bytes, 3 MiB against the limit of 1 MiB
       // in the message.
       fs::resize_file(path, 3 << 20);
     },
     "is far larger than any pool file (over 1 MiB)"},
};

TEST(HostileFolders, StandingsNameTheFileAndWriteNothing) {
  for (const Plant& plant : kPlants) {
    for (const char* file :
         {"dribloto.mas", "dribloto.dat", "dribloto.wgt", "dribloto.002", "dribloto.cfg"}) {
      SCOPED_TRACE(std::string(plant.what) + " as " + file);
      TempFolder pool(SmallPool());
      TempFolder out;
      // Clears the name for the plant. The small pool has no dribloto.cfg, and there remove just
      // returns false.
      fs::remove(pool / file);
      plant.make(pool / file);
      // Taken after planting, so the planted thing itself must also survive the run under the same
      // type.
      const auto before = Listing(pool.path());
      const CommandResult run =
          RunStandings({"--html", out / "page.html"}, pool.path(), std::chrono::seconds(20));
      EXPECT_EQ(run.exit.code, 1) << run.exit;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "dribloto-standings: " + std::string(file) + ": " + plant.problem + "\n");
      EXPECT_EQ(Listing(pool.path()), before);
      EXPECT_TRUE(fs::is_empty(out.path())) << "the page was written";
    }
  }
}

// Where the page may go: anywhere but over a pool file, wherever links lead,
// and only over a regular file or nothing.
TEST(HostilePageTargets, PoolFilesAndWhatIsNotAFileAreRefused) {
  struct Case {
    // The program runs in the pool's folder, so a relative path returned here is resolved from
    // there.
    const char* what;
    // Sets the scene in the pool's folder and another; returns the --html path.
    std::function<std::string(const TempFolder& pool, const TempFolder& out)> scene;
    // In this table 2 goes with a path that reaches one of the pool's own files, 1 with a target
    // of the wrong kind, and 0 with a page written.
    int exit;
    const char* message;  // part of the one line; "" for none
    bool needs_root = false;
  };
  const auto relative_to = [](const TempFolder& pool, const std::string& path) {
    return fs::relative(path, pool.path()).string();
  };
  const Case cases[] = {
      {"a link planted at the page's temporary name of an older release",
       [](const TempFolder& pool, const TempFolder& out) {
         // A program that wrote its page through this name would overwrite the weights; the
         // comparison of the pool's contents after the run would show it.
         fs::create_symlink(pool / "dribloto.wgt", out / "page.html.new");
         return out / "page.html";
       },
       0, ""},
      {"a hard link planted there",
       [](const TempFolder& pool, const TempFolder& out) {
         fs::create_hard_link(pool / "dribloto.mas", out / "page.html.new");
         return out / "page.html";
       },
       0, ""},
      {"a page beside the data files",
       [](const TempFolder&, const TempFolder&) { return std::string("standings.html"); }, 0, ""},
      {"a dangling link, which is replaced",
       [](const TempFolder&, const TempFolder& out) {
         fs::create_symlink(out / "nowhere", out / "page.html");
         return out / "page.html";
       },
       0, ""},
      {"a device", [](const TempFolder&, const TempFolder&) { return std::string("/dev/full"); }, 1,
       "/dev/full: is a device, not a file for the page", true},
      {"a FIFO",
       [](const TempFolder&, const TempFolder& out) {
         ::mkfifo((out / "page.html").c_str(), 0644);
         return out / "page.html";
       },
       1, "page.html: is a FIFO, not a file for the page"},
      {"a socket",
       [](const TempFolder&, const TempFolder& out) {
         MakeSocket(out / "page.html");
         return out / "page.html";
       },
       1, "page.html: is a socket, not a file for the page"},
      {"a folder",
       [](const TempFolder&, const TempFolder& out) {
         fs::create_directory(out / "sub");
         return out / "sub";
       },
       1, "sub: is a folder, not a file for the page"},
      {"a link loop",
       [](const TempFolder&, const TempFolder& out) {
         fs::create_symlink(out / "page.html", out / "page.html");
         return out / "page.html";
       },
       1, "page.html: too many levels of links"},
      {"a data file by its name",
       [](const TempFolder&, const TempFolder&) { return std::string("dribloto.mas"); }, 2,
       "dribloto.mas: that is the pool's own file dribloto.mas"},
      {"a picks file not written yet",
       [](const TempFolder&, const TempFolder&) { return std::string("dribloto.015"); }, 2,
       "that is the pool's own file dribloto.015"},
      {"the printer's file",
       [](const TempFolder& pool, const TempFolder&) { return pool / "dribloto.prn"; }, 2,
       "that is the pool's own file dribloto.prn"},
      {"a data file's temporary name",
       [](const TempFolder&, const TempFolder&) { return std::string("dribloto.dat.new.Ab3dE6"); },
       2, "that is the pool's own file dribloto.dat.new.Ab3dE6"},
      {"a data file through a link to the pool folder",
       [](const TempFolder& pool, const TempFolder& out) {
         fs::create_directory_symlink(pool.path(), out / "pool");
         return out / "pool/dribloto.dat";
       },
       2, "that is the pool's own file dribloto.dat"},
      {"a data file by a path that leaves the pool and comes back",
       [&](const TempFolder& pool, const TempFolder& out) {
         // With the folders /tmp/a for the pool and /tmp/b for the other, this gives
         // ../b/../a/dribloto.001, so comparing the text of the path with the file's name is not
         // enough.
         return relative_to(pool, out.path()) + "/../" + pool.path().filename().string() +
                "/dribloto.001";
       },
       2, "that is the pool's own file dribloto.001"},
      {"a link elsewhere to a data file",
       [](const TempFolder& pool, const TempFolder& out) {
         fs::create_symlink(pool / "dribloto.wgt", out / "page.html");
         return out / "page.html";
       },
       2, "that is the pool's own file dribloto.wgt"},
      {"a hard link elsewhere to a data file",
       [](const TempFolder& pool, const TempFolder& out) {
         // A hard link has no target to follow: only the file's identity, its device and inode
         // numbers, ties page.html to the picks file.
         fs::create_hard_link(pool / "dribloto.002", out / "page.html");
         return out / "page.html";
       },
       2, "that is the pool's own file dribloto.002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && ::geteuid() != 0) {
      std::printf("skipped (needs root): %s\n", c.what);
      continue;
    }
    TempFolder pool(SmallPool());
    TempFolder out;
    const std::string page = c.scene(pool, out);
    // Both listings come after the scene is set, so links and FIFOs made by it count as there
    // before. A refused run must leave them equal, with no temporary file added.
    const auto pool_before = Listing(pool.path());
    const auto out_before = Listing(out.path());
    struct stat device_before {};
    ::stat("/dev/full", &device_before);
    const CommandResult run = RunStandings({"--html", page}, pool.path(), std::chrono::seconds(20));
    EXPECT_EQ(run.exit.code, c.exit) << run.exit << run.err;
    for (const auto& [name, contents] : SmallPool()) EXPECT_EQ(pool.Read(name), contents) << name;
    if (c.exit == 0) {
      EXPECT_EQ(run.err, "");
      // A relative page lies in the pool's folder, not in the test's own. The check below does not
      // follow links, so the dangling link passes only if a real file took its place.
      const fs::path written = fs::path(page).is_absolute() ? fs::path(page) : pool.path() / page;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written))) << written;
      std::ifstream in(written, std::ios::binary);
      const std::string html(std::istreambuf_iterator<char>(in), {});
      // Searching backwards from position 0 can match only at the start, so this tests the prefix.
      EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
      continue;
    }
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(Listing(pool.path()), pool_before);
    EXPECT_EQ(Listing(out.path()), out_before);
    struct stat device_after {};
    ::stat("/dev/full", &device_after);
    // Replacing the device by a file of the same name would change its type or inode, which a
    // check of the exit status alone would miss.
    EXPECT_TRUE(S_ISCHR(device_after.st_mode));
    EXPECT_EQ(device_after.st_ino, device_before.st_ino);
  }
}

// A report that cannot be written is a failure, and then the page is not
// written either: exit status 1 means nothing changed.
TEST(HostilePageTargets, NoPageWhenStandardOutputFails) {
  struct Case {
    const char* what;
    const char* script;  // $S runs the program with the page option
    const char* error;
  };
  // In the last script, read waits on the FIFO until the other side of the pipe has closed its
  // input and writes to it; only then does the program start. Its status is echoed inside the
  // braces, because after the pipeline $? would be that of the right-hand side.
  const Case cases[] = {
      {"closed", "$S >&-", "Bad file descriptor"},
      {"full", "$S >/dev/full", "No space left on device"},
      // The reader is gone before the program starts: the FIFO says when.
      {"a pipe with no reader",
       "mkfifo gone; { read _ < gone; $S; echo \"exit $?\" >&2; } | { exec <&-; echo > gone; }",
       "Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder pool(SmallPool());
    TempFolder out;
    // The scripts use $S without quotes, so the shell splits it at blanks into the program, the
    // option and the path. This works only while neither path holds a blank or a single quote.
    const std::string program =
        std::string("S='") + DRIBLOTO_STANDINGS_BINARY + " --html " + (out / "page.html") + "'; ";
    // Adds the echo of the status only where the script has none: "$S >&-" becomes "$S >&-; echo
    // "exit $?" >&2", while the pipe's script stays as it is.
    const std::string script = std::strstr(c.script, "exit $?") != nullptr
                                   ? std::string(c.script)
                                   : std::string(c.script) + "; echo \"exit $?\" >&2";
    const CommandResult run =
        RunCommand({"/bin/sh", "-c", program + script}, pool.path(), std::chrono::seconds(20));
    // The whole of standard error is compared, the program's message and then the shell's line. A
    // program ended by SIGPIPE would print no message and give another status, so the broken pipe
    // must reach it as a write error.
    EXPECT_EQ(run.err,
              std::string("dribloto-standings: standard output: ") + c.error + "\nexit 1\n");
    // The FIFO of the pipe case is made in the pool's folder, where the shell runs, so it does not
    // disturb this check.
    EXPECT_TRUE(fs::is_empty(out.path())) << "the page was written";
    for (const auto& [name, contents] : SmallPool()) EXPECT_EQ(pool.Read(name), contents) << name;
  }
}

}  // namespace
}  // namespace dribloto::e2e
