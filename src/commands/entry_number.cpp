#include "commands/entry_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace nowplay {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Digits are counted toward the decimal exponent without overflow: any
// magnitude past this is far outside a double's range anyway.
constexpr int64_t kExponentLimit = int64_t{1} << 40;

int64_t Saturated(int64_t value) {
  return value > kExponentLimit ? kExponentLimit : (value < -kExponentLimit ? -kExponentLimit : value);
}

// The accepted number, rewritten for from_chars: no '+', 'e' as exponent.
struct ScannedNumber {
  std::string text;
  bool negative = false;
  // Decimal exponent of the first non-zero mantissa digit (1 for "5",
  // 0 for ".5"); tells overflow from underflow.
  int64_t magnitude = 0;
  bool anyNonZeroDigit = false;
};

// Scans the mantissa "digits[.digits]"; false when it has no digit at all.
bool ScanMantissa(const char*& p, ScannedNumber& number) {
  int64_t integerDigits = 0;
  int64_t leadingFractionZeros = 0;
  bool anyDigit = false;
  for (; IsDigit(*p); ++p) {
    anyDigit = true;
    number.text += *p;
    if (*p != '0' || number.anyNonZeroDigit) {
      number.anyNonZeroDigit = true;
      integerDigits = Saturated(integerDigits + 1);
    }
  }
  if (*p == '.') {
    number.text += *p++;
    for (; IsDigit(*p); ++p) {
      anyDigit = true;
      number.text += *p;
      if (number.anyNonZeroDigit) continue;
      if (*p == '0') leadingFractionZeros = Saturated(leadingFractionZeros + 1);
      else number.anyNonZeroDigit = true;
    }
  }
  number.magnitude = integerDigits > 0 ? integerDigits : -leadingFractionZeros;
  return anyDigit;
}

// Scans "[eEdD][+-]digits"; leaves `p` alone when no digit follows.
void ScanExponent(const char*& p, ScannedNumber& number) {
  if (!IsExponentLetter(*p)) return;
  const char* q = p + 1;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  if (!IsDigit(*q)) return;
  number.text += 'e';
  if (negative) number.text += '-';
  int64_t exponent = 0;
  for (; IsDigit(*q); ++q) {
    number.text += *q;
    exponent = Saturated(exponent * 10 + (*q - '0'));
  }
  number.magnitude = Saturated(number.magnitude + (negative ? -exponent : exponent));
  p = q;
}

}  // namespace

double ReadLeadingNumber(const char* text) {
  const char* p = text;
  while (IsSpace(*p)) ++p;
  ScannedNumber number;
  if (*p == '+' || *p == '-') number.negative = *p++ == '-';
  if (!ScanMantissa(p, number)) return 0.0;
  ScanExponent(p, number);

  double value = 0.0;
  const char* first = number.text.data();
  auto [end, error] = std::from_chars(first, first + number.text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    value = number.anyNonZeroDigit && number.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return number.negative ? -value : value;
}

std::optional<uint32_t> PlaylistIndexFor(const char* text) {
  const double index = ReadLeadingNumber(text) - 1.0;
  if (index < 0.0) return std::nullopt;
  // 2^63 and beyond, infinity included, do not fit a signed 64-bit integer.
  constexpr double kInt64Limit = 9223372036854775808.0;
  const int64_t truncated = index >= kInt64Limit ? std::numeric_limits<int64_t>::min() : static_cast<int64_t>(index);
  return static_cast<uint32_t>(static_cast<uint64_t>(truncated));
}

}  // namespace nowplay
