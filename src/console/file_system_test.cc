#include "console/file_system.h"
#include "support/memory_file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

namespace dribloto {
namespace {

// The in-memory fake stands in for the disk in most tests, so it must keep the
// same contract as the real folder; both run the same cases.
class Folder {
 public:
  virtual ~Folder() = default;
  virtual FileSystem& fs() = 0;
};

class MemoryFolder : public Folder {
 public:
  FileSystem& fs() override { return fs_; }

 private:
  MemoryFileSystem fs_;
};

class RealFolder : public Folder {
 public:
  RealFolder() {
    char name[] = "/tmp/dribloto-fs-XXXXXX";
    path_ = mkdtemp(name);
    fs_ = std::make_unique<RealFileSystem>(path_);
  }
  ~RealFolder() override { std::filesystem::remove_all(path_); }
  FileSystem& fs() override { return *fs_; }

 private:
  std::string path_;
  std::unique_ptr<RealFileSystem> fs_;
};

template <typename T>
class FileSystemContract : public ::testing::Test {
 protected:
  int WriteWhole(const std::string& name, std::string_view data) {
    int handle = -1;
    if (int err = fs().Create(name, &handle)) return err;
    int err = fs().Write(handle, data);
    if (err == 0) err = fs().Sync(handle);
    int close_err = fs().Close(handle);
    return err ? err : close_err;
  }
  std::string Read(const std::string& name) {
    std::string contents = "unchanged";
    EXPECT_EQ(fs().ReadFile(name, &contents), 0) << name;
    return contents;
  }
  FileSystem& fs() { return folder_.fs(); }

  T folder_;
};

using Folders = ::testing::Types<MemoryFolder, RealFolder>;
TYPED_TEST_SUITE(FileSystemContract, Folders);

TYPED_TEST(FileSystemContract, WritesReadsRenamesAndRemoves) {
  std::string contents;
  EXPECT_EQ(this->fs().ReadFile("a", &contents), ENOENT);

  ASSERT_EQ(this->WriteWhole("a", "one\r\n"), 0);
  ASSERT_EQ(this->WriteWhole("b", "two, longer\r\n"), 0);
  EXPECT_EQ(this->Read("a"), "one\r\n");

  // Create empties an existing file; several writes append.
  int handle = -1;
  ASSERT_EQ(this->fs().Create("b", &handle), 0);
  EXPECT_EQ(this->fs().Write(handle, "x"), 0);
  EXPECT_EQ(this->fs().Write(handle, "y"), 0);
  EXPECT_EQ(this->fs().Close(handle), 0);
  EXPECT_EQ(this->Read("b"), "xy");

  // Rename replaces the target and the source is gone.
  EXPECT_EQ(this->fs().Rename("a", "b"), 0);
  EXPECT_EQ(this->fs().SyncFolder(), 0);
  EXPECT_EQ(this->Read("b"), "one\r\n");
  EXPECT_EQ(this->fs().ReadFile("a", &contents), ENOENT);
  EXPECT_EQ(this->fs().Rename("a", "b"), ENOENT);

  EXPECT_EQ(this->fs().Remove("b"), 0);
  EXPECT_EQ(this->fs().ReadFile("b", &contents), ENOENT);
  EXPECT_EQ(this->fs().Remove("b"), ENOENT);
}

TYPED_TEST(FileSystemContract, EmptyFileIsThereAndEmpty) {
  ASSERT_EQ(this->WriteWhole("empty", ""), 0);
  EXPECT_EQ(this->Read("empty"), "");
}

TEST(RealFileSystem, OneHolderOfTheFolderLockAtATimeAndNoLockFile) {
  char name[] = "/tmp/dribloto-lock-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string folder = name;
  RealFileSystem second(folder);
  {
    RealFileSystem first(folder);
    EXPECT_EQ(first.LockFolder(), 0);
    EXPECT_EQ(first.LockFolder(), 0);  // already held: no second lock
    EXPECT_EQ(second.LockFolder(), EWOULDBLOCK);
  }
  EXPECT_EQ(second.LockFolder(), 0);  // released with its holder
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
    faulty.FailAt(3, ENOSPC, c.from_then_on);
    int handle = -1;
    std::string contents;
    int got[6];
    got[0] = faulty.Create("f", &handle);
    got[1] = faulty.Write(handle, "abc");
    got[2] = faulty.Write(handle, "def");
    got[3] = faulty.Close(handle);
    got[4] = faulty.ReadFile("f", &contents);
    got[5] = faulty.Rename("f", "g");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.expected[i]) << "operation " << i + 1;
    EXPECT_TRUE(faulty.failed());
    EXPECT_EQ(faulty.operations(), 6);
    // The failed write never reached the file.
    EXPECT_EQ(memory.Get(c.from_then_on ? "f" : "g"), "abc");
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
    int results[kOperations] = {faulty.ReadFile("f", &contents),
                                faulty.Create("t", &handle),
                                faulty.Write(handle, "y"),
                                faulty.Sync(handle),
                                faulty.Close(handle),
                                faulty.Rename("t", "u"),
                                faulty.SyncFolder(),
                                faulty.Remove("u")};
    EXPECT_EQ(results[n - 1], EACCES) << n;
    EXPECT_EQ(faulty.operations(), kOperations) << n;
    memory.Remove("t");
  }
}

TEST(FaultyFileSystem, FailedCloseStillReleasesTheHandle) {
  MemoryFileSystem memory;
  FaultyFileSystem faulty(memory);
  int handle = -1;
  ASSERT_EQ(faulty.Create("f", &handle), 0);
  faulty.FailAt(2, EIO, false);
  EXPECT_EQ(faulty.Close(handle), EIO);
  EXPECT_EQ(memory.Close(handle), EBADF);
}

TEST(FaultyFileSystem, WithoutAFaultNothingFails) {
  MemoryFileSystem memory;
  FaultyFileSystem faulty(memory);
  int handle = -1;
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(faulty.Create("f", &handle), 0);
    ASSERT_EQ(faulty.Close(handle), 0);
  }
  EXPECT_FALSE(faulty.failed());
  EXPECT_EQ(faulty.operations(), 200);
}

}  // namespace
}  // namespace dribloto
