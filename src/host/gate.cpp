#include "host/gate.h"

#include "host/reply.h"
#include "player/check_player.h"

namespace nowplay {

bool PassGate(PlayerCall& call, char* data, Gate gate) {
  const PlayerStatus status = CheckPlayer(call);
  const bool runs = status == PlayerStatus::Ready ||
                    (status == PlayerStatus::NotPlaying && gate == Gate::StoppedToo);
  if (!runs) ErrorReply(data, status);
  return runs;
}

}  // namespace nowplay
