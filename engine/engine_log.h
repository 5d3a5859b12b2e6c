// Elements of the HTML engine log: sent lines in red, received output in blue.
#pragma once

#include <string>
#include <string_view>

std::string FormatEngineLogHtml(std::string_view text, bool sent);
