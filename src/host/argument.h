// What a script passes to the remote's procedures: the data buffer's text on
// entry, read strictly, so that a typing error is answered "ERR 4" rather
// than taken for some other wish.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/same_word.h"

namespace nowplay {

// The argument (or a part of it) without the blanks (spaces, tabs) before
// and after it.
std::string_view TrimmedArgument(std::string_view argument);

// The argument's first word, up to the first blank, and the rest after it
// (without blanks around it).
struct Words {
  std::string_view first;
  std::string_view rest;
};
Words FirstWord(std::string_view argument);

// Larger than any number a procedure takes: a longer number is read as
// this, so that it is held to the most its purpose allows and never wraps.
constexpr int64_t kLargestArgument = 1000000000000000;  // 10^15

// A number: decimal digits and nothing else, or, as a step from the current
// value, the same after '+' or '-'.
struct NumberArgument {
  bool step;
  int64_t value;  // negative only after '-'
};
std::optional<NumberArgument> ReadNumberArgument(std::string_view argument);

// SHUFFLE's and REPEAT's argument: nothing (ask), "on" or "1", "off" or
// "0", "toggle"; words in any case.
enum class Switch { Ask, On, Off, Toggle };
std::optional<Switch> ReadSwitch(std::string_view argument);

}  // namespace nowplay
