// The few Windows Runtime interfaces of the system's media session that the
// library calls, declared here in their binary form: every method in its
// slot, in order, up to the last one called. The compiler lays out these
// classes' tables exactly as the interfaces' (IUnknown's three first). One
// slot out of place calls the wrong method, so each table follows the
// interface's published order; the ids are the interfaces' own, and the
// ids of the parameterized ones are those of the instances used here.
#pragma once

#include <windows.h>

#include <cstdint>

namespace nowplay::platform::winrt {

// A Windows Runtime string; nullptr is the empty one.
using String = struct StringHandle*;
using Boolean = uint8_t;  // one byte, never a 4-byte BOOL

// Windows.Foundation.AsyncStatus.
enum class AsyncStatus : int32_t { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

struct Inspectable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeClassName(String* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTrustLevel(int32_t* level) = 0;
};

constexpr IID kAsyncInfoId = {0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
struct AsyncInfo : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Id(uint32_t* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

// IAsyncOperation<T>, which does not derive from IAsyncInfo: that one is
// had by QueryInterface. `Result` is T as GetResults writes it. No
// completion handler is ever set: the library asks the status instead.
template <typename Result>
struct AsyncOperation : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown** handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResults(Result* result) = 0;
};

// IReference<T>: a value the app may leave out (a null pointer then).
template <typename Value>
struct Reference : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Value(Value* value) = 0;
};

// IVectorView<HSTRING>.
struct StringList : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE GetAt(uint32_t index, String* item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(uint32_t* size) = 0;
};

struct MediaProperties : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Title(String* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Subtitle(String* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AlbumArtist(String* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Artist(String* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AlbumTitle(String* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TrackNumber(int32_t* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Genres(StringList** value) = 0;
};

// TimeSpan and DateTime, both one 64-bit count of 100-nanosecond ticks
// (DateTime's since 1601, as a FILETIME).
struct TimelineProperties : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_StartTime(int64_t* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndTime(int64_t* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MinSeekTime(int64_t* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaxSeekTime(int64_t* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Position(int64_t* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LastUpdatedTime(int64_t* value) = 0;
};

struct PlaybackControls : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_IsPlayEnabled(Boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsPauseEnabled(Boolean* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsStopEnabled(Boolean* value) = 0;
};

struct PlaybackInfo : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Controls(PlaybackControls** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PlaybackStatus(int32_t* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PlaybackType(Reference<int32_t>** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AutoRepeatMode(Reference<int32_t>** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PlaybackRate(Reference<double>** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsShuffleActive(Reference<Boolean>** value) = 0;
};

using Press = AsyncOperation<Boolean>;

struct Session : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(String* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(AsyncOperation<MediaProperties*>** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTimelineProperties(TimelineProperties** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPlaybackInfo(PlaybackInfo** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryPlayAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryPauseAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryStopAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryRecordAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryFastForwardAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryRewindAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrySkipNextAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrySkipPreviousAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeChannelUpAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeChannelDownAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryTogglePlayPauseAsync(Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeAutoRepeatModeAsync(int32_t mode, Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangePlaybackRateAsync(double rate, Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangeShuffleActiveAsync(Boolean active, Press** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryChangePlaybackPositionAsync(int64_t ticks, Press** operation) = 0;
};

struct SessionManager : Inspectable {
  // No object (and S_OK) where no app tells what it plays.
  virtual HRESULT STDMETHODCALLTYPE GetCurrentSession(Session** result) = 0;
};

constexpr IID kSessionManagerStaticsId = {
    0x2050c4ee, 0x11a0, 0x57de, {0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45}};
struct SessionManagerStatics : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE RequestAsync(AsyncOperation<SessionManager*>** operation) = 0;
};

constexpr wchar_t kSessionManagerClass[] = L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// Windows.Media.Control.GlobalSystemMediaTransportControlsSessionPlaybackStatus
// is numbered as platform::MediaStatus, and MediaPlaybackAutoRepeatMode as
// platform::MediaRepeat.

}  // namespace nowplay::platform::winrt
