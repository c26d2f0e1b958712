#include "console/storable_text.h"

#include <gtest/gtest.h>

#include "support/memory_screen.h"

namespace dribloto {
namespace {

TEST(StorableText, ADoubleQuoteInsideTheAnswerIsAskedAgain) {
  MemoryScreen screen({"Bob\"s", "\"Smith, Bob", "x"});
  Console console(screen);
  // A quoted answer loses its quotes and may hold a comma; it is storable.
  EXPECT_EQ(AskStorableText(console, "Name"), "Smith, Bob");
  EXPECT_EQ(screen.transcript(), "Name? Bob\"s\nRedo from start\nName? \"Smith, Bob\n");
}

}  // namespace
}  // namespace dribloto
