/*
 * Reads a script's argument text strictly: trims spaces and tabs, splits off a first word, and
 * reads a plain decimal number (a leading sign marks a step) or a switch word. The number and
 * switch readers do not trim, so callers pass TrimmedArgument's result, and anything else gives
 * nothing.
 */
#include "host/argument.h"

#include <algorithm>

namespace nowplay {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view TrimmedArgument(std::string_view argument) {
  while (!argument.empty() && IsBlank(argument.front())) argument.remove_prefix(1);
  while (!argument.empty() && IsBlank(argument.back())) argument.remove_suffix(1);
  return argument;
}

Words FirstWord(std::string_view argument) {
  argument = TrimmedArgument(argument);
  // npos is the largest size_t, so whichever blank comes first wins: "a\tb c" ends the first word
  // at 1.
  const size_t end = std::min(argument.find(' '), argument.find('\t'));
  if (end == std::string_view::npos) return {argument, {}};
  return {argument.substr(0, end), TrimmedArgument(argument.substr(end))};
}

std::optional<NumberArgument> ReadNumberArgument(std::string_view argument) {
  const bool step = !argument.empty() && (argument.front() == '+' || argument.front() == '-');
  const bool negative = step && argument.front() == '-';
  if (step) argument.remove_prefix(1);
  if (argument.empty() || !std::all_of(argument.begin(), argument.end(), IsDigit)) return std::nullopt;
  int64_t value = 0;
  // Holding the value at each digit keeps it from overflowing: twenty nines read as 10^15.
  for (const char digit : argument) value = std::min(value * 10 + (digit - '0'), kLargestArgument);
  return NumberArgument{step, negative ? -value : value};
}

std::optional<Switch> ReadSwitch(std::string_view argument) {
  // "1" and "0" match exactly, so " 1" untrimmed is refused.
  if (argument.empty()) return Switch::Ask;
  if (argument == "1" || SameWord(argument, "on")) return Switch::On;
  if (argument == "0" || SameWord(argument, "off")) return Switch::Off;
  if (SameWord(argument, "toggle")) return Switch::Toggle;
  return std::nullopt;
}

}  // namespace nowplay
