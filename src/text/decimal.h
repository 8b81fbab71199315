// Whole numbers written out in decimal: here rather than std::to_string,
// whose tables would grow the library that every call loads.
#pragma once

#include <cstdint>
#include <string>

namespace nowplay {

// `number` in decimal, with at least `digits` digits.
std::string Decimal(int64_t number, size_t digits = 1);

}  // namespace nowplay
