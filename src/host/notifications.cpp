#include "host/call_frame.h"
#include "host/client_text.h"

// The library holds nothing between calls, so it lets the client unload it
// after every call and always agrees to go. Of the client's record it reads
// only the version, which decides the client's text and the room for a
// reply: an older client's record ends after keepLoaded.
void NOWPLAY_CALL LoadDll(nowplay::LoadInfo* info) {
  nowplay::ClientText = nowplay::TextFormOf(info->hostVersion);
  nowplay::ClientReplyCapacity = nowplay::ReplyCapacityOf(info->hostVersion);
  info->keepLoaded = 0;
}

int32_t NOWPLAY_CALL UnloadDll(int32_t /*reason*/) { return 1; }
