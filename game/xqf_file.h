// Reading an XQF file: the 1024-byte header with its keys and scrambled piece squares, and
// the tree of node records that follows it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "file_io.h"
#include "hresult.h"

inline constexpr std::size_t XQF_HEADER_SIZE = 1024;
using XqfHeader = std::array<std::uint8_t, XQF_HEADER_SIZE>;

// Offset of the 32 piece squares, one per slot of XqfPieceSlot.
inline constexpr std::size_t XQF_PIECE_OFFSET = 16;
// A square code is file * 10 + rank; this one marks a piece that is not on the board.
inline constexpr std::uint8_t XQF_NO_SQUARE = 255;

// One node record: the move that led to it as square codes, its comment and its links.
struct XqfNode {
  std::uint8_t from = 0;
  std::uint8_t to = 0;
  std::string text;  // GBK, empty for none
  XqfNode* parent = nullptr;
  XqfNode* child = nullptr;  // the first child
  XqfNode* prevSibling = nullptr;
  XqfNode* nextSibling = nullptr;
};

struct XqfGameRecord {
  XqfHeader header{};  // piece squares decoded
  XqfNode* rootNode = nullptr;
};

class IXQFFile {
 public:
  virtual ~IXQFFile() = default;

  virtual HRESULT Open(const std::filesystem::path& path) = 0;
  virtual void Close() = 0;
  // Reads and checks the header, derives the keys and decodes the piece squares in `buffer`.
  virtual HRESULT ReadHeader(std::span<std::uint8_t> buffer) = 0;
  // Reads buffer.size() body bytes at the current offset with the body key removed.
  virtual HRESULT ReadDecoded(std::span<std::uint8_t> buffer) = 0;
  // A little-endian comment length with the comment key removed.
  virtual HRESULT ReadInt(std::int32_t& value) = 0;
  // The header and the whole tree, owned by the reader; null when the file cannot be opened,
  // its header is refused or it holds more move records than a game may have nodes.
  virtual XqfGameRecord* Load(const std::filesystem::path& path) = 0;
  // The record at the current offset with its children and later siblings; null when no
  // record can be read there.
  virtual XqfNode* ReadNode(XqfNode* parent) = 0;
};

class CXQFFile final : public IXQFFile {
 public:
  HRESULT Open(const std::filesystem::path& path) override;
  void Close() override;
  HRESULT ReadHeader(std::span<std::uint8_t> buffer) override;
  HRESULT ReadDecoded(std::span<std::uint8_t> buffer) override;
  HRESULT ReadInt(std::int32_t& value) override;
  XqfGameRecord* Load(const std::filesystem::path& path) override;
  XqfNode* ReadNode(XqfNode* parent) override;

 private:
  void InitKeys(const XqfHeader& header);
  void DecodePositions(XqfHeader& header, std::uint8_t squareKey) const;
  // One record with its comment; the flags tell what follows it.
  XqfNode* ReadRecord(XqfNode* parent, bool& hasChild, bool& hasSibling);
  HRESULT ReadLittleEndian(std::int32_t& value);
  // Reads the file from the current offset to its end into `rest_`.
  HRESULT ReadRest();

  XqfHeader header_{};
  std::unique_ptr<XqfGameRecord> record_;
  FilePtr file_;
  std::uint64_t offset_ = 0;
  // The body is read whole at its first read and decoded from memory record by record.
  std::vector<std::uint8_t> rest_;
  std::size_t restPosition_ = 0;
  bool restRead_ = false;
  bool tooManyRecords_ = false;
  std::uint8_t version_ = 0;
  std::uint8_t squareKey_ = 0;
  std::uint8_t fromKey_ = 0;
  std::uint8_t toKey_ = 0;
  std::uint16_t commentKey_ = 0;
  std::array<std::uint8_t, 4> keyBase_{};
  std::array<std::uint8_t, 32> bodyKey_{};
  // Every node read; a deque keeps their addresses while it grows.
  std::deque<XqfNode> nodes_;
};

// Version 18 or less, and header bytes 12 to 15 adding up to 0 modulo 256.
bool IsXqfHeaderSane(const XqfHeader& header);
