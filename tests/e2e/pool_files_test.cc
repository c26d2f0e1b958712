// dribloto-pool and the dialogue in pool folders set up to hurt them through
// the files around the data: a change log that is a link or no file, modes
// and owners a replace must keep, a lock that only a writer may take, a
// change log at its size limit, an output target made read-only, and a
// standard output that fails after the pool has changed.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

namespace fs = std::filesystem;

const Lines kTeams = TeamNames();
const Choices kOutcome = ChoicesFrom([](int s) { return s % 3 == 0 ? 2 : 1; });
constexpr uid_t kNobody = 65534;

// One member, Round 1 in, as the dialogue writes them.
const FileMap& SmallPool() {
  static const FileMap files = [] {
    Lines script = {"", "y"};
    Append(script, TeamEntryAnswers(kTeams));
    Append(script, AddMembersAnswers(0, {{"Ann", ChoicesFrom([](int) { return 1; })}}));
    Append(script, {"n", "n"});
    Append(script, RoundAnswers(1, kOutcome));
    Append(script, {"n", "y", "n", "s"});
    PlainResult run = PlainRun(script);
    EXPECT_EQ(run.exit.code, 0) << run.exit << run.transcript.substr(run.transcript.size() - 300);
    return run.files;
  }();
  return files;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

uid_t OwnerOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_uid : 0;
}

// A log of about 1 MiB (just under the size any pool file may have) that
// holds one correction.
std::string FullLog() {
  std::string log = "2025-03-01 09:00:00 correct: game 5: Old Fix, was Old Slip\n";
  log += std::string((1 << 20) - 20 - log.size(), '#') + "\n";
  return log;
}

// A reader of the pool who may not write it holds what it can lock (the
// folder, and the lock file if it could open that for writing) until the
// object is gone. Needs root, to become that reader.
class ReaderHoldingLocks {
 public:
  explicit ReaderHoldingLocks(const std::string& folder) {
    int held[2], release[2];
    if (::pipe(held) != 0 || ::pipe(release) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(held[0]);
      ::close(release[1]);
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
      const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      const int file = ::open((folder + "/dribloto.lock").c_str(), O_WRONLY | O_CREAT, 0644);
      const bool locked = dir >= 0 && ::flock(dir, LOCK_EX | LOCK_NB) == 0 &&
                          (file < 0 || ::flock(file, LOCK_EX | LOCK_NB) == 0);
      char c = locked ? 'y' : 'n';
      (void)::write(held[1], &c, 1);
      (void)::read(release[0], &c, 1);  // until the parent closes its end
      ::_exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    release_ = release[1];
    char c = 0;
    locked_ = ::read(held[0], &c, 1) == 1 && c == 'y';
    ::close(held[0]);
  }
  ~ReaderHoldingLocks() {
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  bool locked() const { return locked_; }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

TEST(PoolFiles, HostileLogsModesLocksAndTargets) {
  const Lines winners = Winners(kTeams, kOutcome);
  std::string round2;
  for (int slot = 33; slot <= 48; ++slot) round2 += winners[slot] + "\n";
  // Game 1's loser: the correction that makes it the winner.
  const std::string loser = winners[1] == kTeams[0] ? kTeams[1] : kTeams[0];
  const std::string tool = Quote(DRIBLOTO_POOL_BINARY);

  struct Folders {
    TempFolder& pool;
    TempFolder& outside;
  };
  struct Case {
    const char* what;
    std::function<void(Folders)> plant;
    std::string command;  // a shell line run in the pool's folder; $O is the outside folder
    int status;
    std::string err;  // what standard error must hold
    std::function<void(Folders, const FileMap& before)> check;
    bool needs_root = false;
  };
  const auto link_to_secret = [](Folders f) {
    f.outside.Write("secret", "top secret\n");
    ::chmod((f.outside / "secret").c_str(), 0600);
    fs::create_symlink(f.outside / "secret", f.pool / "dribloto.log");
  };
  const auto nothing_changed = [](Folders f, const FileMap& before) {
    EXPECT_EQ(f.pool.Files(), before);
    // What stood there as the log still does.
    EXPECT_FALSE(S_ISREG(ModeOf(f.pool / "dribloto.log")));
    EXPECT_EQ(f.outside.Read("secret").value_or("top secret\n"), "top secret\n");
  };
  const auto changed = [](Folders f, const FileMap& before) {
    EXPECT_NE(f.pool.Files(), before);
    EXPECT_NE(f.pool.Read("dribloto.log"), std::nullopt);
  };
  const std::string correct = tool + " correct --yes 1 " + Quote(loser);
  const std::string enter = tool + " enter - < \"$O/round2.txt\"";
  // --late: the pool has Round 1 in, and the deadline is tested elsewhere.
  const std::string import = tool + " import --late --allow-same-name \"$O/members.csv\"";
  const std::string restore = tool + " restore \"$O/pool.json\"";
  const auto empty_folder_and_document = [&tool](Folders f) {
    ASSERT_EQ(std::system((tool + " -C " + Quote(f.pool.path()) + " export -o " +
                           Quote(f.outside / "pool.json"))
                              .c_str()),
              0);
    for (const auto& [name, bytes] : f.pool.Files()) fs::remove(f.pool / name);
  };

  const Case cases[] = {
      // The change log, looked at without following links.
      {"a link to a secret as the log, correct", link_to_secret, correct, 1,
       "dribloto.log: not a regular file; a change could not be logged, so none is made",
       nothing_changed},
      {"a link to a secret as the log, enter", link_to_secret, enter, 1,
       "dribloto.log: not a regular file", nothing_changed},
      {"a link to a secret as the log, import", link_to_secret, import, 1,
       "dribloto.log: not a regular file", nothing_changed},
      {"a dangling link as the log, correct",
       [](Folders f) { fs::create_symlink(f.outside / "none", f.pool / "dribloto.log"); }, correct,
       1, "dribloto.log: not a regular file", nothing_changed},
      // At its size limit the log starts anew, and the standings read both.
      {"a log at its size limit, correct",
       [](Folders f) { f.pool.Write("dribloto.log", FullLog()); },
       correct + " && " + Quote(DRIBLOTO_STANDINGS_BINARY), 0, "",
       [&loser](Folders f, const FileMap&) {
         EXPECT_EQ(f.pool.Read("dribloto.log.1"), FullLog());
         EXPECT_LT(f.pool.Read("dribloto.log").value_or("").size(), 200u);
         EXPECT_NE(f.pool.Read("dribloto.log").value_or("").find(loser), std::string::npos);
       }},
      // Modes and owners survive a replace, in both programs.
      {"every pool file at 0600, correct",
       [](Folders f) {
         f.pool.Write("dribloto.log", "2025-03-01 09:00:00 enter: Round 1\n");
         for (const auto& [name, bytes] : f.pool.Files()) ::chmod((f.pool / name).c_str(), 0600);
       },
       correct, 0, "",
       [](Folders f, const FileMap&) {
         for (const char* name : {"dribloto.dat", "dribloto.log"}) {
           EXPECT_EQ(ModeOf(f.pool / name) & 07777, 0600u) << name;
         }
       }},
      {"the master file given to nobody at 0640, import",
       [](Folders f) {
         ::chmod((f.pool / "dribloto.mas").c_str(), 0640);
         ASSERT_EQ(::chown((f.pool / "dribloto.mas").c_str(), kNobody, kNobody), 0);
       },
       import, 0, "",
       [](Folders f, const FileMap&) {
         EXPECT_EQ(ModeOf(f.pool / "dribloto.mas") & 07777, 0640u);
         EXPECT_EQ(OwnerOf(f.pool / "dribloto.mas"), kNobody);
       },
       true},
      {"the weights file at 0600, the dialogue",
       [](Folders f) { ::chmod((f.pool / "dribloto.wgt").c_str(), 0600); },
       "printf '%s\\n' '' n n n n 2 3 4 5 6 7 y n s | " + Quote(DRIBLOTO_BINARY) + " >/dev/null", 0,
       "",
       [](Folders f, const FileMap& before) {
         EXPECT_NE(f.pool.Read("dribloto.wgt"), before.at("dribloto.wgt"));
         EXPECT_EQ(ModeOf(f.pool / "dribloto.wgt") & 07777, 0600u);
       }},
      // The lock: one who may only read the pool cannot take it.
      {"a reader holding the folder, correct", [](Folders) {}, correct, 0, "", changed, true},
      {"a lock file a killed run left, correct",
       [](Folders f) { f.pool.Write("dribloto.lock", ""); }, correct, 0, "",
       [](Folders f, const FileMap&) { EXPECT_FALSE(fs::exists(f.pool / "dribloto.lock")); }},
      {"a lock file a killed run left, restore",
       [&](Folders f) {
         empty_folder_and_document(f);
         f.pool.Write("dribloto.lock", "");
       },
       restore, 0, "",
       [](Folders f, const FileMap&) {
         EXPECT_EQ(f.pool.Read("dribloto.mas"), SmallPool().at("dribloto.mas"));
       }},
      // A target made read-only is kept unless forced.
      {"export over a 0444 file",
       [](Folders f) {
         f.outside.Write("kept.json", "kept\n");
         ::chmod((f.outside / "kept.json").c_str(), 0444);
       },
       tool + " export -o \"$O/kept.json\"", 1, "kept.json: read-only; --force replaces it",
       [](Folders f, const FileMap&) { EXPECT_EQ(f.outside.Read("kept.json"), "kept\n"); }},
      {"export --force over a 0444 file",
       [](Folders f) {
         f.outside.Write("kept.json", "kept\n");
         ::chmod((f.outside / "kept.json").c_str(), 0444);
       },
       tool + " export --force -o \"$O/kept.json\"", 0, "",
       [](Folders f, const FileMap&) {
         EXPECT_NE(f.outside.Read("kept.json"), "kept\n");
         EXPECT_EQ(ModeOf(f.outside / "kept.json") & 07777, 0444u);
       }},
      // A changed pool whose output failed has a status of its own.
      {"correct to a full standard output", [](Folders) {}, correct + " >/dev/full", 3,
       "the pool was changed all the same", changed},
      {"enter to a closed standard output", [](Folders) {}, enter + " >&-", 3,
       "the pool was changed all the same", changed},
      {"import to a full standard output", [](Folders) {}, import + " >/dev/full", 3,
       "the pool was changed all the same", changed},
      {"restore to a full standard output", empty_folder_and_document, restore + " >/dev/full", 3,
       "the pool was changed all the same",
       [](Folders f, const FileMap&) { EXPECT_NE(f.pool.Read("dribloto.mas"), std::nullopt); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && ::geteuid() != 0) continue;  // only root can become another user
    TempFolder pool(SmallPool()), outside;
    const Folders f{pool, outside};
    outside.Write("round2.txt", round2);
    ASSERT_EQ(std::system((tool + " -C " + Quote(pool.path()) + " export --csv -o " +
                           Quote(outside / "members.csv"))
                              .c_str()),
              0);
    c.plant(f);
    ::chmod(pool.path().c_str(), 0755);  // a reader may look in
    const FileMap before = pool.Files();
    std::optional<ReaderHoldingLocks> reader;
    if (std::string(c.what).find("reader") != std::string::npos) {
      reader.emplace(pool.path());
      ASSERT_TRUE(reader->locked()) << "the reader could not lock the folder";
    }
    const CommandResult run =
        RunCommand({"/bin/sh", "-c", "O=" + Quote(outside.path()) + "; " + c.command}, pool.path());
    EXPECT_EQ(run.exit.code, c.status) << run.err << run.out.substr(0, 300);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    c.check(f, before);
  }
}

}  // namespace
}  // namespace dribloto::e2e
