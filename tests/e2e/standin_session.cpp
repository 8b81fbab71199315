// A stand-in for the system's media session (Windows.Media.Control), which
// Wine lacks: combase finds this DLL through the class's key in the test
// prefix and calls DllGetActivationFactory. Each class lists its interface's
// methods in slot order after IInspectable's six, up to the last one the
// library calls, declared apart from the library's, so that a wrong slot on
// either side shows.
//
// What plays comes from the UTF-8 file that NOWPLAY_SESSION names, read at
// every RequestAsync and GetCurrentSession; no variable or no file: no
// session. Its lines are key=value: app, title, artist, album, albumartist
// (texts); genres (texts between |); track, status (Playing, 4, if absent);
// start_ms, end_ms, position_ms, updated_ago_ms; rate, shuffle, repeat (each
// null if absent); stop_enabled (1 if absent); refuse=1 (every press answers
// false); hang=async (every operation stays Started until cancelled);
// sync_sleep_ms (GetPlaybackInfo's time). Each press, refused or not, adds
// a line to <file>.presses ("play", "shuffle 1", "position <ticks>", ...);
// <file>.live has the number of live objects, after every change.
#include <windows.h>
#include <inspectable.h>
#include <winstring.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr HRESULT kIllegalStateChange = static_cast<HRESULT>(0x8000000D);
constexpr HRESULT kIllegalMethodCall = static_cast<HRESULT>(0x8000000E);
constexpr HRESULT kBounds = static_cast<HRESULT>(0x8000000B);
constexpr INT32 kStarted = 0, kCompleted = 1, kCanceled = 2;
constexpr GUID kInspectableIid{0xaf86e2e0, 0xb12d, 0x4c6a, {0x9c, 0x5a, 0xd7, 0xaa, 0x65, 0x10, 0x1e, 0x90}};
constexpr GUID kAgileIid{0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};
constexpr GUID kManagerOperationIid{0x3eec115e, 0x7346, 0x5c27, {0x8c, 0x5f, 0xda, 0x78, 0x51, 0x4a, 0x27, 0x7b}};
constexpr GUID kMediaOperationIid{0xb185e6f3, 0xe0d8, 0x51cb, {0x91, 0x3f, 0xc9, 0x8d, 0x48, 0xc9, 0x3c, 0x46}};
constexpr GUID kBoolOperationIid{0xcdb5efb3, 0x5788, 0x509d, {0x9b, 0xe1, 0x71, 0xcc, 0xb8, 0xa3, 0x36, 0x2a}};
constexpr GUID kBoolReferenceIid{0x3c00fd60, 0x2950, 0x5939, {0xa2, 0x1a, 0x2d, 0x12, 0xc5, 0xa0, 0x1b, 0x8a}};
constexpr GUID kDoubleReferenceIid{0x2f2d6c29, 0x5473, 0x5f3e, {0x92, 0xe7, 0x96, 0x57, 0x2b, 0xb9, 0x90, 0xe2}};
constexpr GUID kRepeatReferenceIid{0x50a7f41f, 0x58d5, 0x5c4d, {0x94, 0x75, 0x8d, 0xd1, 0xac, 0xd6, 0x58, 0x36}};
constexpr wchar_t kManagerClass[] = L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

#define SLOT virtual HRESULT STDMETHODCALLTYPE

// Converts UTF-8 to UTF-16. A buffer as long as the byte count is always enough, because each
// UTF-8 byte yields at most one UTF-16 unit. The string is then cut to the count the call returns,
// so a failed conversion or empty input leaves it empty.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                  static_cast<int>(wide.size())));
  return wide;
}

// The file's path, a Unix one reached through drive Z:.
std::wstring SessionPath(const wchar_t* suffix) {
  wchar_t path[MAX_PATH];
  // A return of 0 means the variable is unset or empty. A return of MAX_PATH or more is the size
  // it would need. Either way the path is empty, so callers see no file. With
  // NOWPLAY_SESSION=/tmp/s and suffix ".live", the result is Z:/tmp/s.live.
  const DWORD length = GetEnvironmentVariableW(L"NOWPLAY_SESSION", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"";
  return (path[0] == L'/' ? L"Z:" : L"") + std::wstring(path) + suffix;
}

// Returns INVALID_HANDLE_VALUE without touching the disk when there is no path. The sharing flags
// let other openers read, write or delete the files while a handle here is open.
HANDLE Open(const wchar_t* suffix, DWORD access, DWORD disposition) {
  const std::wstring path = SessionPath(suffix);
  return path.empty() ? INVALID_HANDLE_VALUE
                      : CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Ignores an invalid handle and any failed write, so a missing session file never makes a call
// fail.
void Write(HANDLE file, const std::string& text) {
  DWORD written = 0;
  if (file != INVALID_HANDLE_VALUE) WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The count's file stays open while objects live, rewritten in place:
// opening it at each change would cost several times the library's own
// work. The first object of a call makes it anew. Only the library's one
// worker thread makes and drops objects.
LONG live = 0;
HANDLE liveFile = INVALID_HANDLE_VALUE;

// Rewrites the count from offset 0, then cuts the file at the new end. Without SetEndOfFile, a
// drop from 10 to 9 would leave "9\n\n" behind.
void CountLive(LONG change) {
  live += change;
  if (liveFile == INVALID_HANDLE_VALUE) liveFile = Open(L".live", GENERIC_WRITE, CREATE_ALWAYS);
  if (liveFile == INVALID_HANDLE_VALUE) return;
  SetFilePointer(liveFile, 0, nullptr, FILE_BEGIN);
  Write(liveFile, std::to_string(live) + "\n");
  SetEndOfFile(liveFile);
  // Closing at zero means the next first object reopens with CREATE_ALWAYS.
  if (live == 0) CloseHandle(liveFile), liveFile = INVALID_HANDLE_VALUE;
}

// IUnknown and IInspectable for the interface whose methods Self declares
// (after these six, so they follow in its vtable) and the further
// interfaces More. Every object is agile, as the system's are.
struct Root : IInspectable {};
// Root is the first base, so a Root pointer is the IInspectable that callers hold, and Self's own
// slots extend its vtable. Each interface in More must supply its own kIid and occupies a separate
// vtable.
template <class Self, class... More>
struct Object : Root, More... {
  Object() { CountLive(1); }
  ~Object() { CountLive(-1); }
  SLOT QueryInterface(REFIID iid, void** out) override {
    // IUnknown, IInspectable, the agile marker and Self's interface all resolve to the Root
    // pointer.
    const bool root = iid == __uuidof(IUnknown) || iid == kInspectableIid || iid == kAgileIid || iid == Self::kIid;
    *out = root ? static_cast<Root*>(this) : nullptr;
    ((*out = *out == nullptr && iid == More::kIid ? static_cast<More*>(this) : *out), ...);
    if (*out == nullptr) return E_NOINTERFACE;
    // A successful query adds a reference, which the caller releases.
    AddRef();
    return S_OK;
  }
  // References start at 1 (below), so a freshly made object is already owned by whoever received
  // it from new. Handing it out therefore needs no AddRef.
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references);
    // Deletes through Self so that Self's members are destroyed too, and ~Object lowers the live
    // count.
    if (left == 0) delete static_cast<Self*>(this);
    return left;
  }
  // Reports no interface list, a null class name and base trust.
  SLOT GetIids(ULONG* count, IID** iids) override { return *count = 0, *iids = nullptr, S_OK; }
  SLOT GetRuntimeClassName(HSTRING* name) override { return *name = nullptr, S_OK; }
  SLOT GetTrustLevel(TrustLevel* level) override { return *level = BaseTrust, S_OK; }
  LONG references = 1;
};

// What the file said when it was read.
struct Song {
  // A key repeated in the file keeps the value from its last line.
  std::map<std::string, std::string> values;
  // FILETIME ticks are 100-nanosecond units.
  INT64 readAt = 0;  // FILETIME ticks
  bool Has(const char* key) const { return values.count(key) != 0; }
  std::wstring Text(const char* key) const { return Has(key) ? Wide(values.at(key)) : L""; }
  // A value that is not a number reads as 0 through strtod. An absent key gives `otherwise`.
  double Number(const char* key, double otherwise = 0) const {
    return Has(key) ? std::strtod(values.at(key).c_str(), nullptr) : otherwise;
  }
  // Converts milliseconds to 100-ns ticks: end_ms=245000 gives 2,450,000,000.
  INT64 Ticks(const char* key) const { return static_cast<INT64>(Number(key) * 10000); }
  // Only the exact value "async" hangs; anything else completes at once.
  bool Hangs() const { return Has("hang") && values.at("hang") == "async"; }
};

// Fails only when there is no path or the file cannot be opened. An empty file still succeeds,
// with no values.
bool ReadSong(Song* song) {
  HANDLE file = Open(L"", GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  // Drops a leading UTF-8 byte order mark, so the first key is not prefixed by it.
  std::istringstream lines(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes);
  for (std::string line; std::getline(lines, line);) {
    // Accepts CRLF line ends as well as LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Splits at the first '=', so a value may itself contain '='. Lines without '=' are ignored,
    // and keys are not trimmed.
    const size_t equals = line.find('=');
    if (equals != std::string::npos) song->values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // Joins the two 32-bit halves into one 64-bit tick count.
  song->readAt = static_cast<INT64>((static_cast<UINT64>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  return true;
}

HRESULT MakeString(const std::wstring& text, HSTRING* out) {
  return WindowsCreateString(text.c_str(), static_cast<UINT32>(text.size()), out);
}

// These overloads let Async hold either an interface pointer or a boolean. For a boolean, keeping
// and dropping do nothing.
void Keep(IUnknown* object) { if (object) object->AddRef(); }
void Keep(boolean) {}
void Drop(IUnknown* object) { if (object) object->Release(); }
void Drop(boolean) {}

struct IAsyncInfo : IInspectable {
  static constexpr GUID kIid{0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  SLOT get_Id(UINT32* id) = 0;
  SLOT get_Status(INT32* status) = 0;
  SLOT get_ErrorCode(HRESULT* code) = 0;
  SLOT Cancel() = 0;
  SLOT Close() = 0;
};

// IAsyncOperation<T>: complete from the start with `result`, or, hanging,
// Started until cancelled. Its results are gone once it is closed, as the
// system's are. The library gives it no completion handler.
template <class T, const GUID& kOperationIid>
struct Async final : Object<Async<T, kOperationIid>, IAsyncInfo> {
  static constexpr const GUID& kIid = kOperationIid;
  // Takes over the one reference that new gave `value`. A hanging operation holds a null result
  // and starts as Started.
  Async(T value, bool hang) : status(hang ? kStarted : kCompleted), result(value) {}
  ~Async() { Drop(result); }
  // Present only so that GetResults lands in its slot. The library never sets a completion
  // handler.
  SLOT put_Completed(IUnknown*) { return E_NOTIMPL; }
  SLOT get_Completed(IUnknown**) { return E_NOTIMPL; }
  // Fails before completion and after Close. Otherwise each caller gets its own reference, leaving
  // the operation's reference in place.
  SLOT GetResults(T* out) {
    return status != kCompleted || closed ? kIllegalMethodCall : (Keep(*out = result), S_OK);
  }
  // The Id is always 1 and the error code always S_OK, since these operations never fail.
  SLOT get_Id(UINT32* out) override { return *out = 1, S_OK; }
  SLOT get_Status(INT32* out) override { return *out = status, S_OK; }
  SLOT get_ErrorCode(HRESULT* out) override { return *out = S_OK, S_OK; }
  // Only Started becomes Canceled. A completed operation stays completed, and every call answers
  // S_OK.
  SLOT Cancel() override { return status = status == kStarted ? kCanceled : status, S_OK; }
  SLOT Close() override {
    if (status == kStarted) return kIllegalStateChange;
    closed = true;
    // Swaps in T{} so that the destructor's Drop finds nothing left to release.
    return Drop(std::exchange(result, T{})), S_OK;
  }
  INT32 status;
  T result;
  bool closed = false;
};

// IReference<T>, made for the file's number for `key`; null where it has none.
template <class T, const GUID& kReferenceIid>
struct Box final : Object<Box<T, kReferenceIid>> {
  static constexpr const GUID& kIid = kReferenceIid;
  // An absent key gives a null box with S_OK, which the caller reads as "no value". Present values
  // are cast: shuffle=0 gives false, rate=1.5 gives 1.5, repeat=2 gives 2.
  static HRESULT Of(const Song& song, const char* key, Box** out) {
    return *out = song.Has(key) ? new Box(static_cast<T>(song.Number(key))) : nullptr, S_OK;
  }
  explicit Box(T value) : value(value) {}
  SLOT get_Value(T* out) { return *out = value, S_OK; }
  T value;
};

// IVectorView<HSTRING>
struct Strings final : Object<Strings> {
  static constexpr GUID kIid{0x2f13c006, 0xa03a, 0x5f69, {0xb0, 0x90, 0x75, 0xa4, 0x3e, 0x33, 0x42, 0x3e}};
  SLOT GetAt(UINT32 index, HSTRING* item) {
    // Past the end, the item is null and the call answers kBounds.
    return index < items.size() ? MakeString(items[index], item) : (*item = nullptr, kBounds);
  }
  SLOT get_Size(UINT32* size) { return *size = static_cast<UINT32>(items.size()), S_OK; }
  std::vector<std::wstring> items;
};

struct MediaProperties final : Object<MediaProperties> {
  static constexpr GUID kIid{0x68856cf6, 0xadb4, 0x54b2, {0xac, 0x16, 0x05, 0x83, 0x79, 0x07, 0xac, 0xb6}};
  // Holds its own copy of the read, so later changes to the file do not show in this object.
  explicit MediaProperties(const Song& song) : song(song) {}
  SLOT get_Title(HSTRING* out) { return MakeString(song.Text("title"), out); }
  // The subtitle is always null, and the file has no key for it.
  SLOT get_Subtitle(HSTRING* out) { return *out = nullptr, S_OK; }
  SLOT get_AlbumArtist(HSTRING* out) { return MakeString(song.Text("albumartist"), out); }
  SLOT get_Artist(HSTRING* out) { return MakeString(song.Text("artist"), out); }
  SLOT get_AlbumTitle(HSTRING* out) { return MakeString(song.Text("album"), out); }
  SLOT get_TrackNumber(INT32* out) { return *out = static_cast<INT32>(song.Number("track")), S_OK; }
  // "Rock|Pop" gives two items. A trailing '|' adds no empty item, but a leading or doubled one
  // does: "|Rock" gives "" and "Rock". An absent key gives an empty view.
  SLOT get_Genres(Strings** out) {
    *out = new Strings;
    const std::wstring genres = song.Text("genres");
    for (size_t at = 0, end; at < genres.size(); at = end + 1) {
      // A missing '|' gives npos, which the min turns into the string's end.
      end = std::min(genres.find(L'|', at), genres.size());
      (*out)->items.push_back(genres.substr(at, end - at));
    }
    return S_OK;
  }
  Song song;
};

struct TimelineProperties final : Object<TimelineProperties> {
  static constexpr GUID kIid{0xede34136, 0x6f25, 0x588d, {0x8e, 0xcf, 0xea, 0x5b, 0x67, 0x35, 0xaa, 0xa5}};
  explicit TimelineProperties(const Song& song) : song(song) {}
  SLOT get_StartTime(INT64* ticks) { return *ticks = song.Ticks("start_ms"), S_OK; }
  SLOT get_EndTime(INT64* ticks) { return *ticks = song.Ticks("end_ms"), S_OK; }
  // The seek range is the same as the start and end times.
  SLOT get_MinSeekTime(INT64* ticks) { return *ticks = song.Ticks("start_ms"), S_OK; }
  SLOT get_MaxSeekTime(INT64* ticks) { return *ticks = song.Ticks("end_ms"), S_OK; }
  SLOT get_Position(INT64* ticks) { return *ticks = song.Ticks("position_ms"), S_OK; }
  // Dates the update back from the moment of reading: updated_ago_ms=2000 gives 20,000,000 ticks
  // before readAt.
  SLOT get_LastUpdatedTime(INT64* time) { return *time = song.readAt - song.Ticks("updated_ago_ms"), S_OK; }
  Song song;
};

struct PlaybackControls final : Object<PlaybackControls> {
  static constexpr GUID kIid{0x6501a3e6, 0xbc7a, 0x503a, {0xbb, 0x1b, 0x68, 0xf1, 0x58, 0xf3, 0xfb, 0x03}};
  explicit PlaybackControls(boolean stop) : stop(stop) {}
  // Play and pause are always enabled; only stop follows the file.
  SLOT get_IsPlayEnabled(boolean* out) { return *out = true, S_OK; }
  SLOT get_IsPauseEnabled(boolean* out) { return *out = true, S_OK; }
  SLOT get_IsStopEnabled(boolean* out) { return *out = stop, S_OK; }
  const boolean stop;
};

using BoolBox = Box<boolean, kBoolReferenceIid>;
using DoubleBox = Box<DOUBLE, kDoubleReferenceIid>;
using RepeatBox = Box<INT32, kRepeatReferenceIid>;

struct PlaybackInfo final : Object<PlaybackInfo> {
  static constexpr GUID kIid{0x94b4b6cf, 0xe8ba, 0x51ad, {0x87, 0xa7, 0xc1, 0x0a, 0xde, 0x10, 0x61, 0x27}};
  explicit PlaybackInfo(const Song& song) : song(song) {}
  SLOT get_Controls(PlaybackControls** out) {
    // stop_enabled is 1 when absent, and any nonzero value enables stop.
    return *out = new PlaybackControls(song.Number("stop_enabled", 1) != 0), S_OK;
  }
  // When the key is absent, the status is 4, which the header calls Playing.
  SLOT get_PlaybackStatus(INT32* out) { return *out = static_cast<INT32>(song.Number("status", 4)), S_OK; }
  // The playback type is always null.
  SLOT get_PlaybackType(IInspectable** out) { return *out = nullptr, S_OK; }
  SLOT get_AutoRepeatMode(RepeatBox** out) { return RepeatBox::Of(song, "repeat", out); }
  SLOT get_PlaybackRate(DoubleBox** out) { return DoubleBox::Of(song, "rate", out); }
  SLOT get_IsShuffleActive(BoolBox** out) { return BoolBox::Of(song, "shuffle", out); }
  Song song;
};

using MediaOperation = Async<MediaProperties*, kMediaOperationIid>;
using BoolOperation = Async<boolean, kBoolOperationIid>;

struct Session final : Object<Session> {
  static constexpr GUID kIid{0x7148c835, 0x9b14, 0x5ae2, {0xab, 0x85, 0xdc, 0x9b, 0x1c, 0x14, 0xe1, 0xa8}};
  explicit Session(const Song& song) : song(song) {}
  SLOT get_SourceAppUserModelId(HSTRING* out) { return MakeString(song.Text("app"), out); }
  SLOT TryGetMediaPropertiesAsync(MediaOperation** out) {
    // A hanging operation gets no properties. Otherwise the operation owns a new MediaProperties
    // built from this session's copy of the file.
    return *out = new MediaOperation(song.Hangs() ? nullptr : new MediaProperties(song), song.Hangs()), S_OK;
  }
  SLOT GetTimelineProperties(TimelineProperties** out) { return *out = new TimelineProperties(song), S_OK; }
  SLOT GetPlaybackInfo(PlaybackInfo** out) {
    // Blocks the calling thread before answering. An absent key sleeps 0 ms.
    Sleep(static_cast<DWORD>(song.Number("sync_sleep_ms")));
    return *out = new PlaybackInfo(song), S_OK;
  }
// Each method is declared in the order written, so the order of the PRESS lines is the slot order.
#define PRESS(name, line) SLOT name(BoolOperation** out) { return Press(line, out); }
  PRESS(TryPlayAsync, "play") PRESS(TryPauseAsync, "pause") PRESS(TryStopAsync, "stop")
  PRESS(TryRecordAsync, "record") PRESS(TryFastForwardAsync, "fastforward") PRESS(TryRewindAsync, "rewind")
  PRESS(TrySkipNextAsync, "next") PRESS(TrySkipPreviousAsync, "previous")
  PRESS(TryChangeChannelUpAsync, "channelup") PRESS(TryChangeChannelDownAsync, "channeldown")
  PRESS(TryTogglePlayPauseAsync, "toggle")
  SLOT TryChangeAutoRepeatModeAsync(INT32 mode, BoolOperation** out) {
    return Press("repeat " + std::to_string(mode), out);
  }
  SLOT TryChangePlaybackRateAsync(DOUBLE rate, BoolOperation** out) {
    char line[40];
    // %g drops trailing zeros: 1.5 gives "rate 1.5" and 2.0 gives "rate 2".
    std::snprintf(line, sizeof line, "rate %g", rate);
    return Press(line, out);
  }
  SLOT TryChangeShuffleActiveAsync(boolean on, BoolOperation** out) {
    // The boolean is written as a number: "shuffle 1" or "shuffle 0".
    return Press("shuffle " + std::to_string(on), out);
  }
  SLOT TryChangePlaybackPositionAsync(INT64 ticks, BoolOperation** out) {
    return Press("position " + std::to_string(ticks), out);
  }
  // The line is logged before the answer, so refused and hanging presses are recorded too. Any
  // nonzero refuse value answers false. The answer stays hidden until the operation completes.
  HRESULT Press(const std::string& line, BoolOperation** out) {
    // OPEN_ALWAYS creates the log on the first press, and FILE_APPEND_DATA puts each line at its
    // end.
    HANDLE presses = Open(L".presses", FILE_APPEND_DATA, OPEN_ALWAYS);
    Write(presses, line + "\n");
    if (presses != INVALID_HANDLE_VALUE) CloseHandle(presses);
    return *out = new BoolOperation(song.Number("refuse") == 0, song.Hangs()), S_OK;
  }
  Song song;
};

struct Manager final : Object<Manager> {
  static constexpr GUID kIid{0xcace8eac, 0xe86e, 0x504a, {0xab, 0x31, 0x5f, 0xf8, 0xff, 0x1b, 0xce, 0x49}};
  SLOT GetCurrentSession(Session** out) {
    Song song;
    // Reads the file anew on each call. With no file the session is null and the call still
    // answers S_OK. The session keeps that one read for its whole life.
    return *out = ReadSong(&song) ? new Session(song) : nullptr, S_OK;
  }
};

using ManagerOperation = Async<Manager*, kManagerOperationIid>;

struct IStatics : IInspectable {
  static constexpr GUID kIid{0x2050c4ee, 0x11a0, 0x57de, {0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45}};
  // The interface's only method, placed in the first slot after IInspectable's six.
  SLOT RequestAsync(ManagerOperation** operation) = 0;
};

// IActivationFactory, with the manager's statics.
struct Factory final : Object<Factory, IStatics> {
  static constexpr GUID kIid{0x00000035, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  // No instance can be made here; the manager comes only from RequestAsync.
  SLOT ActivateInstance(IInspectable** out) { return *out = nullptr, E_NOTIMPL; }
  SLOT RequestAsync(ManagerOperation** out) override {
    Song song;
    // Reads the file only to decide whether to hang. With no file the operation completes, and the
    // manager's GetCurrentSession then gives no session.
    const bool hangs = ReadSong(&song) && song.Hangs();
    return *out = new ManagerOperation(hangs ? nullptr : new Manager, hangs), S_OK;
  }
};

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetActivationFactory(HSTRING id, IInspectable** factory) {
  // Only the exact manager class name gets a factory, which comes with the one reference that new
  // gave it.
  const bool known = std::wstring(WindowsGetStringRawBuffer(id, nullptr)) == kManagerClass;
  *factory = known ? static_cast<Root*>(new Factory) : nullptr;
  return known ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

// Unloading is allowed only when every object made here, factory included, has been released.
extern "C" __declspec(dllexport) HRESULT WINAPI DllCanUnloadNow() { return live == 0 ? S_OK : S_FALSE; }
