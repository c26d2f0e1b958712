#include "console/data_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "console/failure.h"
#include "support/memory_file_system.h"

namespace dribloto {
namespace {

// Reads every value of `contents` as text.
std::vector<std::string> Texts(const std::string& contents) {
  ValueReader reader(contents, "f");
  std::vector<std::string> values;
  while (!reader.AtEnd()) values.push_back(reader.ReadText());
  return values;
}

TEST(ValueReader, TextValues) {
  struct Case {
    const char* contents;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"", {}},
      {"\"Duke\"\r\n\"Texas, Austin\"\r\n", {"Duke", "Texas, Austin"}},
      {"\"\"\r\n", {""}},
      {"  Duke  \r\n", {"Duke"}},  // unquoted: leading and trailing blanks dropped
      {"a,b\r\n", {"a", "b"}},
      {"\"x\"  ,\"y\"\r\n", {"x", "y"}},
      {"\"x\"y\r\n", {"x", "y"}},  // a character after the quote starts the next value
      {"\"no end\r\n\"b\"\r\n", {"no end", "b"}},
      {"\"last\"", {"last"}},  // no line end at the end of the file
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      // An empty line is a value, so an extra line makes a master file incomplete.
      {"\"a\"\r\n\r\n", {"a", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    ASSERT_NO_THROW(got = Texts(c.contents)) << c.contents;
    EXPECT_EQ(got, c.values) << c.contents;
    EXPECT_EQ(ValueReader(c.contents, "f").CountValues(), static_cast<int>(c.values.size()));
  }
}

TEST(ValueReader, IntegerValues) {
  struct Case {
    const char* contents;
    std::vector<int> values;
  };
  const Case cases[] = {
      {"1\r\n-5\r\n0\r\n", {1, -5, 0}},
      {"abc\r\n", {0}},            // not a number
      {"12abc\r\n", {12}},         // characters after the number are ignored
      {"2.5\r\n3.5\r\n", {2, 4}},  // half to even
      {"1e2\r\n", {100}},
      {"\r\n", {0}},
      {"  7  \r\n", {7}},
      {"\t7\r\n", {7}},  // tabs before and inside a number are ignored, as at a question
      {"1\t2\r\n", {12}},
      {"3,4\r\n", {3, 4}},
      {"\"5\"\r\n", {0}},  // a quoted number is text
      {"-32768\r\n32767\r\n", {-32768, 32767}},
  };
  for (const Case& c : cases) {
    ValueReader reader(c.contents, "f");
    std::vector<int> got;
    while (!reader.AtEnd()) got.push_back(reader.ReadInteger());
    EXPECT_EQ(got, c.values) << c.contents;
  }
}

TEST(ValueReader, FailuresNameTheFile) {
  struct Case {
    const char* contents;
    bool integer;
    const char* message;
  };
  const Case cases[] = {
      {"", false, "Input past end of file"}, {"  ", true, "Input past end of file"},
      {"40000\r\n", true, "Overflow"},       {"-32769\r\n", true, "Overflow"},
      {"1e9\r\n", true, "Overflow"},
  };
  for (const Case& c : cases) {
    ValueReader reader(c.contents, "dribloto.wgt");
    try {
      if (c.integer) {
        reader.ReadInteger();
      } else {
        reader.ReadText();
      }
      ADD_FAILURE() << "no failure for " << c.contents;
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), c.message) << c.contents;
      EXPECT_EQ(failure.detail(), "dribloto.wgt");
    }
  }
}

TEST(ValueWriter, WritesTheLineEncodingThatReadsBack) {
  ValueWriter writer;
  writer.Text("Texas, Austin");
  writer.Text("");
  writer.Integer(-5);
  writer.Integer(0);
  EXPECT_EQ(writer.contents(), "\"Texas, Austin\"\r\n\"\"\r\n-5\r\n0\r\n");
  ValueReader reader(writer.contents(), "f");
  EXPECT_EQ(reader.ReadText(), "Texas, Austin");
  EXPECT_EQ(reader.ReadText(), "");
  EXPECT_EQ(reader.ReadInteger(), -5);
  EXPECT_EQ(reader.ReadInteger(), 0);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(DataFiles, OpenAndCanOpen) {
  MemoryFileSystem fs;
  DataFiles files(fs);
  fs.Set("dribloto.mas", "\"a\"\r\n");
  EXPECT_TRUE(files.CanOpen("dribloto.mas"));
  EXPECT_EQ(files.Open("dribloto.mas").ReadText(), "a");
  EXPECT_FALSE(files.CanOpen("dribloto.001"));
  try {
    files.Open("dribloto.001");
    ADD_FAILURE() << "opened a missing file";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "File not found");
    EXPECT_EQ(failure.detail(), "dribloto.001");
  }
}

// Replace issues Create, Write, Sync, Close, Rename, SyncFolder, in this
// order (and Remove after a failure). A fault at any of them must leave the
// old file whole, or the new one once the rename has happened, and no
// temporary file.
TEST(DataFiles, ReplaceLeavesOldOrNewFileAndNoTemporary) {
  struct Case {
    int operation;
    int err;
    bool new_contents;
    const char* message;
  };
  const Case cases[] = {
      {1, ENOSPC, false, "Disk full"},         {2, ENOSPC, false, "Disk full"},
      {3, EIO, false, "Disk I/O error"},       {4, ENOSPC, false, "Disk full"},
      {5, EACCES, false, "Permission denied"}, {6, EIO, true, "Disk I/O error"},
  };
  for (bool from_then_on : {false, true}) {
    for (const Case& c : cases) {
      MemoryFileSystem memory;
      memory.Set("dribloto.wgt", "old");
      FaultyFileSystem faulty(memory);
      faulty.FailAt(c.operation, c.err, from_then_on);
      DataFiles files(faulty);
      std::string where = "operation " + std::to_string(c.operation);
      try {
        files.Replace("dribloto.wgt", "new contents");
        ADD_FAILURE() << "no failure at " << where;
      } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), c.message) << where;
        EXPECT_EQ(failure.detail(), "dribloto.wgt") << where;
      }
      EXPECT_EQ(memory.Get("dribloto.wgt"), c.new_contents ? "new contents" : "old") << where;
      // Only when the removal is failed too may the temporary file stay; it is
      // harmless: nothing reads it, and the next Replace takes a new name.
      bool left = from_then_on && c.operation >= 2 && c.operation <= 5;
      EXPECT_EQ(memory.Exists(TemporaryNameFor("dribloto.wgt", 0)), left) << where;
      EXPECT_EQ(memory.files().size(), left ? 2u : 1u) << where;
    }
  }
}

// A temporary file left by a killed run neither blocks the next replace nor
// is reused by it.
TEST(DataFiles, ReplaceBesideALeftoverTemporaryFile) {
  MemoryFileSystem memory;
  const std::string leftover = TemporaryNameFor("dribloto.mas", 0);
  memory.Set("dribloto.mas", "old");
  memory.Set(leftover, "half a file from a crash");
  DataFiles files(memory);
  files.Replace("dribloto.mas", "new");
  EXPECT_EQ(memory.Get("dribloto.mas"), "new");
  EXPECT_EQ(memory.Get(leftover), "half a file from a crash");
  EXPECT_EQ(memory.files().size(), 2u);
}

// A staged file is on disk beside the old one until it is committed; one
// dropped uncommitted leaves nothing behind.
TEST(DataFiles, StagedFileIsPutInPlaceOnlyByCommit) {
  MemoryFileSystem memory;
  memory.Set("page.html", "old");
  DataFiles files(memory);
  {
    StagedFile dropped = files.Stage("page.html", "dropped");
    EXPECT_EQ(memory.files().size(), 2u);
  }
  EXPECT_EQ(memory.files(), (std::map<std::string, std::string>{{"page.html", "old"}}));
  StagedFile staged = files.Stage("page.html", "new");
  EXPECT_EQ(memory.Get("page.html"), "old");
  StagedFile moved = std::move(staged);
  moved.Commit();
  EXPECT_EQ(memory.files(), (std::map<std::string, std::string>{{"page.html", "new"}}));
}

// The same on the real disk: whatever fails, the folder holds the old file or
// the new one and nothing else.
TEST(DataFiles, ReplaceOnTheDisk) {
  char name[] = "/tmp/dribloto-df-XXXXXX";
  const std::string folder = mkdtemp(name);
  const std::string path = folder + "/dribloto.dat";
  for (int operation = 0; operation <= 6; ++operation) {
    std::ofstream(path, std::ios::binary) << "old";
    RealFileSystem disk(folder);
    FaultyFileSystem faulty(disk);
    faulty.FailAt(operation, ENOSPC, false);
    DataFiles files(faulty);
    bool failed = false;
    try {
      files.Replace("dribloto.dat", "\"new\"\r\n");
    } catch (const Failure&) {
      failed = true;
    }
    EXPECT_EQ(failed, operation != 0) << operation;
    std::stringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(contents.str(), operation == 0 || operation == 6 ? "\"new\"\r\n" : "old")
        << operation;
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename(), "dribloto.dat") << operation;
      ++entries;
    }
    EXPECT_EQ(entries, 1) << operation;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dribloto
