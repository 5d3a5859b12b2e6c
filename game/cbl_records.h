// A CBL library body taken in as it is unpacked: the library texts at its start and every
// record long enough to hold a game, in order, each found once. A record shorter than the
// smallest game is no game: it is stepped over by its own length and not kept, so that
// millions of tiny records hold neither memory nor game numbers. A length that cannot even
// hold itself ends the records. The records are kept in blocks that never move to grow, so a
// body of hundreds of megabytes is written to memory once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cbl_library.h"

class CCblRecords {
 public:
  // The next bytes of the body; an allocation that fails throws std::bad_alloc.
  void Append(std::string_view bytes);
  // After the body's last bytes: a record the body cuts short is dropped.
  void Finish();

  // Whether the texts at the body's start are all there.
  bool HasTexts() const { return phase_ != Phase::Texts; }
  // The texts, or while they are not all there, every byte taken in.
  std::string_view Texts() const { return texts_; }
  // The bytes taken in, kept or not.
  std::uint64_t BodySize() const { return bodySize_; }
  // The records kept, and each record's bytes, its length first.
  std::size_t Count() const { return starts_.size(); }
  std::string_view Record(std::size_t index) const;
  // How many records from the first have a head that reads (title, players and result); the
  // library's list ends before the first that does not.
  std::size_t Readable() const { return readable_; }

 private:
  enum class Phase { Texts, Records, Ended };

  void TakeRecordBytes(std::string_view bytes);
  void StartRecord(std::uint32_t length);
  void Keep(std::string_view bytes);
  void EndRecord();

  Phase phase_ = Phase::Texts;
  std::string texts_;
  // The records kept, one after another, over blocks; a record lies in one block. Offsets
  // count the bytes kept before, over all blocks.
  std::vector<std::string> blocks_;
  std::vector<std::size_t> blockStarts_;
  std::size_t kept_ = 0;
  std::vector<std::size_t> starts_;
  std::size_t readable_ = 0;
  std::uint64_t bodySize_ = 0;
  // The record being read: the bytes of its length seen so far, then what is left of it.
  std::array<char, 4> length_{};
  std::size_t lengthBytes_ = 0;
  std::uint32_t toKeep_ = 0;
  std::uint32_t toSkip_ = 0;
};
