// Conversions between GBK (code page 936) data texts, UTF-16 interface texts and UTF-8.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "result_codes.h"

// Top layer, the one used elsewhere: empty input or any failure gives an empty text.
// Bytes GBK cannot read, and characters GBK lacks, become '?'.
std::u16string ToCString(std::string_view gbk);
std::string ToStdString(std::u16string_view text);
// Texts that are UTF-8 on this system, such as file names; invalid bytes become '?'.
std::u16string Utf8ToCString(std::string_view utf8);

// Wrapper layer: RC_EMPTY_INPUT on empty input, else the code of the buffer layer.
int AnsiToCString(std::string_view gbk, std::u16string& text);
int CStringToStd(std::u16string_view text, std::string& gbk);

// Buffer layer: RC_EMPTY_ARGUMENT empty input, RC_NO_MEMORY no memory for the work buffer,
// RC_SYSTEM_CALL_FAILED when the system layer fails, 0 success.
int AnsiToWString(std::string_view gbk, std::u16string& text);
int CStringToCStringA(std::u16string_view text, std::string& gbk);

// System layer over a zero-filled caller buffer; the input ends at its first zero.
// AnsiToWide936 answers the UTF-16 units written, WideToAnsi936 the UTF-16 units of
// the source; RC_CONVERSION_FAILED when nothing could be converted or the buffer is too small.
int AnsiToWide936(std::string_view gbk, std::span<char16_t> buffer);
int WideToAnsi936(std::u16string_view text, std::span<char> buffer);

// Converts `input` between two iconv encodings ("GBK", "UTF-8", ...), dropping invalid
// sequences. RC_EMPTY_ARGUMENT on empty input and RC_CONVERSION_FAILED when the work buffer
// fills up, both leaving `output` untouched; otherwise `output` gets the result up to its first zero byte and
// the number of work-buffer bytes left free is returned.
int ConvertCharset(const char* from, const char* to, std::string_view input, std::string& output);
