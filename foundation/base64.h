// Base64 with the RFC 4648 alphabet and "=" padding; the encoder breaks lines with
// CR LF after every 76 characters.
#pragma once

#include <string>
#include <string_view>

#include "result_codes.h"

// RC_EMPTY_INPUT for an empty input (output untouched), RC_NO_MEMORY when no memory, else 0.
int Base64EncodeString(std::string_view input, std::string& output);
// RC_EMPTY_INPUT for an empty input, RC_NO_MEMORY when no memory, else 0 with the decoded
// bytes up to the first zero byte. Characters outside the alphabet are skipped; an incomplete last
// group is ignored.
int Base64DecodeString(std::string_view input, std::string& output);
