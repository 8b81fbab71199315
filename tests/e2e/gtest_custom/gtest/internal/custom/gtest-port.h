// GoogleTest's hook for port-specific replacements, found ahead of its own
// empty one.
//
// The Wine test programs run one thread, and GoogleTest must not add any:
// on Windows its thread-safe build starts a watcher thread for each thread
// that first touches one of its thread-locals (every SCOPED_TRACE and every
// failed expectation does). Under qemu-i386 user emulation, the 32-bit
// Wine process then loses its own thread: qemu keeps one descriptor table
// for the whole process, so the thread-area slot that Wine points %fs at
// holds the TEB of the thread created last, and Wine's signal handler,
// which reloads %fs, leaves the interrupted thread running as that other
// thread. The library's file reads get such a signal (the server's call to
// finish a device request), after which the test's waits go to the wrong
// thread and never end. Single-threaded, GoogleTest has no watcher, and
// needs no std::mutex either, which the win32 thread model of this MinGW
// lacks.
#ifndef NOWPLAY_E2E_GTEST_CUSTOM_PORT_H_
#define NOWPLAY_E2E_GTEST_CUSTOM_PORT_H_

#define GTEST_IS_THREADSAFE 0

namespace testing {
namespace internal {

// The handle holder of GoogleTest's Windows death tests, which its
// single-threaded build leaves out (auto_handle.cpp). HANDLE is void*.
class AutoHandle {
 public:
  typedef void* Handle;
  AutoHandle();
  explicit AutoHandle(Handle handle);
  ~AutoHandle();
  AutoHandle(const AutoHandle&) = delete;
  AutoHandle& operator=(const AutoHandle&) = delete;

  Handle Get() const;
  void Reset();
  void Reset(Handle handle);

 private:
  Handle handle_;
};

}  // namespace internal
}  // namespace testing

#endif  // NOWPLAY_E2E_GTEST_CUSTOM_PORT_H_
