// GoogleTest's hook for port-specific replacements, found ahead of its own
// empty one. The win32 thread model of this MinGW has no std::mutex or
// std::condition_variable, which GoogleTest's Notification is built on, so
// it gets one built on an atomic flag. GoogleTest uses it only to start
// threads of its own; these tests never do.
#ifndef NOWPLAY_E2E_GTEST_CUSTOM_PORT_H_
#define NOWPLAY_E2E_GTEST_CUSTOM_PORT_H_

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace internal
}  // namespace testing

#endif  // NOWPLAY_E2E_GTEST_CUSTOM_PORT_H_
