#include "xqf_file.h"

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <vector>

#include "game_chess.h"

namespace {

// Fixed text of the format from which the body key is masked.
constexpr char XqfMask[] = "[(C) Copyright Mr. Dong Shiwei.]";
static_assert(sizeof XqfMask == 33);

// The error of the last failed system call.
HRESULT SystemError() {
  int error = errno;
  return error == 0 ? E_UNEXPECTED : HRESULT_FROM_WIN32(static_cast<std::uint32_t>(error));
}

std::uint8_t KeyStep(std::uint8_t b) { return static_cast<std::uint8_t>(b * b * 54 - 35); }

}  // namespace

bool IsXqfHeaderSane(const XqfHeader& header) {
  return header[2] <= 18 && std::accumulate(header.begin() + 12, header.begin() + 16, 0u) % 256 == 0;
}

HRESULT CXQFFile::Open(const std::filesystem::path& path) {
  if (path.empty()) return E_INVALIDARG;
  if (file_) return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
  errno = 0;
  file_ = OpenRegularFile(path);
  if (!file_) return SystemError();
  offset_ = 0;
  return S_OK;
}

void CXQFFile::Close() {
  file_.reset();
  rest_.clear();
  restPosition_ = 0;
  restRead_ = false;
}

HRESULT CXQFFile::ReadHeader(std::span<std::uint8_t> buffer) {
  if (buffer.size() != XQF_HEADER_SIZE) return E_INVALIDARG;
  if (!file_) return HRESULT_FROM_WIN32(ERROR_NOT_READY);
  errno = 0;
  std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file_.get());
  offset_ += read;
  if (read != buffer.size()) return SystemError();
  XqfHeader header;
  std::copy(buffer.begin(), buffer.end(), header.begin());
  if (header[0] != 'X' || header[1] != 'Q' || !IsXqfHeaderSane(header)) return HRESULT_FROM_WIN32(ERROR_BAD_FORMAT);
  version_ = header[2];
  // Files of version 10 and below store the piece squares plainly; newer ones scramble
  // them with the square key, so the keys come first.
  InitKeys(header);
  DecodePositions(header, version_ > 10 ? squareKey_ : 0);
  std::copy(header.begin(), header.end(), buffer.begin());
  return S_OK;
}

void CXQFFile::InitKeys(const XqfHeader& h) {
  squareKey_ = static_cast<std::uint8_t>(h[13] * KeyStep(h[13]));
  fromKey_ = static_cast<std::uint8_t>(squareKey_ * KeyStep(h[14]));
  toKey_ = static_cast<std::uint8_t>(fromKey_ * KeyStep(h[15]));
  commentKey_ = static_cast<std::uint16_t>((h[12] * 256 + h[13]) % 32000 + 767);
  for (int i = 0; i < 4; ++i) keyBase_[i] = static_cast<std::uint8_t>((h[12 + i] & h[3]) | h[8 + i]);
  for (int i = 0; i < 32; ++i) bodyKey_[i] = static_cast<std::uint8_t>(keyBase_[i % 4] & XqfMask[i]);
}

void CXQFFile::DecodePositions(XqfHeader& header, std::uint8_t squareKey) const {
  auto squares = std::span(header).subspan(XQF_PIECE_OFFSET, 32);
  if (version_ >= 12) {
    std::array<std::uint8_t, 32> stored;
    std::copy(squares.begin(), squares.end(), stored.begin());
    for (int j = 0; j < 32; ++j) squares[(squareKey + 1 + j) % 32] = stored[j];
  }
  for (std::uint8_t& code : squares) {
    code = static_cast<std::uint8_t>(code - squareKey);
    if (code >= 90) code = XQF_NO_SQUARE;
  }
}

HRESULT CXQFFile::ReadRest() {
  restRead_ = true;
  errno = 0;
  std::array<std::uint8_t, 65536> chunk;
  while (std::size_t read = std::fread(chunk.data(), 1, chunk.size(), file_.get()))
    rest_.insert(rest_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(read));
  return std::ferror(file_.get()) ? SystemError() : S_OK;
}

HRESULT CXQFFile::ReadDecoded(std::span<std::uint8_t> buffer) {
  if (buffer.empty()) return E_INVALIDARG;
  if (!file_) return HRESULT_FROM_WIN32(ERROR_NOT_READY);
  if (!restRead_)
    if (HRESULT result = ReadRest(); result != S_OK) return result;
  std::size_t read = std::min(buffer.size(), rest_.size() - restPosition_);
  for (std::size_t i = 0; i < read; ++i)
    buffer[i] = static_cast<std::uint8_t>(rest_[restPosition_ + i] - bodyKey_[(offset_ + i) % 32]);
  restPosition_ += read;
  offset_ += read;
  // Reading past the end fails without a system error.
  return read == buffer.size() ? S_OK : E_UNEXPECTED;
}

HRESULT CXQFFile::ReadLittleEndian(std::int32_t& value) {
  std::array<std::uint8_t, 4> bytes;
  if (HRESULT result = ReadDecoded(bytes); result != S_OK) return result;
  value = static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24);
  return S_OK;
}

HRESULT CXQFFile::ReadInt(std::int32_t& value) {
  std::int32_t stored;
  if (HRESULT result = ReadLittleEndian(stored); result != S_OK) return result;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) - commentKey_);
  return S_OK;
}

XqfGameRecord* CXQFFile::Load(const std::filesystem::path& path) {
  if (Open(path) != S_OK || ReadHeader(header_) != S_OK) {
    Close();
    return nullptr;
  }
  record_ = std::make_unique<XqfGameRecord>();
  record_->header = header_;
  record_->rootNode = ReadNode(nullptr);
  if (tooManyRecords_) {
    Close();
    record_.reset();
    nodes_.clear();
    return nullptr;
  }
  return record_.get();
}

XqfNode* CXQFFile::ReadRecord(XqfNode* parent, bool& hasChild, bool& hasSibling) {
  std::array<std::uint8_t, 4> bytes;
  if (ReadDecoded(bytes) != S_OK) return nullptr;
  std::int32_t length = 0;
  if (version_ >= 11) {
    hasChild = bytes[2] & 0x80;
    hasSibling = bytes[2] & 0x40;
    if ((bytes[2] & 0x20) && ReadInt(length) != S_OK) return nullptr;
  } else {
    hasChild = bytes[2] & 0xF0;
    hasSibling = bytes[2] & 0x0F;
    // Older files store the comment length without a key, and the comment after it.
    if (ReadLittleEndian(length) != S_OK) return nullptr;
  }
  // A comment longer than the rest of the file cannot be read: the tree ends here.
  if (length > 0 && static_cast<std::size_t>(length) > rest_.size() - restPosition_) return nullptr;
  // Any record may become a game node; the root's record is not one.
  if (nodes_.size() > static_cast<std::size_t>(MAX_GAME_NODES)) {
    tooManyRecords_ = true;
    return nullptr;
  }
  XqfNode& node = nodes_.emplace_back();
  node.from = static_cast<std::uint8_t>(bytes[0] - 24 - fromKey_);
  node.to = static_cast<std::uint8_t>(bytes[1] - 32 - toKey_);
  node.parent = parent;
  if (length > 0) {
    node.text.resize(static_cast<std::size_t>(length));
    if (ReadDecoded(std::span(reinterpret_cast<std::uint8_t*>(node.text.data()), node.text.size())) != S_OK) {
      nodes_.pop_back();
      return nullptr;
    }
    node.text.resize(std::min(node.text.size(), node.text.find('\0')));  // a zero byte ends the text
  }
  return &node;
}

XqfNode* CXQFFile::ReadNode(XqfNode* parent) {
  // Records come depth first: a node, its first child's subtree, then its next sibling's.
  // The nodes whose sibling is still due wait on a stack, so no file sets the depth of a
  // recursion; the tree ends at the first record that cannot be read.
  bool hasChild = false, hasSibling = false;
  XqfNode* top = ReadRecord(parent, hasChild, hasSibling);
  std::vector<XqfNode*> siblingDue;
  for (XqfNode* node = top; node;) {
    if (hasSibling) siblingDue.push_back(node);
    if (hasChild) {
      node->child = ReadRecord(node, hasChild, hasSibling);
      node = node->child;
    } else if (!siblingDue.empty()) {
      XqfNode* previous = siblingDue.back();
      siblingDue.pop_back();
      node = ReadRecord(previous->parent, hasChild, hasSibling);
      previous->nextSibling = node;
      if (node) node->prevSibling = previous;
    } else {
      node = nullptr;
    }
  }
  return top;
}
