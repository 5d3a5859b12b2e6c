// Splitting paths and file names written as text; "/" and "\" both separate folders.
#pragma once

#include <string>
#include <string_view>

// Splits at the last separator into folder and name and returns true. A path without a
// separator goes whole into `folder`, leaves `name` as it was and returns false; an
// empty path returns false and changes nothing.
bool SplitPath(std::string_view path, std::string& folder, std::string& name);
bool SplitPath(std::u16string_view path, std::u16string& folder, std::u16string& name);

// From the last "." to the end, the dot included; empty when there is no dot.
std::string GetExtension(std::string_view name);
std::u16string GetExtension(std::u16string_view name);

// `extension` gets GetExtension(name); when that is not empty, `base` gets the name
// without it and the result is true. False for an empty name or one without a dot.
bool SplitExtension(std::string_view name, std::string& base, std::string& extension);
bool SplitExtension(std::u16string_view name, std::u16string& base, std::u16string& extension);

// A name that joined to a folder would leave it: one with "/" or "\", or "." or "..".
bool HasPathParts(std::string_view name);
