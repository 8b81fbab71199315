// The DLL's own entry point, in place of the C runtime's start-up.
//
// The chat client loads and unloads the library around every single call,
// so whatever runs at load time runs at every call. The runtime's start-up
// (TLS set-up, exception-frame registration, constructor and exit tables)
// doubles the cost of a call and buys nothing here: the library has no
// global objects to construct and never throws. What must still happen is
// the fix-up of references to data imported from other DLLs (MinGW's
// "pseudo-relocations"), which the loader does not know about.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "platform/win32/runtime_support.h"

// Bounds of the linker's pseudo-relocation list, and this module's base.
extern "C" char __RUNTIME_PSEUDO_RELOC_LIST__[];
extern "C" char __RUNTIME_PSEUDO_RELOC_LIST_END__[];
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// The list's version-2 layout: a header, then one entry per reference.
struct PseudoRelocationHeader {
  DWORD zero1;
  DWORD zero2;
  DWORD version;
};
struct PseudoRelocation {
  DWORD importSlot;  // RVA of the import address table slot
  DWORD target;      // RVA of the reference to patch
  DWORD flags;       // low byte: the reference's width in bits
};

template <typename T>
void AddTo(char* target, intptr_t delta) {
  T value;
  memcpy(&value, target, sizeof value);
  value = static_cast<T>(value + delta);
  memcpy(target, &value, sizeof value);
}

void Patch(char* base, const PseudoRelocation& entry) {
  char* slot = base + entry.importSlot;
  char* target = base + entry.target;
  // The reference was linked against the slot; it must point at what the
  // loader has written into the slot.
  const intptr_t delta = *reinterpret_cast<intptr_t*>(slot) - reinterpret_cast<intptr_t>(slot);
  DWORD protection = 0;
  VirtualProtect(target, sizeof(uint64_t), PAGE_EXECUTE_READWRITE, &protection);
  switch (entry.flags & 0xff) {
    case 8: AddTo<int8_t>(target, delta); break;
    case 16: AddTo<int16_t>(target, delta); break;
    case 32: AddTo<int32_t>(target, delta); break;
    case 64: AddTo<int64_t>(target, delta); break;
    default: break;
  }
  VirtualProtect(target, sizeof(uint64_t), protection, &protection);
}

void ApplyPseudoRelocations() {
  char* const base = reinterpret_cast<char*>(&__ImageBase);
  char* const begin = __RUNTIME_PSEUDO_RELOC_LIST__;
  char* const end = __RUNTIME_PSEUDO_RELOC_LIST_END__;
  if (end - begin < static_cast<ptrdiff_t>(sizeof(PseudoRelocationHeader))) return;
  const auto* header = reinterpret_cast<const PseudoRelocationHeader*>(begin);
  if (header->zero1 != 0 || header->zero2 != 0 || header->version != 1) return;
  const auto* entry = reinterpret_cast<const PseudoRelocation*>(header + 1);
  for (; reinterpret_cast<const char*>(entry + 1) <= end; ++entry) Patch(base, *entry);
}

}  // namespace

extern "C" BOOL WINAPI DllEntry(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) ApplyPseudoRelocations();
  if (reason == DLL_PROCESS_DETACH) nowplay::runtime::RunExitHandlers();
  return TRUE;
}
