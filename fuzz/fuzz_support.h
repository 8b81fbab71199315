// What every fuzz target checks after a call, whatever the input: the
// procedure answered 3, wrote nothing past the 1024-byte reply, used the
// seam correctly and left no key or file open.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "fake/fake_platform.h"
#include "platform/platform.h"

namespace nowplay::fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

// A player that is playing, with nothing else configured.
inline fake::FakePlatform& PlayingPlayer() {
  fake::Fake() = fake::FakePlatform{};
  fake::Fake().playerRuns = true;
  fake::Fake().answers[fake::kQueryVersion] = 0x2005;
  fake::Fake().answers[fake::kQueryIsPlaying] = 1;
  return fake::Fake();
}

// Calls `procedure` with an empty argument in a buffer larger than the
// reply and yields the reply.
inline std::string CallChecked(fake::Procedure procedure) {
  constexpr size_t kGuarded = 2 * platform::kReplyCapacity;
  char data[kGuarded];
  std::memset(data, 0x5A, sizeof data);
  data[0] = '\0';
  Require(procedure(nullptr, nullptr, data, nullptr, 0, 0) == 3);
  for (size_t i = platform::kReplyCapacity; i < kGuarded; ++i) Require(data[i] == 0x5A);
  const size_t length = strnlen(data, platform::kReplyCapacity);
  Require(length < platform::kReplyCapacity);
  const auto& fake = fake::Fake();
  Require(fake.faults.empty() && !fake.keyOpen && fake.openFiles.empty());
  return std::string(data, length);
}

}  // namespace nowplay::fuzz
