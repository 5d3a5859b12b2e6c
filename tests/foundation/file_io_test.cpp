#include "file_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_program_dir.h"

using namespace std::string_literals;

class FileIo : public ::testing::Test {
 protected:
  TempProgramDir dir_;
};

TEST_F(FileIo, ReadTextFile) {
  std::string text = "old";
  EXPECT_EQ(ReadTextFile("", text), -70);
  EXPECT_EQ(ReadTextFile(dir_.Path() / "missing.txt", text), -10);
  EXPECT_EQ(ReadTextFile(dir_.Path(), text), -10);  // a folder opens but cannot be read

  EXPECT_EQ(ReadTextFile(dir_.Write("a.txt", "l1\r\nl2\rl3\n"), text), 0);
  EXPECT_EQ(text, "l1\nl2\rl3\n");
  EXPECT_EQ(ReadTextFile(dir_.Write("empty.txt", ""), text), 0);
  EXPECT_EQ(text, "");
}

TEST_F(FileIo, ReadTextFileKeepsEachChunkUpToItsZeroByte) {
  // First chunk of 100000 bytes holds a zero; the second chunk is short.
  std::string first = std::string(10, 'x') + "\0"s + std::string(99989, 'y');
  std::string text;
  ASSERT_EQ(ReadTextFile(dir_.Write("zero.txt", first + "zz"), text), 0);
  EXPECT_EQ(text, std::string(10, 'x') + "zz");

  // A short last chunk adds only its own bytes, and a CR LF across the chunk border
  // still becomes LF.
  std::string big = std::string(99999, 'a') + "\r\nbcd";
  ASSERT_EQ(ReadTextFile(dir_.Write("big.txt", big), text), 0);
  EXPECT_EQ(text, std::string(99999, 'a') + "\nbcd");
}

TEST_F(FileIo, ReadBinaryFile) {
  auto file = dir_.Write("data.bin", "ab\0cd"s);
  std::vector<char> buffer(5, 'x');
  EXPECT_EQ(ReadBinaryFile("", buffer), -70);
  EXPECT_EQ(ReadBinaryFile(file, std::span<char>()), -70);
  EXPECT_EQ(ReadBinaryFile(dir_.Path() / "missing.bin", buffer), -10);
  EXPECT_EQ(ReadBinaryFile(file, buffer), 0);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "ab\0cd"s);

  std::string prefix(2, 'x');
  EXPECT_EQ(ReadBinaryFile(file, prefix), 0);
  EXPECT_EQ(prefix, "ab");

  std::string longer(8, 'x');
  EXPECT_EQ(ReadBinaryFile(file, longer), -10);  // the file holds fewer bytes
}

TEST_F(FileIo, WriteFileReplacing) {
  auto path = dir_.Path() / "config.xml";
  EXPECT_EQ(WriteFileReplacing(path, "first"), 0);
  EXPECT_EQ(WriteFileReplacing(path, "second\r\n"), 0);
  EXPECT_EQ(dir_.Read("config.xml"), "second\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "config.xml.tmp"));

  EXPECT_EQ(WriteFileReplacing("", "x"), -13);
  EXPECT_EQ(WriteFileReplacing(dir_.Path() / "no" / "such.xml", "x"), -13);
  // When the temporary file cannot be made, the old content stays.
  std::filesystem::create_directory(dir_.Path() / "config.xml.tmp");
  EXPECT_EQ(WriteFileReplacing(path, "third"), -13);
  EXPECT_EQ(dir_.Read("config.xml"), "second\r\n");
}
