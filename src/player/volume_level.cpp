/*
 * Converts a script's percent to the player's 0..255 level and back, each rounding to the nearest
 * integer.
 */
#include "player/volume_level.h"

#include <algorithm>

namespace nowplay {

constexpr int32_t kLoudestLevel = 255;

int32_t LevelOfPercent(int32_t percent) { return (percent * kLoudestLevel + 50) / 100; }

int32_t PercentOfLevel(int32_t level) {
  return (std::clamp(level, 0, kLoudestLevel) * 100 + kLoudestLevel / 2) / kLoudestLevel;
}

}  // namespace nowplay
