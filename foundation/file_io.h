// Reading whole files and replacing a file's content safely.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Reads a whole file as text: CR LF becomes LF, and of each chunk of up to 100000 bytes
// only the bytes before its first zero byte are kept. -70 for an empty path, -10 when the
// file cannot be opened or read, else 0.
int ReadTextFile(const std::filesystem::path& path, std::string& text);

// Fills the buffer with the file's first buffer.size() bytes. -70 for an empty path or
// buffer, -10 when the file cannot be opened or holds fewer bytes, else 0.
int ReadBinaryFile(const std::filesystem::path& path, std::span<char> buffer);

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so that
// a crash never leaves a half-written file. -13 when the file cannot be written.
int WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);
