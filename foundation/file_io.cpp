#include "file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>

#include "unique_fd.h"

namespace {

constexpr std::size_t kChunk = 100000;
// As many as the system follows in one path.
constexpr int kMaxLinks = 40;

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

// The file a chain of symbolic links ends at, which need not exist yet; nothing for a loop.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::optional(path) : std::nullopt;
    if (!S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

// The temporary file of a save is named by this prefix, random letters and a check of the
// two, so that the clean-up below never takes a person's file that only looks like one.
constexpr std::string_view kTempPrefix = ".vqchess-save-";
constexpr std::string_view kTempLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kTempRandomLetters = 12;
constexpr std::size_t kTempCheckLetters = 4;
constexpr std::size_t kTempNameSize = kTempPrefix.size() + kTempRandomLetters + kTempCheckLetters;

// FNV-1a of the name so far, written in check letters: the same in every build.
std::string TempNameCheck(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const auto letters = static_cast<std::uint32_t>(kTempLetters.size());
  std::string check;
  for (std::size_t i = 0; i < kTempCheckLetters; ++i, hash /= letters) check += kTempLetters[hash % letters];
  return check;
}

bool IsTempName(std::string_view name) {
  const std::size_t checked = kTempNameSize - kTempCheckLetters;
  return name.size() == kTempNameSize && name.starts_with(kTempPrefix) &&
         name.find_first_not_of(kTempLetters, kTempPrefix.size()) == std::string_view::npos &&
         name.substr(checked) == TempNameCheck(name.substr(0, checked));
}

// A new file under a temporary name in `folder`, never through a link, locked for as long as
// it is open: a save still writing it holds the lock. -1 on failure.
int CreateTempFile(const std::filesystem::path& folder, mode_t mode, std::filesystem::path& temp) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> letter(0, kTempLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(kTempPrefix);
    while (name.size() < kTempNameSize - kTempCheckLetters) name += kTempLetters[letter(random)];
    name += TempNameCheck(name);
    temp = folder / name;
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd && errno != EEXIST) return -1;
    // Until the lock is taken, another save's clean-up may take the new file and remove it:
    // then it is locked by that save, or has no name left. Either way another name is tried.
    struct stat st;
    if (fd && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &st) == 0 && st.st_nlink > 0)
      return fd.Release();
  }
  return -1;
}

// Removes what saves killed midway left in `folder`: regular files under temporary names that
// no save holds locked. Nothing else is opened, and no link is followed.
void RemoveKilledSavesTempFiles(const std::filesystem::path& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), &::closedir);
  if (!dir) return;
  const int dirFd = ::dirfd(dir.get());
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsTempName(entry->d_name)) continue;
    struct stat st;
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const UniqueFd fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd && ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, entry->d_name, 0);
  }
}

}  // namespace

FilePtr OpenRegularFile(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (!fd || ::fstat(fd.Get(), &st) != 0) return nullptr;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  FilePtr file(::fdopen(fd.Get(), "rb"));
  if (file) fd.Release();
  return file;
}

int ReadTextFile(const std::filesystem::path& path, std::string& text, std::size_t maxBytes) {
  if (path.empty()) return RC_EMPTY_ARGUMENT;
  text.clear();
  FilePtr file = OpenRegularFile(path);
  if (!file) return RC_FILE_NOT_READ;
  std::string chunk(kChunk, '\0');
  std::size_t total = 0;
  while (std::size_t n = std::fread(chunk.data(), 1, kChunk, file.get())) {
    total += n;
    if (total > maxBytes) return RC_FILE_NOT_READ;
    std::string_view bytes(chunk.data(), n);
    text.append(bytes.substr(0, bytes.find('\0')));
  }
  if (std::ferror(file.get())) return RC_FILE_NOT_READ;
  DropCarriageReturnsBeforeLineFeeds(text);
  return RC_OK;
}

int ReadBinaryFile(const std::filesystem::path& path, std::span<char> buffer) {
  if (path.empty() || buffer.empty()) return RC_EMPTY_ARGUMENT;
  FilePtr file = OpenRegularFile(path);
  if (!file) return RC_FILE_NOT_READ;
  std::fill(buffer.begin(), buffer.end(), '\0');
  return std::fread(buffer.data(), 1, buffer.size(), file.get()) == buffer.size() ? RC_OK : RC_FILE_NOT_READ;
}

int WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty() || !path.has_filename()) return RC_NOT_SAVED;
  std::optional<std::filesystem::path> target = FollowLinks(path);
  if (!target) return RC_NOT_SAVED;
  struct stat old;
  const bool replacing = ::lstat(target->c_str(), &old) == 0;
  // A FIFO, a device or a folder is no file to replace.
  if (replacing && !S_ISREG(old.st_mode)) return RC_NOT_SAVED;
  if (replacing && ::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return RC_NOT_SAVED;
  RemoveKilledSavesTempFiles(target->parent_path());
  std::filesystem::path temp;
  // Open, and so locked, until the rename: no other save's cleaning takes it before.
  const UniqueFd fd(CreateTempFile(target->parent_path(), replacing ? old.st_mode & 0777 : 0666, temp));
  if (!fd) return RC_NOT_SAVED;
  // The creation mask may have cleared some of the old file's permission bits.
  const bool written = (!replacing || ::fchmod(fd.Get(), old.st_mode & 07777) == 0) && WriteAll(fd.Get(), bytes) &&
                       ::fsync(fd.Get()) == 0;
  if (!written || std::rename(temp.c_str(), target->c_str()) != 0) {
    ::unlink(temp.c_str());
    return RC_NOT_SAVED;
  }
  return RC_OK;
}
