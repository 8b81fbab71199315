// NOWPLAYING: the whole now-playing line in one call, from a template
// (text/line_template.h). Every field is of one song: where a field is of
// the song, the current entry's position is asked before the line is
// gathered and again after it, and a line gathered while the song changed
// is gathered again for the new one. Within a gathering each question is
// asked at most once, however many fields need it. It works on a stopped
// or paused player too. Another player, through the system's media
// session, fills the fields it tells (the tags of its song, the times, the
// state, the player) from one reading; the others are empty.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "host/argument.h"
#include "host/procedure.h"
#include "info/title_queries.h"
#include "player/entry_paths.h"
#include "player/messages.h"
#include "player/player_request.h"
#include "player/session_values.h"
#include "player/volume_level.h"
#include "playlist/entry_file.h"
#include "playlist/entry_tag.h"
#include "text/decimal.h"
#include "text/line_template.h"

namespace nowplay {
namespace {

enum class Field {
  Name, Entry, Entries, Length, Elapsed, Bitrate, SampleRate, Channels, File, FileName, Volume, State, Player, Tag
};

// The fields the player answers, matched without regard to case; any other
// name is a tag of the current entry's file.
struct KnownField {
  const char* name;
  Field field;
};
constexpr KnownField kFields[] = {
    {"name", Field::Name},         {"entry", Field::Entry},     {"entries", Field::Entries},
    {"length", Field::Length},     {"elapsed", Field::Elapsed}, {"bitrate", Field::Bitrate},
    {"samplerate", Field::SampleRate}, {"channels", Field::Channels}, {"file", Field::File},
    {"filename", Field::FileName}, {"volume", Field::Volume},   {"state", Field::State},
    {"player", Field::Player},
};

// The known field that `name` names; nullptr for a tag.
const KnownField* Known(const std::string& name) {
  const auto same = [&name](const KnownField& known) { return SameWord(name, known.name); };
  const auto found = std::find_if(std::begin(kFields), std::end(kFields), same);
  return found != std::end(kFields) ? found : nullptr;
}

Field KindOf(const std::string& name) {
  const KnownField* known = Known(name);
  return known != nullptr ? known->field : Field::Tag;
}

bool NeedsPosition(Field field) {
  return field == Field::Name || field == Field::Entry || field == Field::File || field == Field::FileName ||
         field == Field::Tag;
}

// A field whose value changes with the song, and so must be of the one
// whose position was asked.
bool OfTheSong(Field field) {
  return field != Field::Entries && field != Field::Volume && field != Field::State && field != Field::Player;
}

// The most times a line is gathered while the song keeps changing; the last
// is answered as it is.
constexpr int kGatherings = 3;

// "m:ss", or "h:mm:ss" from one hour on; empty for a time the player does
// not know (-1).
std::string Duration(int64_t seconds) {
  if (seconds < 0) return {};
  const std::string rest = Decimal(seconds / 60 % 60, seconds < 3600 ? 1 : 2) + ':' + Decimal(seconds % 60, 2);
  return seconds < 3600 ? rest : Decimal(seconds / 3600) + ':' + rest;
}

// The state's word for Winamp's QueryIsPlaying answer.
std::string StateWord(int32_t playing) { return playing == 1 ? "playing" : playing == 3 ? "paused" : "stopped"; }

bool Stopped(int32_t playing) { return playing != 1 && playing != 3; }

std::string WithoutSpacesAround(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The values of one gathering's fields; nothing when the player did not
// answer. Each field's value is asked for once, and no two fields send the
// same question: `file` and `filename` share the path, the tags the entry's
// paths. The tags' requests share the call's one block.
class Moment {
 public:
  Moment(const PlayerCall& player, PlayerRequests& requests, int32_t position)
      : player_(player), position_(position), paths_(player, position), requests_(requests) {}

  std::optional<std::string> Value(Field field, const std::string& name) {
    if (field != Field::Name && NeedsPosition(field) && position_ < 0) return std::string();
    const bool stopped = Stopped(player_.playing);
    switch (field) {
      case Field::Name: return Then(DisplayNameOf(player_, position_), WithoutSpacesAround);
      case Field::Entry: return Decimal(EntryNumber(position_));
      case Field::Entries: return Number(QueryListLength);
      case Field::Length: return Then(Send(player_, QueryOutputTime), Duration);
      case Field::Elapsed:
        if (stopped) return std::string();
        return Then(Send(player_, QueryTrackPosition), [](int32_t ms) { return Duration(ms < 0 ? -1 : ms / 1000); });
      case Field::Bitrate: return stopped ? std::string() : Number(QueryBitrate);
      case Field::SampleRate: return stopped ? std::string() : Number(QuerySampleRate);
      case Field::Channels: return stopped ? std::string() : Number(QueryChannels);
      case Field::File: return FilePath();
      case Field::FileName:
        return Then(FilePath(), [](const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); });
      case Field::Volume:
        return Then(Send(player_, QueryVolume), [](int32_t level) { return Decimal(PercentOfLevel(level)); });
      case Field::State: return StateWord(player_.playing);
      case Field::Player: return std::string("Winamp");
      case Field::Tag: return EntryTag(requests_, paths_, name);
    }
    return std::nullopt;
  }

 private:
  template <typename T, typename Make>
  static std::optional<std::string> Then(const std::optional<T>& answer, Make make) {
    if (!answer) return std::nullopt;
    return make(*answer);
  }

  std::optional<std::string> Number(const PlayerMessage& question) {
    return Then(Send(player_, question), [](int32_t number) { return Decimal(number); });
  }

  std::optional<std::string> FilePath() {
    if (!file_) file_ = EntryFilePath(player_, paths_);
    return file_;
  }

  const PlayerCall& player_;
  const int32_t position_;
  EntryPaths paths_;
  PlayerRequests& requests_;
  std::optional<std::string> file_;
};

// The value of each of the line's fields for the entry at `position`;
// nothing when the player did not answer.
// Each of the line's fields once, with the value `valueOf(field, name)`
// gives; nothing as soon as one is not answered.
template <typename ValueOf>
std::optional<FieldValues> ValuesOf(const LineTemplate& line, ValueOf valueOf) {
  FieldValues values;
  for (const TemplatePiece& piece : line) {
    const auto known = [&piece](const auto& value) { return value.first == piece.text; };
    if (piece.kind != TemplatePiece::Kind::Field || std::any_of(values.begin(), values.end(), known)) continue;
    std::optional<std::string> value = valueOf(KindOf(piece.text), piece.text);
    if (!value) return std::nullopt;
    values.emplace_back(piece.text, std::move(*value));
  }
  return values;
}

std::optional<FieldValues> Gather(const PlayerCall& player, PlayerRequests& requests, int32_t position,
                                  const LineTemplate& line) {
  Moment moment(player, requests, position);
  return ValuesOf(line, [&moment](Field field, const std::string& name) { return moment.Value(field, name); });
}

// The template in `data`, each known field's name made the table's, so
// that "%Length%" and "%length%" are one field; nothing for one not taken.
std::optional<LineTemplate> ReadLine(const char* data) {
  std::optional<LineTemplate> line = ReadLineTemplate(data);
  if (!line) return std::nullopt;
  for (TemplatePiece& piece : *line) {
    const KnownField* known = piece.kind == TemplatePiece::Kind::Field ? Known(piece.text) : nullptr;
    if (known != nullptr) piece.text = known->name;
  }
  return line;
}

bool NowPlayingLine(const PlayerCall& player, char* data) {
  const std::optional<LineTemplate> line = ReadLine(data);
  if (!line) return ArgumentNotTakenReply(data);
  const bool ofTheSong = std::any_of(line->begin(), line->end(), [](const TemplatePiece& piece) {
    return piece.kind == TemplatePiece::Kind::Field && OfTheSong(KindOf(piece.text));
  });
  PlayerRequests requests(player);
  std::optional<int32_t> position = ofTheSong ? Send(player, QueryListPosition) : -1;
  for (int gathering = 1; position; ++gathering) {
    const std::optional<FieldValues> values = Gather(player, requests, *position, *line);
    if (!values) return false;
    // Asked again unless this was the last gathering: where the song
    // changed meanwhile, the line is gathered again for the new one.
    const std::optional<int32_t> after =
        ofTheSong && gathering < kGatherings ? Send(player, QueryListPosition) : position;
    if (after == position) {
      TextReply(data, FillLineTemplate(*line, *values).c_str());
      return true;
    }
    position = after;
  }
  return false;
}

// A field's value from the session; nothing when it did not answer. The
// song is asked only for a field of its.
std::optional<std::string> SessionValue(SessionCall& session, Field field, const std::string& name) {
  if (field == Field::Name || field == Field::Tag) {
    const std::optional<platform::MediaSong>& song = session.Song();
    if (!song) return std::nullopt;
    return field == Field::Name ? SongDisplayName(*song) : SongTag(*song, name);
  }
  if (field != Field::Length && field != Field::Elapsed && field != Field::State && field != Field::Player) {
    return std::string();
  }
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) return std::nullopt;
  const int32_t playing = PlayingOf(playback->status);
  switch (field) {
    case Field::Length: return Duration(LengthSeconds(*playback));
    case Field::Elapsed: return Stopped(playing) ? std::string() : Duration(ElapsedTicks(*playback) / kTicksPerSecond);
    case Field::State: return StateWord(playing);
    default: return AppShortName(playback->app);
  }
}

bool SessionLine(SessionCall& session, char* data) {
  const std::optional<LineTemplate> line = ReadLine(data);
  if (!line) return ArgumentNotTakenReply(data);
  const std::optional<FieldValues> values = ValuesOf(
      *line, [&session](Field field, const std::string& name) { return SessionValue(session, field, name); });
  if (!values) return false;
  TextReply(data, FillLineTemplate(*line, *values).c_str());
  return true;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(NOWPLAYING) { return RunProcedure(noPause, data, Gate::StoppedToo, NowPlayingLine, SessionLine); }
