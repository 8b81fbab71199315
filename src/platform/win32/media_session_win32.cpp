// The system's media session on Win32: a Windows Runtime class, reached
// only on the path that needs it and only from a thread of the library's
// own.
//
// The client calls on its own window thread, whose COM apartment and
// floating-point state are the client's: that thread starts the worker,
// hands it one job at a time and waits for each at most what the call has
// left, never pumping messages, while the worker, in the multithreaded
// apartment, does all that touches the runtime. combase.dll is loaded by
// the worker, by its full path, and its functions found by name: an import
// would keep the library from loading on every Windows before 8, and the
// Winamp path would load it too.
//
// The client unloads the library as soon as the call returns, while the
// worker may still wait on a slow app. So the worker holds a reference of
// its own to the library and drops it as its very last act
// (FreeLibraryAndExitThread): no code of the library runs unmapped. No
// completion handler is ever given to the runtime, which an app could call
// at any later time: the worker asks an operation's status until it ends
// or the job's time is up, and then cancels and closes it. The call's
// results go into a block that the worker and the caller share, counted,
// which the last of the two to let go frees.
#include <windows.h>

#include <cstring>
#include <utility>

#include "platform/platform.h"
#include "platform/win32/media_session_abi.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace nowplay::platform {
namespace {

using namespace winrt;

// --- the runtime's functions, from combase.dll -------------------------------

struct Runtime {
  HRESULT(WINAPI* initialize)(int32_t type);
  void(WINAPI* uninitialize)();
  HRESULT(WINAPI* getActivationFactory)(String classId, REFIID iid, void** factory);
  HRESULT(WINAPI* createString)(const wchar_t* text, uint32_t length, String* string);
  HRESULT(WINAPI* deleteString)(String string);
  const wchar_t*(WINAPI* stringBuffer)(String string, uint32_t* length);
};

template <typename Function>
bool Find(HMODULE module, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return *function != nullptr;
}

// The runtime's functions; false on a system without them (before Windows
// 8). A combase.dll already loaded stays so; one loaded here stays too, as
// the runtime's own threads may still run its code.
bool FindRuntime(Runtime* runtime) {
  HMODULE combase = GetModuleHandleA("combase.dll");
  if (combase == nullptr) {
    char path[MAX_PATH + 16];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    lstrcpyA(path + length, "\\combase.dll");
    combase = LoadLibraryA(path);
    if (combase == nullptr) return false;
  }
  return Find(combase, "RoInitialize", &runtime->initialize) &&
         Find(combase, "RoUninitialize", &runtime->uninitialize) &&
         Find(combase, "RoGetActivationFactory", &runtime->getActivationFactory) &&
         Find(combase, "WindowsCreateString", &runtime->createString) &&
         Find(combase, "WindowsDeleteString", &runtime->deleteString) &&
         Find(combase, "WindowsGetStringRawBuffer", &runtime->stringBuffer);
}

// --- owning what the runtime hands out -----------------------------------------

// One reference to an interface, released with it.
template <typename Interface>
class Owned {
 public:
  Owned() = default;
  ~Owned() { Reset(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  void Reset() {
    if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->Release();
  }
  Interface** Put() {
    Reset();
    return &pointer_;
  }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  Interface* Get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

constexpr HRESULT kOk = S_OK;
constexpr int32_t kMultithreaded = 1;
// How often the worker asks an operation's status while it waits.
constexpr DWORD kPollMs = 2;

// --- the worker and its jobs ---------------------------------------------------

enum class Job { Open, Playback, Song, Press };

// What the caller and the worker share. The caller writes a job's fields
// only while the worker waits for one; the worker writes the results only
// while the caller waits for them, or after the caller gave up on them.
struct Worker {
  volatile LONG references = 2;  // the caller's and the worker's
  volatile LONG quit = 0;
  HANDLE jobReady = nullptr;  // both auto-reset
  HANDLE jobDone = nullptr;
  bool abandoned = false;     // the caller's own: it gave up waiting

  TextForm text = TextForm::Utf8;
  Job job = Job::Open;
  DWORD jobMs = 0;  // how long the job may take
  MediaPress press = MediaPress::Play;
  int64_t value = 0;

  MediaOpening opening = MediaOpening::None;
  bool answered = false;
  bool taken = false;
  MediaPlayback playback;
  MediaSong song;

  // The worker's own.
  Runtime runtime{};
  bool initialized = false;
  Owned<Session> session;
};

void Release(Worker* worker) {
  if (InterlockedDecrement(&worker->references) != 0) return;
  CloseHandle(worker->jobReady);
  CloseHandle(worker->jobDone);
  delete worker;
}

// `text` (UTF-16) in the client's text.
std::string InClientText(const wchar_t* text, TextForm form) {
  const size_t units = wcslen(text);
  if (units == 0) return std::string();
  std::string converted(3 * units + 1, '\0');
  const auto wide = reinterpret_cast<const char16_t*>(text);
  const bool fits = form == TextForm::Utf8 ? Utf16ToUtf8(wide, converted.data(), converted.size())
                                           : Utf16ToCodePage(wide, converted.data(), converted.size());
  converted.resize(fits ? strlen(converted.c_str()) : 0);
  return converted;
}

// A string the runtime handed out, in the client's text, and deleted.
std::string Taken(Worker& worker, String string) {
  std::string text = InClientText(worker.runtime.stringBuffer(string, nullptr), worker.text);
  worker.runtime.deleteString(string);
  return text;
}

// Reads a string property; empty where the app gives none.
template <typename Object>
std::string StringOf(Worker& worker, Object* object, HRESULT (STDMETHODCALLTYPE Object::*get)(String*)) {
  String string = nullptr;
  if ((object->*get)(&string) != kOk) return std::string();
  return Taken(worker, string);
}

// The end of the operation `info` tells of, asked for until `deadline` (a
// tick count); Started where the time ran out, and it is then cancelled.
AsyncStatus AwaitOperation(AsyncInfo* info, DWORD deadline) {
  AsyncStatus status = AsyncStatus::Started;
  while (info->get_Status(&status) == kOk && status == AsyncStatus::Started &&
         static_cast<LONG>(deadline - GetTickCount()) > 0) {
    Sleep(kPollMs);
  }
  if (status == AsyncStatus::Started) info->Cancel();
  return status;
}

// The result of an asynchronous call `start` made, taken before the
// operation is closed; false where it did not end well in the job's time
// (`*late` then says whether time ran out).
template <typename Result, typename Start>
bool Awaited(DWORD deadline, Start start, Result* result, bool* late) {
  Owned<AsyncOperation<Result>> operation;
  Owned<AsyncInfo> info;
  *late = false;
  if (start(operation.Put()) != kOk || !operation ||
      operation->QueryInterface(kAsyncInfoId, reinterpret_cast<void**>(info.Put())) != kOk || !info) {
    return false;
  }
  const AsyncStatus status = AwaitOperation(info.Get(), deadline);
  *late = status == AsyncStatus::Started;
  const bool got = status == AsyncStatus::Completed && operation->GetResults(result) == kOk;
  info->Close();
  return got;
}

DWORD Deadline(const Worker& worker) { return GetTickCount() + worker.jobMs; }

MediaOpening Open(Worker& worker) {
  Runtime& runtime = worker.runtime;
  if (!FindRuntime(&runtime)) return MediaOpening::None;
  const HRESULT initialized = runtime.initialize(kMultithreaded);
  worker.initialized = initialized == S_OK || initialized == S_FALSE;
  if (!worker.initialized) return MediaOpening::None;
  String classId = nullptr;
  constexpr uint32_t kClassLength = sizeof kSessionManagerClass / sizeof kSessionManagerClass[0] - 1;
  if (runtime.createString(kSessionManagerClass, kClassLength, &classId) != kOk) {
    return MediaOpening::None;
  }
  Owned<SessionManagerStatics> statics;
  const HRESULT found = runtime.getActivationFactory(classId, kSessionManagerStaticsId,
                                                     reinterpret_cast<void**>(statics.Put()));
  runtime.deleteString(classId);
  if (found != kOk || !statics) return MediaOpening::None;
  Owned<SessionManager> manager;
  bool late = false;
  const auto request = [&statics](AsyncOperation<SessionManager*>** operation) {
    return statics->RequestAsync(operation);
  };
  if (!Awaited(Deadline(worker), request, manager.Put(), &late) || !manager) {
    return late ? MediaOpening::Unanswered : MediaOpening::None;
  }
  if (manager->GetCurrentSession(worker.session.Put()) != kOk || !worker.session) return MediaOpening::None;
  return MediaOpening::Found;
}

// The value of an IReference the app may leave out; false where it does.
template <typename Value>
bool ValueOf(Reference<Value>* reference, Value* value) {
  Owned<Reference<Value>> owned;
  *owned.Put() = reference;
  return owned && owned->get_Value(value) == kOk;
}

int64_t FileTimeNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return static_cast<int64_t>((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

void ReadTimeline(Session* session, MediaPlayback* playback) {
  Owned<TimelineProperties> timeline;
  if (session->GetTimelineProperties(timeline.Put()) != kOk || !timeline) return;
  int64_t updated = 0;
  timeline->get_StartTime(&playback->startTicks);
  timeline->get_EndTime(&playback->endTicks);
  timeline->get_Position(&playback->positionTicks);
  if (timeline->get_LastUpdatedTime(&updated) == kOk && updated > 0) {
    playback->ticksSinceUpdate = FileTimeNow() - updated;
  }
}

// A speed in thousandths, held where the integer arithmetic after it
// cannot overflow; a speed that is no number (NaN) is none.
int32_t PerMille(double rate) {
  constexpr double kFastest = 1000.0;
  if (!(rate >= -kFastest && rate <= kFastest)) return 1000;
  return static_cast<int32_t>(rate * 1000.0 + (rate < 0 ? -0.5 : 0.5));
}

void ReadPlaybackInfo(Session* session, MediaPlayback* playback) {
  Owned<PlaybackInfo> info;
  if (session->GetPlaybackInfo(info.Put()) != kOk || !info) return;
  int32_t status = 0;
  if (info->get_PlaybackStatus(&status) == kOk) playback->status = static_cast<MediaStatus>(status);
  Reference<int32_t>* repeatReference = nullptr;
  int32_t repeat = 0;
  if (info->get_AutoRepeatMode(&repeatReference) == kOk && ValueOf(repeatReference, &repeat)) {
    playback->repeat = static_cast<MediaRepeat>(repeat);
  }
  Reference<double>* rateReference = nullptr;
  double rate = 1.0;
  if (info->get_PlaybackRate(&rateReference) == kOk && ValueOf(rateReference, &rate)) {
    playback->ratePerMille = PerMille(rate);
  }
  Reference<Boolean>* shuffleReference = nullptr;
  Boolean shuffle = 0;
  if (info->get_IsShuffleActive(&shuffleReference) == kOk && ValueOf(shuffleReference, &shuffle)) {
    playback->shuffle = shuffle != 0 ? 1 : 0;
  }
  Owned<PlaybackControls> controls;
  Boolean canStop = 1;
  if (info->get_Controls(controls.Put()) == kOk && controls && controls->get_IsStopEnabled(&canStop) == kOk) {
    playback->canStop = canStop != 0;
  }
}

bool ReadPlayback(Worker& worker) {
  Session* session = worker.session.Get();
  worker.playback = MediaPlayback();
  worker.playback.app = StringOf(worker, session, &Session::get_SourceAppUserModelId);
  ReadTimeline(session, &worker.playback);
  ReadPlaybackInfo(session, &worker.playback);
  return true;
}

std::vector<std::string> GenresOf(Worker& worker, MediaProperties* properties) {
  std::vector<std::string> genres;
  Owned<StringList> list;
  uint32_t size = 0;
  if (properties->get_Genres(list.Put()) != kOk || !list || list->get_Size(&size) != kOk) return genres;
  for (uint32_t index = 0; index < size; ++index) {
    String genre = nullptr;
    if (list->GetAt(index, &genre) != kOk) continue;
    if (std::string text = Taken(worker, genre); !text.empty()) genres.push_back(std::move(text));
  }
  return genres;
}

// An app that cannot tell its song is one that has none to tell.
bool ReadSong(Worker& worker) {
  worker.song = MediaSong();
  Owned<MediaProperties> properties;
  bool late = false;
  const auto request = [&worker](AsyncOperation<MediaProperties*>** operation) {
    return worker.session->TryGetMediaPropertiesAsync(operation);
  };
  if (!Awaited(Deadline(worker), request, properties.Put(), &late) || !properties) return !late;
  MediaSong& song = worker.song;
  song.title = StringOf(worker, properties.Get(), &MediaProperties::get_Title);
  song.artist = StringOf(worker, properties.Get(), &MediaProperties::get_Artist);
  song.album = StringOf(worker, properties.Get(), &MediaProperties::get_AlbumTitle);
  song.albumArtist = StringOf(worker, properties.Get(), &MediaProperties::get_AlbumArtist);
  song.genres = GenresOf(worker, properties.Get());
  if (properties->get_TrackNumber(&song.track) != kOk) song.track = 0;
  return true;
}

HRESULT StartPress(Session* session, MediaPress press, int64_t value, Press** operation) {
  switch (press) {
    case MediaPress::Play: return session->TryPlayAsync(operation);
    case MediaPress::Pause: return session->TryPauseAsync(operation);
    case MediaPress::Stop: return session->TryStopAsync(operation);
    case MediaPress::Next: return session->TrySkipNextAsync(operation);
    case MediaPress::Previous: return session->TrySkipPreviousAsync(operation);
    case MediaPress::Shuffle: return session->TryChangeShuffleActiveAsync(value != 0 ? 1 : 0, operation);
    case MediaPress::Repeat: return session->TryChangeAutoRepeatModeAsync(static_cast<int32_t>(value), operation);
    case MediaPress::Position: return session->TryChangePlaybackPositionAsync(value, operation);
  }
  return E_INVALIDARG;
}

// A press the app could not even be asked is one it did not take.
bool PressNow(Worker& worker) {
  Boolean taken = 0;
  bool late = false;
  const auto start = [&worker](Press** operation) {
    return StartPress(worker.session.Get(), worker.press, worker.value, operation);
  };
  worker.taken = Awaited(Deadline(worker), start, &taken, &late) && taken != 0;
  return !late;
}

void RunJob(Worker& worker) {
  switch (worker.job) {
    case Job::Open: worker.opening = Open(worker); return;
    case Job::Playback: worker.answered = ReadPlayback(worker); return;
    case Job::Song: worker.answered = ReadSong(worker); return;
    case Job::Press: worker.answered = PressNow(worker); return;
  }
}

DWORD WINAPI RunWorker(void* parameter) {
  auto* worker = static_cast<Worker*>(parameter);
  while (WaitForSingleObject(worker->jobReady, INFINITE) == WAIT_OBJECT_0 && worker->quit == 0) {
    RunJob(*worker);
    SetEvent(worker->jobDone);
  }
  worker->session.Reset();
  if (worker->initialized) worker->runtime.uninitialize();
  Release(worker);
  FreeLibraryAndExitThread(reinterpret_cast<HMODULE>(&__ImageBase), 0);
  return 0;
}

// The library held loaded for the worker: a reference of its own, by the
// library's path.
bool HoldLibrary() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, sizeof path);
  return length > 0 && length < sizeof path && LoadLibraryA(path) != nullptr;
}

Worker* StartWorker(TextForm text) {
  auto* worker = new Worker;
  worker->text = text;
  worker->jobReady = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  worker->jobDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (worker->jobReady != nullptr && worker->jobDone != nullptr && HoldLibrary()) {
    DWORD id = 0;
    if (HANDLE thread = CreateThread(nullptr, 0, RunWorker, worker, 0, &id)) {
      CloseHandle(thread);
      return worker;
    }
    FreeLibrary(reinterpret_cast<HMODULE>(&__ImageBase));
  }
  if (worker->jobReady != nullptr) CloseHandle(worker->jobReady);
  if (worker->jobDone != nullptr) CloseHandle(worker->jobDone);
  delete worker;
  return nullptr;
}

// Hands the worker `job` and waits at most `timeoutMs` for it; false when
// it did not end in time, and every later job is then given up at once.
bool Run(Worker* worker, Job job, uint32_t timeoutMs) {
  if (worker == nullptr || worker->abandoned) return false;
  worker->job = job;
  worker->jobMs = timeoutMs;
  SetEvent(worker->jobReady);
  worker->abandoned = WaitForSingleObject(worker->jobDone, timeoutMs) != WAIT_OBJECT_0;
  return !worker->abandoned;
}

Worker* AsWorker(MediaSession session) { return static_cast<Worker*>(session); }

// Whether the system has the session manager's class, where the runtime
// itself looks for it: no thread is started, and nothing loaded, on a
// system without it (every Windows before 10 1809, and Wine).
bool SessionClassRegistered() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                    "Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\"
                    "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager",
                    0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

}  // namespace

MediaSession OpenMediaSession(TextForm text, uint32_t timeoutMs, MediaOpening* opening) {
  *opening = MediaOpening::None;
  if (!SessionClassRegistered()) return nullptr;
  Worker* worker = StartWorker(text);
  if (worker == nullptr) return nullptr;
  if (!Run(worker, Job::Open, timeoutMs)) {
    *opening = MediaOpening::Unanswered;
  } else {
    *opening = worker->opening;
  }
  if (*opening == MediaOpening::Found) return worker;
  CloseMediaSession(worker);
  return nullptr;
}

void CloseMediaSession(MediaSession session) {
  Worker* worker = AsWorker(session);
  if (worker == nullptr) return;
  InterlockedExchange(&worker->quit, 1);
  SetEvent(worker->jobReady);
  Release(worker);
}

bool ReadMediaPlayback(MediaSession session, uint32_t timeoutMs, MediaPlayback* playback) {
  Worker* worker = AsWorker(session);
  if (!Run(worker, Job::Playback, timeoutMs) || !worker->answered) return false;
  *playback = std::move(worker->playback);
  return true;
}

bool ReadMediaSong(MediaSession session, uint32_t timeoutMs, MediaSong* song) {
  Worker* worker = AsWorker(session);
  if (!Run(worker, Job::Song, timeoutMs) || !worker->answered) return false;
  *song = std::move(worker->song);
  return true;
}

bool PressMedia(MediaSession session, MediaPress press, int64_t value, uint32_t timeoutMs, bool* taken) {
  Worker* worker = AsWorker(session);
  if (worker == nullptr || worker->abandoned) return false;
  worker->press = press;
  worker->value = value;
  if (!Run(worker, Job::Press, timeoutMs) || !worker->answered) return false;
  *taken = worker->taken;
  return true;
}

}  // namespace nowplay::platform
