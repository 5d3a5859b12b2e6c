#include "file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kChunk = 100000;

void DropCarriageReturnsBeforeLineFeeds(std::string& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[out++] = text[i];
  text.resize(out);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int ReadTextFile(const std::filesystem::path& path, std::string& text) {
  if (path.empty()) return -70;
  text.clear();
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return -10;
  std::string chunk(kChunk, '\0');
  while (std::size_t n = std::fread(chunk.data(), 1, kChunk, file.get())) {
    std::string_view bytes(chunk.data(), n);
    text.append(bytes.substr(0, bytes.find('\0')));
  }
  if (std::ferror(file.get())) return -10;
  DropCarriageReturnsBeforeLineFeeds(text);
  return 0;
}

int ReadBinaryFile(const std::filesystem::path& path, std::span<char> buffer) {
  if (path.empty() || buffer.empty()) return -70;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return -10;
  std::fill(buffer.begin(), buffer.end(), '\0');
  return std::fread(buffer.data(), 1, buffer.size(), file.get()) == buffer.size() ? 0 : -10;
}

int WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty() || !path.has_filename()) return -13;
  std::filesystem::path temp = path;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return -13;
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return -13;
  }
  return 0;
}
