// NOWPLAYING: the whole now-playing line in one call, from a template
// (text/line_template.h). Every field is of one song: where a field is of
// the song, the current entry's position is asked before the line is
// gathered and again after it, and a line gathered while the song changed
// is gathered again for the new one. Within a gathering each question is
// asked at most once, however many fields need it. It works on a stopped
// or paused player too.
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
#include "player/volume_level.h"
#include "playlist/entry_file.h"
#include "playlist/entry_tag.h"
#include "text/decimal.h"
#include "text/line_template.h"

namespace nowplay {
namespace {

enum class Field {
  Name, Entry, Entries, Length, Elapsed, Bitrate, SampleRate, Channels, File, FileName, Volume, State, Tag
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
bool OfTheSong(Field field) { return field != Field::Entries && field != Field::Volume && field != Field::State; }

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
    const bool stopped = player_.playing != 1 && player_.playing != 3;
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
      case Field::State: return std::string(player_.playing == 1 ? "playing" : stopped ? "stopped" : "paused");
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
std::optional<FieldValues> Gather(const PlayerCall& player, PlayerRequests& requests, int32_t position,
                                  const LineTemplate& line) {
  Moment moment(player, requests, position);
  FieldValues values;
  for (const TemplatePiece& piece : line) {
    const auto known = [&piece](const auto& value) { return value.first == piece.text; };
    if (piece.kind != TemplatePiece::Kind::Field || std::any_of(values.begin(), values.end(), known)) continue;
    std::optional<std::string> value = moment.Value(KindOf(piece.text), piece.text);
    if (!value) return std::nullopt;
    values.emplace_back(piece.text, std::move(*value));
  }
  return values;
}

bool NowPlayingLine(const PlayerCall& player, char* data) {
  std::optional<LineTemplate> line = ReadLineTemplate(data);
  if (!line) return ArgumentNotTakenReply(data);
  // A known field's name becomes the table's, so that "%Length%" and
  // "%length%" are one field.
  bool ofTheSong = false;
  for (TemplatePiece& piece : *line) {
    if (piece.kind != TemplatePiece::Kind::Field) continue;
    const KnownField* known = Known(piece.text);
    if (known != nullptr) piece.text = known->name;
    ofTheSong = ofTheSong || OfTheSong(known != nullptr ? known->field : Field::Tag);
  }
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

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(NOWPLAYING) { return RunProcedure(noPause, data, Gate::StoppedToo, NowPlayingLine); }
