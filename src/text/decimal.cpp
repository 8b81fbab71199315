/*
 * Digits go in at the front, lowest first, and are padded with zeros, so Decimal(-7, 3) gives
 * "-007". Negating through uint64_t keeps INT64_MIN in range.
 */
#include "text/decimal.h"

namespace nowplay {

std::string Decimal(int64_t number, size_t digits) {
  uint64_t rest = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + rest % 10));
    rest /= 10;
  } while (rest != 0 || text.size() < digits);
  return number < 0 ? '-' + text : text;
}

}  // namespace nowplay
