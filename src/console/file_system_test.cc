/*
 * Runs one set of contract cases on both the in-memory file system and a real folder, then tries
 * the real one alone against planted links, special files, file modes and the folder lock, and
 * ends with the wrapper that makes chosen operations fail. The shared cases reach their file
 * system through the folder type they are built with, so a rule added there binds both. Writing
 * follows one path: create a temporary file, write, sync, close, rename. The tests on the real
 * disk work in folders of their own under /tmp, removed at the end, so no files pass between them.
 */
#include "console/file_system.h"
#include "support/memory_file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace dribloto {
namespace {

// The in-memory fake stands in for the disk in most tests, so it must keep the
// same contract as the real folder; both run the same cases.
class Folder {
 public:
  virtual ~Folder() = default;
  virtual FileSystem& fs() = 0;
};

// The fake is a member of the fixture, and the test framework builds a new fixture for every test,
// so files from one test are not seen by the next.
class MemoryFolder : public Folder {
 public:
  FileSystem& fs() override { return fs_; }

 private:
  MemoryFileSystem fs_;
};

class RealFolder : public Folder {
 public:
  RealFolder() {
    // mkdtemp writes the chosen name over the X's in place, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/dribloto-fs-XXXXXX";
    path_ = mkdtemp(name);
    fs_ = std::make_unique<RealFileSystem>(path_);
  }
  // The body runs before the members are destroyed, so the folder is deleted while fs_ still
  // exists.
  ~RealFolder() override { std::filesystem::remove_all(path_); }
  FileSystem& fs() override { return *fs_; }

 private:
  std::string path_;
  std::unique_ptr<RealFileSystem> fs_;
};

template <typename T>
class FileSystemContract : public ::testing::Test {
 protected:
  // Does a full atomic replace and returns the first error. The rename comes last and only after
  // everything before it succeeded, so a failed write leaves the old file under `name`.
  int WriteWhole(const std::string& name, std::string_view data) {
    int handle = -1;
    std::string temporary;
    if (int err = fs().CreateTemporary(name, &temporary, &handle)) return err;
    int err = fs().Write(handle, data);
    if (err == 0) err = fs().Sync(handle);
    // Closing happens even after a failed write or sync, so that the handle is not leaked; its own
    // error counts only if nothing failed earlier.
    int close_err = fs().Close(handle);
    if (err == 0) err = close_err;
    return err ? err : fs().Rename(temporary, name);
  }
  // Starts from a non-empty text so that a ReadFile that returns 0 without setting the contents is
  // noticed, even where the file is expected to be empty.
  std::string Read(const std::string& name) {
    std::string contents = "unchanged";
    EXPECT_EQ(fs().ReadFile(name, &contents), 0) << name;
    return contents;
  }
  FileSystem& fs() { return folder_.fs(); }

  T folder_;
};

using Folders = ::testing::Types<MemoryFolder, RealFolder>;
// Every TYPED_TEST of this suite is run twice, once for each folder type.
TYPED_TEST_SUITE(FileSystemContract, Folders);

TYPED_TEST(FileSystemContract, WritesReadsRenamesAndRemoves) {
  std::string contents;
  EXPECT_EQ(this->fs().ReadFile("a", &contents), ENOENT);

  ASSERT_EQ(this->WriteWhole("a", "one\r\n"), 0);
  ASSERT_EQ(this->WriteWhole("b", "two, longer\r\n"), 0);
  EXPECT_EQ(this->Read("a"), "one\r\n");

  // Several writes append.
  int handle = -1;
  // Receives the temporary name. The file is never renamed, so it is read back under this name and
  // not as "c".
  std::string c;
  ASSERT_EQ(this->fs().CreateTemporary("c", &c, &handle), 0);
  EXPECT_EQ(this->fs().Write(handle, "x"), 0);
  EXPECT_EQ(this->fs().Write(handle, "y"), 0);
  EXPECT_EQ(this->fs().Close(handle), 0);
  EXPECT_EQ(this->Read(c), "xy");

  // Rename replaces the target and the source is gone.
  EXPECT_EQ(this->fs().Rename("a", "b"), 0);
  EXPECT_EQ(this->fs().SyncFolder(), 0);
  EXPECT_EQ(this->Read("b"), "one\r\n");
  EXPECT_EQ(this->fs().ReadFile("a", &contents), ENOENT);
  // The source is already gone, so this must fail without harming the target: removing "b" just
  // below still succeeds.
  EXPECT_EQ(this->fs().Rename("a", "b"), ENOENT);

  EXPECT_EQ(this->fs().Remove("b"), 0);
  EXPECT_EQ(this->fs().ReadFile("b", &contents), ENOENT);
  EXPECT_EQ(this->fs().Remove("b"), ENOENT);
}

// Every temporary file is new: its own name each time, empty, and nothing
// that held a name before (the target, an earlier temporary file) changes.
TYPED_TEST(FileSystemContract, TemporaryFilesAreNewEveryTime) {
  ASSERT_EQ(this->WriteWhole("dribloto.wgt", "old"), 0);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    std::string name;
    int handle = -1;
    ASSERT_EQ(this->fs().CreateTemporary("dribloto.wgt", &name, &handle), 0);
    EXPECT_TRUE(IsTemporaryNameOf(name, "dribloto.wgt")) << name;
    // Read while the handle is still open and nothing is written: the file must already stand
    // under its name, and be empty.
    EXPECT_EQ(this->Read(name), "");
    EXPECT_EQ(this->fs().Write(handle, "temporary " + std::to_string(i)), 0);
    EXPECT_EQ(this->fs().Close(handle), 0);
    names.push_back(name);
  }
  // Read back once all three exist. Had the third call reused the first name, index 0 would show
  // "temporary 2" here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(this->Read(names[i]), "temporary " + std::to_string(i));
  EXPECT_EQ(this->Read("dribloto.wgt"), "old");
}

TYPED_TEST(FileSystemContract, EmptyFileIsThereAndEmpty) {
  ASSERT_EQ(this->WriteWhole("empty", ""), 0);
  EXPECT_EQ(this->Read("empty"), "");
}

TEST(TemporaryName, OnePatternTellsTemporaryFilesApart) {
  // Number 0 still fills all six places; a shorter suffix would fail the length check of
  // IsTemporaryName.
  EXPECT_EQ(TemporaryNameFor("dribloto.mas", 0), "dribloto.mas.new.000000");
  EXPECT_NE(TemporaryNameFor("dribloto.mas", 1), TemporaryNameFor("dribloto.mas", 62));
  struct Case {
    const char* name;
    bool temporary;
    // The expected IsTemporaryNameOf for the target "dribloto.mas". It can be true only where
    // `temporary` is, while the temporary file of another target has true and false.
    bool of_master;
  };
  const Case cases[] = {
      {"dribloto.mas.new.a1B2c3", true, true},
      {"dribloto.wgt.new.000000", true, false},
      {"page.html.new.zzzzzz", true, false},
      {"dribloto.mas.new", false, false},          // the name of an older release
      {"dribloto.mas.new.a1B2c", false, false},    // too short
      {"dribloto.mas.new.a1B2c34", false, false},  // too long
      {"dribloto.mas.new.a1-2c3", false, false},
      {"dribloto.mas.old.a1B2c3", false, false},
      {".new.a1B2c3", false, false},  // no target
      {"dribloto.mas", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
    EXPECT_EQ(IsTemporaryNameOf(c.name, "dribloto.mas"), c.of_master) << c.name;
  }
  // The last number has all 64 bits set, so the bits above the lowest 36 must neither lengthen the
  // suffix nor bring in other characters.
  for (uint64_t number : {0ull, 1ull, 12345678901ull, ~0ull}) {
    EXPECT_TRUE(IsTemporaryNameOf(TemporaryNameFor("x", number), "x")) << number;
  }
}

// Sets up and inspects the folder with the standard library instead of RealFileSystem, so that a
// mistake in the code under test cannot hide itself.
class PlantedFolder : public ::testing::Test {
 protected:
  PlantedFolder() {
    char name[] = "/tmp/dribloto-planted-XXXXXX";
    folder_ = mkdtemp(name);
  }
  ~PlantedFolder() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  void Write(const std::string& name, const std::string& contents) const {
    std::ofstream(Path(name), std::ios::binary) << contents;
  }
  // A file that cannot be opened also gives an empty string, so this cannot tell a missing file
  // from an empty one.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string folder_;
};

// Whatever stands at the name a temporary file would take is passed over and
// left exactly as it was: the file the temporary file goes to is always new.
TEST_F(PlantedFolder, TemporaryFileNeverReusesWhatIsThere) {
  Write("dribloto.wgt", "weights");
  const std::string first = TemporaryNameFor("page.html", 7);
  const std::function<void()> plants[] = {
      [&] { std::filesystem::create_symlink(Path("dribloto.wgt"), Path(first)); },
      [&] { std::filesystem::create_hard_link(Path("dribloto.wgt"), Path(first)); },
      [&] { std::filesystem::create_symlink(Path("nowhere"), Path(first)); },
      [&] { Write(first, "left by a killed run"); },
      [&] { std::filesystem::create_directory(Path(first)); },
  };
  for (const auto& plant : plants) {
    plant();
    // Numbering restarts at 7 for every plant: the first name tried is the taken one, and the
    // second, numbered 8, is free.
    uint64_t next = 7;
    RealFileSystem fs(folder_, [&next] { return next++; });
    std::string name;
    int handle = -1;
    ASSERT_EQ(fs.CreateTemporary("page.html", &name, &handle), 0);
    EXPECT_EQ(name, TemporaryNameFor("page.html", 8));
    EXPECT_EQ(fs.Write(handle, "page"), 0);
    EXPECT_EQ(fs.Close(handle), 0);
    EXPECT_EQ(Read(name), "page");
    // Writing through the symbolic or the hard link would have turned "weights" into "page";
    // following the dangling link would have created "nowhere".
    EXPECT_EQ(Read("dribloto.wgt"), "weights");
    EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
    // Removes a planted link itself, not what it leads to. Both names must be free again, or the
    // next plant would throw and number 8 would be taken.
    std::filesystem::remove_all(Path(first));
    std::filesystem::remove(Path(name));
  }
  // A folder where every name tried is taken gives up without creating one.
  Write(first, "taken");
  // This source gives 7 every time, so no try can succeed and CreateTemporary has to stop by
  // itself. The two entries counted below are dribloto.wgt and the taken name.
  RealFileSystem stuck(folder_, [] { return uint64_t{7}; });
  std::string name;
  int handle = -1;
  EXPECT_EQ(stuck.CreateTemporary("page.html", &name, &handle), EEXIST);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

// What stands in a data file's place is read only when it is a regular file
// of a sane size, and never waited on; a file of the tools' own is never
// read through a link, not even one to a regular file.
TEST_F(PlantedFolder, ReadsOnlyRegularFilesOfABoundedSize) {
  Write("data", "1\r\n");
  std::filesystem::create_symlink(Path("data"), Path("link"));
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", Path("zero"));
  std::filesystem::create_directory(Path("folder"));
  std::filesystem::create_symlink(Path("loop"), Path("loop"));
  std::filesystem::create_symlink(Path("missing"), Path("dangling"));
  Write("largest", std::string(kLargestReadableFile, 'x'));
  Write("huge", "");
  // One byte over the limit, 1048577 against the 1048576 of "largest", so the two files test both
  // sides of the boundary.
  std::filesystem::resize_file(Path("huge"), kLargestReadableFile + 1);
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, Path("socket").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct Case {
    const char* name;
    int err;      // ReadFile
    int own_err;  // ReadOwnFile
    size_t size;
  };
  // The two readers differ in three rows, "link", "loop" and "dangling": ReadOwnFile refuses the
  // link itself, whatever it leads to, while ReadFile reports what following it gives.
  const Case cases[] = {
      {"data", 0, 0, 3},
      {"link", 0, kNotARegularFile, 3},
      {"largest", 0, 0, static_cast<size_t>(kLargestReadableFile)},
      {"fifo", kNotARegularFile, kNotARegularFile, 0},
      {"zero", kNotARegularFile, kNotARegularFile, 0},
      {"socket", kNotARegularFile, kNotARegularFile, 0},
      {"folder", EISDIR, EISDIR, 0},
      {"loop", ELOOP, kNotARegularFile, 0},
      {"dangling", ENOENT, kNotARegularFile, 0},
      {"huge", EOVERFLOW, EOVERFLOW, 0},
      {"missing", ENOENT, ENOENT, 0},
  };
  RealFileSystem fs(folder_);
  for (const Case& c : cases) {
    std::string contents;
    EXPECT_EQ(fs.ReadFile(c.name, &contents), c.err) << c.name;
    if (c.err == 0) {
      EXPECT_EQ(contents.size(), c.size) << c.name;
    }
    EXPECT_EQ(fs.ReadOwnFile(c.name, &contents), c.own_err) << c.name;
  }
  ::close(socket_fd);
}

// A replace gives the new file the old one's mode (the file a link leads
// to, for a link), and a new file the usual one.
TEST_F(PlantedFolder, TheNewFileKeepsTheOldFilesMode) {
  Write("private", "old");
  ::chmod(Path("private").c_str(), 0600);
  Write("shared", "old");
  ::chmod(Path("shared").c_str(), 0664);
  Write("kept", "old");
  ::chmod(Path("kept").c_str(), 0444);
  std::filesystem::create_symlink(Path("private"), Path("to-private"));
  // The mask belongs to the whole process, so it is fixed here and put back at the end. With 022 a
  // new file gets 0666 less 022, which is 0644; "shared" must still come out as 0664, although the
  // mask would take away its group write bit.
  const mode_t mask = ::umask(022);
  struct Case {
    const char* target;
    mode_t mode;
  };
  const Case cases[] = {
      {"private", 0600}, {"shared", 0664}, {"kept", 0444}, {"to-private", 0600}, {"new", 0644}};
  RealFileSystem fs(folder_);
  for (const Case& c : cases) {
    std::string name;
    int handle = -1;
    ASSERT_EQ(fs.CreateTemporary(c.target, &name, &handle), 0) << c.target;
    EXPECT_EQ(fs.Close(handle), 0);
    struct stat info {};
    ASSERT_EQ(::stat(Path(name).c_str(), &info), 0);
    // The mask 07777 drops the file type bits that stat puts in the same field.
    EXPECT_EQ(info.st_mode & 07777, c.mode) << c.target;
  }
  ::umask(mask);
}

TEST(RealFileSystem, OneHolderOfTheFolderLockAtATimeAndTheLockFileGoesWithIt) {
  char name[] = "/tmp/dribloto-lock-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string folder = name;
  {
    RealFileSystem second(folder);
    {
      // The inner scope ends the first holder while the second object lives on, so the lock can be
      // seen to pass from one to the other.
      RealFileSystem first(folder);
      EXPECT_EQ(first.LockFolder(), 0);
      EXPECT_EQ(first.LockFolder(), 0);  // already held: no second lock
      // An flock lock belongs to the open file, not to the process, so two objects in one process
      // conflict just as two processes would.
      EXPECT_EQ(second.LockFolder(), EWOULDBLOCK);
    }
    EXPECT_EQ(second.LockFolder(), 0);  // released with its holder
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

TEST(FaultyFileSystem, FailsTheChosenOperationOnceOrFromThenOn) {
  struct Case {
    bool from_then_on;
    int expected[6];  // results of operations 1..6
  };
  const Case cases[] = {
      {false, {0, 0, ENOSPC, 0, 0, 0}},
      {true, {0, 0, ENOSPC, ENOSPC, ENOSPC, ENOSPC}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem memory;
    FaultyFileSystem faulty(memory);
    // Operation 3 is the second write. With a single fault the close and rename still work, so
    // "abc" ends up in "g"; with a lasting one the rename fails too and "abc" stays under the
    // temporary name.
    faulty.FailAt(3, ENOSPC, c.from_then_on);
    int handle = -1;
    std::string contents;
    int got[6];
    std::string f;
    got[0] = faulty.CreateTemporary("x", &f, &handle);
    got[1] = faulty.Write(handle, "abc");
    got[2] = faulty.Write(handle, "def");
    got[3] = faulty.Close(handle);
    got[4] = faulty.ReadFile(f, &contents);
    got[5] = faulty.Rename(f, "g");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.expected[i]) << "operation " << i + 1;
    EXPECT_TRUE(faulty.failed());
    // Failed operations are counted as well, so the total is 6 in both cases.
    EXPECT_EQ(faulty.operations(), 6);
    // The failed write never reached the file.
    EXPECT_EQ(memory.Get(c.from_then_on ? f : "g"), "abc");
  }
}

TEST(FaultyFileSystem, EveryOperationCountsAndCanFail) {
  MemoryFileSystem memory;
  memory.Set("f", "x");
  const int kOperations = 8;
  for (int n = 1; n <= kOperations; ++n) {
    FaultyFileSystem faulty(memory);
    faulty.FailAt(n, EACCES, false);
    int handle = -1;
    std::string contents;
    // Given a name beforehand for the round in which CreateTemporary is the call that fails, so
    // that the later calls and the clean-up have one to use.
    std::string t = TemporaryNameFor("t", 0);
    // A braced list is evaluated from left to right, so operation n is the one whose result lands
    // at index n - 1.
    int results[kOperations] = {faulty.ReadFile("f", &contents),
                                faulty.CreateTemporary("t", &t, &handle),
                                faulty.Write(handle, "y"),
                                faulty.Sync(handle),
                                faulty.Close(handle),
                                faulty.Rename(t, "u"),
                                faulty.SyncFolder(),
                                faulty.Remove("u")};
    EXPECT_EQ(results[n - 1], EACCES) << n;
    EXPECT_EQ(faulty.operations(), kOperations) << n;
    // The memory is shared by all rounds. Where the rename failed, the temporary file is still
    // there and is cleared; in other rounds it may be gone already, so the result is ignored.
    memory.Remove(t);
  }
}

TEST(FaultyFileSystem, FailedCloseStillReleasesTheHandle) {
  MemoryFileSystem memory;
  FaultyFileSystem faulty(memory);
  int handle = -1;
  std::string f;
  ASSERT_EQ(faulty.CreateTemporary("f", &f, &handle), 0);
  // Operations count from the construction of the wrapper, not from this call: CreateTemporary was
  // number 1, so Close is number 2.
  faulty.FailAt(2, EIO, false);
  EXPECT_EQ(faulty.Close(handle), EIO);
  // Asks the underlying file system directly; EBADF shows that the handle was already released
  // there despite the reported error.
  EXPECT_EQ(memory.Close(handle), EBADF);
}

TEST(FaultyFileSystem, WithoutAFaultNothingFails) {
  MemoryFileSystem memory;
  FaultyFileSystem faulty(memory);
  int handle = -1;
  std::string f;
  for (int i = 0; i < 100; ++i) {
    // Nothing is renamed or removed, so the temporary files pile up and each round needs another
    // free name for the same target. Two calls in each of 100 rounds make the 200 operations.
    ASSERT_EQ(faulty.CreateTemporary("f", &f, &handle), 0);
    ASSERT_EQ(faulty.Close(handle), 0);
  }
  EXPECT_FALSE(faulty.failed());
  EXPECT_EQ(faulty.operations(), 200);
}

}  // namespace
}  // namespace dribloto
