// Reading whole files and replacing a file's content safely.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "result_codes.h"

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading. Anything else is refused without being read or waited
// on (a FIFO without a writer would block for ever, a device may never end): null then, with
// errno telling why.
FilePtr OpenRegularFile(const std::filesystem::path& path);

// Reads a whole file as text: CR LF becomes LF, and of each chunk of up to 100000 bytes
// only the bytes before its first zero byte are kept. RC_EMPTY_ARGUMENT for an empty path,
// RC_FILE_NOT_READ when the file is no regular file, cannot be opened or read or holds more
// than `maxBytes`, else 0.
int ReadTextFile(const std::filesystem::path& path, std::string& text, std::size_t maxBytes = SIZE_MAX);

// Fills the buffer with the file's first buffer.size() bytes. RC_EMPTY_ARGUMENT for an empty
// path or buffer, RC_FILE_NOT_READ when the file is no regular file, cannot be opened or
// holds fewer bytes, else 0.
int ReadBinaryFile(const std::filesystem::path& path, std::span<char> buffer);

// Writes the bytes to a new temporary file in the folder of `path` and renames it over the
// file, so that a crash never leaves a half-written file. A symbolic link stays and its
// target is replaced; the new file keeps the old one's permissions. Only a regular file is
// replaced: RC_NOT_SAVED, with nothing touched, when the path or its link leads to a FIFO,
// a device, a socket or a folder; also when the file cannot be written or the user may not
// write the old one. The temporary files that saves killed midway left in that folder go.
int WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);
