// Another player, through the system's media session: when it answers
// instead of Winamp, and what each procedure makes of what it tells. The
// session plays "Artist - Title" in Spotify, 83 s into 4:05 as of 2 s ago.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fake/fake_platform.h"
#include "host/call_frame.h"

namespace nowplay::fake {
namespace {

using platform::MediaPress;
using platform::MediaRepeat;
using platform::MediaStatus;
// Media session times come in ticks of 100 ns, ten million to the second.
constexpr int64_t kSecond = 10000000;

// The session every case starts from; each case changes only what its setUp touches.
FakePlatform::Session Playing() {
  FakePlatform::Session session;
  session.playback.app = "Spotify.exe";
  session.playback.status = MediaStatus::Playing;
  session.playback.endTicks = 245 * kSecond;
  session.playback.positionTicks = 83 * kSecond;
  // Reported as 83 s two seconds ago, so at the normal rate the position now reads 85 s, the 1:25
  // of the line, and at twice the rate 83 + 2 × 2 = 87 s; 999 s since the update lands past the
  // end and is held at 245.
  session.playback.ticksSinceUpdate = 2 * kSecond;
  // Shuffle is on, so "toggle" presses it to 0.
  session.playback.shuffle = 1;
  session.playback.repeat = MediaRepeat::None;
  // The genres are joined as "Rock, Pop" for %genre% and the GENRE tag; 3 is the track number
  // behind #3.
  session.song = {"Title", "Artist", "Album", "", {"Rock", "Pop"}, 3};
  return session;
}

// Uses the shared fake platform fixture; each case replaces its fake.
class MediaSession : public FakePlatformTest {};

TEST_F(MediaSession, AnswersWhereWinampCannotAndAsItTells) {
  using Fake = FakePlatform;
  // Shared by two cases: TRACKTIME refuses with ERR 3 while paused, and TRACKPAUSE then presses
  // Play.
  const auto paused = [](Fake& f) { f.session->playback.status = MediaStatus::Paused; };
  const struct {
    const char* name;
    Procedure procedure;
    std::string argument;
    std::string reply;  // "hello": the argument, left as passed
    // Only the PressMedia calls, in order; every other call is filtered out below.
    Calls presses;
    // Defaults to a no-op, leaving the Playing() session and version 0x2004 as set.
    std::function<void(Fake&)> setUp = [](Fake&) {};
  } cases[] = {
      // Which player answers.
      {"no window", DISPNAME, "", " Artist - Title ", {}},
      {"a window too old to ask", DISPNAME, "", " Artist - Title ", {}, [](Fake& f) { f.playerRuns = true; }},
      {"a window that does not answer", DISPNAME, "", "ERR 2", {},
       [](Fake& f) { f.playerRuns = true, f.unansweredMessage = 1; }},
      {"a usable window", TRACKTIME, "", "0 0", {},
       [](Fake& f) { f.playerRuns = true, f.answers[kQueryVersion] = 0x2005, f.answers[kQueryIsPlaying] = 1; }},
      {"no session either", DISPNAME, "", "ERR 1", {}, [](Fake& f) { f.session.reset(); }},
      {"a session that does not answer", DISPNAME, "", "ERR 2", {}, [](Fake& f) { f.unansweredMessage = 1; }},
      {"its state unanswered", DISPNAME, "", "ERR 2", {}, [](Fake& f) { f.unansweredMessage = 2; }},
      {"Winamp's list", FILENAME, "", "ERR 1", {}},
      {"Winamp's entry", TRACKPLAY, "3", "ERR 1", {}},
      // What it tells.
      {"the line", NOWPLAYING, "%player%: %name%[ (%album%)][ %bitrate%k] %elapsed%/%length% %state% %genre% #%track%",
       "Spotify: Artist - Title (Album) 1:25/4:05 playing Rock, Pop #3", {}},
      {"a packaged app, stopped", NOWPLAYING, "%player% %state%[ %elapsed%]", "ZuneMusic stopped", {}, [](Fake& f) {
         // A packaged app's identifier; the line expects only the part after '!' as the player's
         // name.
         f.session->playback.app = "Microsoft.ZuneMusic_8wekyb3d8bbwe!ZuneMusic";
         // Changing reads as "stopped", and the bracketed elapsed time drops out.
         f.session->playback.status = MediaStatus::Changing;
       }},
      {"a title alone", DISPNAME, "", " Title ", {}, [](Fake& f) { f.session->song.artist.clear(); }},
      {"no length", FILEINFO, "", "-1 0", {}, [](Fake& f) { f.session->playback.endTicks = 0; }},
      {"twice the speed", TRACKTIME, "", "87 245", {}, [](Fake& f) { f.session->playback.ratePerMille = 2000; }},
      {"past the end", TRACKTIME, "", "245 245", {},
       [](Fake& f) { f.session->playback.ticksSinceUpdate = 999 * kSecond; }},
      {"paused, not brought up", TRACKTIME, "", "ERR 3", {}, paused},
      {"a tag it tells", TAG, "GENRE", "Rock, Pop", {}},
      {"a tag it does not", TAG, "composer", "", {}},
      {"an entry's tag", TAG, "artist +1", "ERR 1", {}},
      {"a name not taken", TAG, "album-artist", "ERR 4", {}},
      // Its buttons.
      {"next", TRACKNEXT, "hello", "hello", {PressMedia(MediaPress::Next)}},
      {"refused", TRACKLAST, "hello", "hello", {PressMedia(MediaPress::Previous)},
       [](Fake& f) { f.session->takesPresses = false; }},
      {"pause while paused plays", TRACKPAUSE, "hello", "hello", {PressMedia(MediaPress::Play)}, paused},
      {"no stop button", TRACKSTOP, "hello", "hello", {PressMedia(MediaPress::Pause)},
       [](Fake& f) { f.session->playback.canStop = false; }},
      {"seek from where it plays", TRACKSEEK, "+10", "+10", {PressMedia(MediaPress::Position, 95 * kSecond)}},
      {"seek past the end", TRACKSEEK, "9999", "9999", {PressMedia(MediaPress::Position, 245 * kSecond)}},
      {"shuffle toggled", SHUFFLE, "toggle", "0", {PressMedia(MediaPress::Shuffle, 0)}},
      {"repeat refused", REPEAT, "on", "0", {PressMedia(MediaPress::Repeat, 2)},
       [](Fake& f) { f.session->takesPresses = false; }},
      {"repeat untold", REPEAT, "", "", {}, [](Fake& f) { f.session->playback.repeat = MediaRepeat::Unknown; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fake per case, so no setUp leaks into the next case.
    fake = FakePlatform{};
    fake.session = Playing();
    // Version 0x2004 is too old to ask, so a case that only sets playerRuns finds a window and
    // still gets its answer from the session.
    fake.answers[kQueryVersion] = 0x2004;
    // setUp runs after these defaults so it can override any of them.
    c.setUp(fake);
    EXPECT_EQ(Call(c.procedure, c.argument), c.reply);
    Calls presses;
    std::copy_if(fake.calls.begin(), fake.calls.end(), std::back_inserter(presses),
                 [](const std::string& call) { return call.rfind("PressMedia", 0) == 0; });
    EXPECT_EQ(presses, c.presses);
    // Whatever the procedure, the session's playback and song are each read at most once per call.
    EXPECT_LE(std::count(fake.calls.begin(), fake.calls.end(), kReadMediaPlayback), 1);
    EXPECT_LE(std::count(fake.calls.begin(), fake.calls.end(), kReadMediaSong), 1);
  }
}

}  // namespace
}  // namespace nowplay::fake
