#include "host/call_frame.h"

// The library holds nothing between calls, so it lets the client unload it
// after every call and always agrees to go.
void NOWPLAY_CALL LoadDll(nowplay::LoadInfo* info) { info->keepLoaded = 0; }

int32_t NOWPLAY_CALL UnloadDll(int32_t /*reason*/) { return 1; }
