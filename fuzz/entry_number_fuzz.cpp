// TRACKPLAY's number over arbitrary argument bytes. Where the text uses only
// characters that the C library's strtod reads by the same rules (no 'd'
// exponent, no words, no hexadecimal), both must give the same double, bit
// for bit: the conversion is correctly rounded like strtod.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/entry_number.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const char* argument = text.c_str();  // stops at the first NUL, as the host's buffer does
  const double value = nowplay::ReadLeadingNumber(argument);
  nowplay::fuzz::Require(!std::isnan(value));
  nowplay::PlaylistIndexFor(argument);

  if (std::strspn(argument, " \t\n\v\f\r0123456789.eE+-") == std::strlen(argument)) {
    const double expected = std::strtod(argument, nullptr);
    nowplay::fuzz::Require(std::memcmp(&value, &expected, sizeof value) == 0);
  }
  return 0;
}
