// The player's volume is a level from 0 to 255; a script speaks in percent.
// The two convert in integers, rounding to the nearest, so that every
// percent set comes back as itself when asked.
#pragma once

#include <cstdint>

namespace nowplay {

// `percent` from 0 to 100.
int32_t LevelOfPercent(int32_t percent);

// Any answer of the player's: a level outside 0..255 is taken as the nearer
// end.
int32_t PercentOfLevel(int32_t level);

}  // namespace nowplay
