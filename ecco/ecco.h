// Entry points of the opening classifier library, loaded at run time by the program.
#pragma once

#include <cstdint>

#define ECCO_API __attribute__((visibility("default")))

extern "C" {
// Version of the classifier.
ECCO_API std::int32_t EccoVersion();
// Prepares the opening table; the argument is reserved (callers pass 0). 0 when the names are
// ready, -1 when a name could not be converted to GBK (that name then reads "").
ECCO_API std::int32_t EccoInitOpenVar(std::int32_t reserved);
// Index of the opening that a main line starts with; the line is letter-notation codes
// without separators ("C2.5N8+7..."). 0 for a line the table does not know.
ECCO_API std::int32_t EccoIndex(const char* moves);
// Zero-ended GBK names of an index; "" for index 0 or an unknown one.
ECCO_API const char* EccoOpening(std::int32_t index);
ECCO_API const char* EccoVariation(std::int32_t index);
}
