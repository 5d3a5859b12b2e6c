/*
 * Takes in a library body in pieces of any size. Bytes gather in texts_ until the library texts
 * parse; the bytes after them are split into records, each led by a 32-bit little-endian length.
 * Short records are skipped, and the others are copied into blocks, with each record's offset in
 * starts_. A length split across two pieces is gathered in length_. Finish drops a record the body
 * cuts short, and Record finds a record's block through blockStarts_.
 */
#include "cbl_records.h"

#include <algorithm>

#include "byte_reader.h"
#include "cbl_game.h"

namespace {

constexpr std::size_t kLengthSize = 4;
// A new block is as large as all that was kept before, within these bounds: a small library
// takes little memory, a large one is kept in a few blocks.
constexpr std::size_t kFirstBlock = 64 * 1024;
constexpr std::size_t kLargestBlock = 16 << 20;

std::uint32_t LittleEndian32(const char* bytes) {
  std::uint32_t value = 0;
  // Byte 0 is the lowest: the bytes 10 00 00 00 give 16.
  for (std::size_t i = 0; i < kLengthSize; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return value;
}

bool HeadReads(std::string_view record) {
  ByteReader reader(record);
  CblRecordHead head;
  return ReadCblRecordHead(reader, head);
}

}  // namespace

void CCblRecords::Append(std::string_view bytes) {
  bodySize_ += bytes.size();
  if (phase_ == Phase::Texts) {
    texts_.append(bytes);
    // Each call parses all of texts_ again from its start; a negative end means the texts run past
    // the bytes so far, so the next piece is awaited.
    const std::int64_t end = CblTextsEnd(texts_);
    if (end < 0) return;
    phase_ = Phase::Records;
    // The texts ended within these bytes, since they were not all there before; what follows
    // them starts the records.
    const std::size_t records = texts_.size() - static_cast<std::size_t>(end);
    texts_.resize(static_cast<std::size_t>(end));
    // For example, 40 bytes were held, this piece brings 60, and the texts end at 70: the last 30
    // bytes of the piece start the records.
    bytes.remove_prefix(bytes.size() - records);
  }
  TakeRecordBytes(bytes);
}

void CCblRecords::TakeRecordBytes(std::string_view bytes) {
  // Once the records have Ended, any bytes that follow are ignored.
  while (!bytes.empty() && phase_ == Phase::Records) {
    if (toSkip_ > 0) {
      const std::size_t step = std::min<std::size_t>(toSkip_, bytes.size());
      toSkip_ -= static_cast<std::uint32_t>(step);
      bytes.remove_prefix(step);
    } else if (toKeep_ > 0) {
      const std::size_t step = std::min<std::size_t>(toKeep_, bytes.size());
      Keep(bytes.substr(0, step));
      toKeep_ -= static_cast<std::uint32_t>(step);
      bytes.remove_prefix(step);
      if (toKeep_ == 0) EndRecord();
    } else if (lengthBytes_ == 0 && bytes.size() >= kLengthSize) {
      StartRecord(LittleEndian32(bytes.data()));
      bytes.remove_prefix(kLengthSize);
    } else {
      length_[lengthBytes_++] = bytes.front();
      bytes.remove_prefix(1);
      if (lengthBytes_ == kLengthSize) {
        lengthBytes_ = 0;
        StartRecord(LittleEndian32(length_.data()));
      }
    }
  }
}

void CCblRecords::StartRecord(std::uint32_t length) {
  // A length of 0 to 3 cannot hold its own field, so no later byte is read as a record.
  if (length < kLengthSize) {
    phase_ = Phase::Ended;
  } else if (length < CBL_MIN_RECORD_SIZE) {
    toSkip_ = length - kLengthSize;
  } else {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < length) {
      // A record longer than the new block grows it as its bytes come, never beyond them.
      blocks_.emplace_back().reserve(std::clamp(kept_, kFirstBlock, kLargestBlock));
      blockStarts_.push_back(kept_);
    }
    starts_.push_back(kept_);
    // The length field is written out again, so every kept record starts with its length, even
    // when its field came byte by byte.
    std::array<char, kLengthSize> bytes;
    for (std::size_t i = 0; i < kLengthSize; ++i) bytes[i] = static_cast<char>(length >> (8 * i));
    Keep(std::string_view(bytes.data(), bytes.size()));
    toKeep_ = length - kLengthSize;
  }
}

void CCblRecords::Keep(std::string_view bytes) {
  blocks_.back().append(bytes);
  kept_ += bytes.size();
}

void CCblRecords::EndRecord() {
  // readable_ rises only while every record before has read, so after one failing head it stays
  // behind for good.
  if (readable_ + 1 == starts_.size() && HeadReads(Record(readable_))) ++readable_;
}

void CCblRecords::Finish() {
  // toKeep_ above zero means the last record started but did not end; kept_ and its block are
  // rolled back to its start.
  if (toKeep_ == 0) return;
  kept_ = starts_.back();
  blocks_.back().resize(kept_ - blockStarts_.back());
  starts_.pop_back();
  toKeep_ = 0;
}

std::string_view CCblRecords::Record(std::size_t index) const {
  const std::size_t start = starts_[index];
  // upper_bound minus one gives the last block starting at or before the record: with block starts
  // 0 and 65536, a record at 70000 lies in block 1.
  const std::size_t block = static_cast<std::size_t>(std::upper_bound(blockStarts_.begin(), blockStarts_.end(), start) -
                                                     blockStarts_.begin() - 1);
  const std::size_t blockEnd = blockStarts_[block] + blocks_[block].size();
  // The next record may open a new block, so the end is also held to this block's end.
  const std::size_t end = index + 1 < starts_.size() ? std::min(starts_[index + 1], blockEnd) : blockEnd;
  return std::string_view(blocks_[block]).substr(start - blockStarts_[block], end - start);
}
