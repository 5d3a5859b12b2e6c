/*
 * Checks the Base64 string coder through helpers that also expect a 0 result: the standard vectors
 * in both directions, a CRLF after full lines of output, decoding that skips foreign characters,
 * and the -1 result and zero-byte cut-off.
 */
#include "base64.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {
std::string Encode(const std::string& in) {
  std::string out;
  EXPECT_EQ(Base64EncodeString(in, out), 0);
  return out;
}
std::string Decode(const std::string& in) {
  std::string out;
  EXPECT_EQ(Base64DecodeString(in, out), 0);
  return out;
}
}  // namespace

TEST(Base64, Rfc4648Vectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.plain), c.encoded);
    EXPECT_EQ(Decode(c.encoded), c.plain);
  }
  EXPECT_EQ(Encode("\xFF\xFE\xFD"), "//79");
}

TEST(Base64, LineBreaksAfterEveryNineteenFullGroups) {
  // 57 bytes are 19 full groups, 76 characters plus CRLF. 58 bytes add "YQ==" after the break, and
  // 114 bytes break twice for 156. 56 bytes also give 76 characters, but their last group is
  // partial and no break follows.
  std::string enc57 = Encode(std::string(57, 'a'));
  EXPECT_EQ(enc57.size(), 78u);
  EXPECT_EQ(enc57.substr(76), "\r\n");
  std::string enc58 = Encode(std::string(58, 'a'));
  EXPECT_EQ(enc58.size(), 82u);
  EXPECT_EQ(enc58.substr(76, 2), "\r\n");
  EXPECT_EQ(enc58.substr(78), "YQ==");
  std::string enc114 = Encode(std::string(114, 'a'));
  EXPECT_EQ(enc114.size(), 156u);
  EXPECT_EQ(enc114.substr(154), "\r\n");
  EXPECT_EQ(Encode(std::string(56, 'a')).find('\r'), std::string::npos);
}

TEST(Base64, DecodingSkipsForeignCharacters) {
  EXPECT_EQ(Decode("Zm9v\r\nYmFy"), "foobar");
  EXPECT_EQ(Decode(" Zm 9v YmE= "), "fooba");
  EXPECT_EQ(Decode("Zm9vYg"), "foo");  // an incomplete last group is ignored
  for (std::size_t n = 1; n <= 200; ++n) {
    std::string plain;
    // Byte values run from 1 to 255 and are never 0, because the round trip stops at a zero byte
    // (see the last test).
    for (std::size_t i = 0; i < n; ++i) plain += char(1 + (i * 37) % 255);
    EXPECT_EQ(Decode(Encode(plain)), plain) << n;
  }
}

TEST(Base64, EmptyInputAndZeroBytes) {
  std::string out = "old";
  // Empty input fails with -1 in both directions and leaves out as it was.
  EXPECT_EQ(Base64EncodeString("", out), -1);
  EXPECT_EQ(Base64DecodeString("", out), -1);
  EXPECT_EQ(out, "old");
  EXPECT_EQ(Decode(Encode("ab\0cd"s)), "ab");
}
