// AutoHandle for GoogleTest's single-threaded build (see
// gtest/internal/custom/gtest-port.h).
#include <windows.h>

#include <gtest/gtest.h>

namespace testing {
namespace internal {

AutoHandle::AutoHandle() : handle_(INVALID_HANDLE_VALUE) {}

AutoHandle::AutoHandle(Handle handle) : handle_(handle) {}

AutoHandle::~AutoHandle() { Reset(); }

AutoHandle::Handle AutoHandle::Get() const { return handle_; }

void AutoHandle::Reset() { Reset(INVALID_HANDLE_VALUE); }

void AutoHandle::Reset(Handle handle) {
  // Either value stands for no handle, depending on the function that gave it.
  if (handle_ != handle && handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = handle;
}

}  // namespace internal
}  // namespace testing
