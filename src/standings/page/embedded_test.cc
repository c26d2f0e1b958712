/*
 * Checks the page's base64, SHA-256 and policy source against fixed strings. Digests are compared
 * in their base64 form, so a fault in Base64 also shows up in the other two tests.
 */
#include "standings/page/embedded.h"

#include <gtest/gtest.h>

#include <string>

namespace dribloto::standings {
namespace {

TEST(Base64, PadsEachLengthAsTheStandardDoes) {
  struct Case {
    std::string bytes, text;
  };
  // The last case gives its length, 3, because a plain literal would end at the leading zero byte.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"},
                        {std::string("\0\xFF\xFE", 3), "AP/+"}};
  for (const Case& c : cases) EXPECT_EQ(Base64(c.bytes), c.text) << c.bytes;
}

// The standard's test vectors, and lengths on both sides of a block's
// padding boundary, where a digest goes wrong first.
TEST(Sha256, MatchesTheStandardsVectors) {
  struct Case {
    std::string bytes, base64;
  };
  // 55 bytes, the 0x80 marker and the 8-byte length fill one 64-byte block exactly; 56 bytes spill
  // into a second.
  const Case cases[] = {
      {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
      {std::string(55, 'a'), "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg="},
      {std::string(56, 'a'), "s1Q5pKxvCUi21vnjxq8PX1kM4g8b3nCQ73lwaG7Gc4o="},
      {std::string(64, 'a'), "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs="},
  };
  for (const Case& c : cases) EXPECT_EQ(Base64(Sha256(c.bytes)), c.base64) << c.bytes.size();
}

TEST(ScriptHashSource, IsThePolicysQuotedSource) {
  EXPECT_EQ(ScriptHashSource("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

}  // namespace
}  // namespace dribloto::standings
