// The two notifications: the library never asks to stay loaded, and always
// agrees to go.
#include <gtest/gtest.h>

#include "host/call_frame.h"

namespace nowplay {
namespace {

TEST(LoadDll, ClearsOnlyKeepLoaded) {
  int hostWindow = 0;
  LoadInfo info{0x12345678, &hostWindow, 1};
  LoadDll(&info);
  EXPECT_EQ(info.hostVersion, 0x12345678u);
  EXPECT_EQ(info.hostWindow, &hostWindow);
  EXPECT_EQ(info.keepLoaded, 0);
}

TEST(UnloadDll, AgreesWhateverTheReason) {
  EXPECT_EQ(UnloadDll(0), 1);
  EXPECT_EQ(UnloadDll(1), 1);
}

}  // namespace
}  // namespace nowplay
