#include "e2e_support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include <gtest/gtest.h>

namespace nowplay::e2e {
namespace {

// The window class that both NoPlayerWindow and the StandinPlayer constructor search for with
// FindWindowA.
constexpr char kPlayerClass[] = "Winamp v1.x";
constexpr DWORD kStartTimeoutMs = 15000;
constexpr char kPlayerFileType[] = "Winamp.File";
// Lies under kPlayerFileType, so PlayCommand::Remove deletes it together with the whole file-type
// key.
constexpr char kPlayCommandKey[] = "Winamp.File\\shell\\Play\\command";

// Every process a test starts is in this job, which ends them all when the
// test process ends, however it ends: the job goes with its last handle.
HANDLE ChildJob() {
  // Created once, on first use. The handle is never closed, so the kill-on-close limit takes
  // effect only when the test process itself ends.
  static HANDLE job = [] {
    HANDLE created = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return created;
  }();
  return job;
}

// `commandLine` started in the job and running, or nullptr with `problem`
// saying why. Under load Wine once refused to start the stand-in player
// (error 1359), so a refused start is tried once more after a pause.
HANDLE StartInJob(std::string commandLine, BOOL inheritHandles, STARTUPINFOA* startup, std::string* problem) {
  PROCESS_INFORMATION info = {};
  const auto start = [&] {
    // commandLine is a by-value copy, so CreateProcessA gets a writable buffer. CREATE_SUSPENDED
    // keeps the child from running, or starting children of its own, before it is in the job.
    return CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, inheritHandles, CREATE_SUSPENDED, nullptr,
                          nullptr, startup, &info) != 0;
  };
  if (!start()) {
    Sleep(500);
    if (!start()) {
      *problem = "the process could not be started, error " + std::to_string(GetLastError()) + ": " + commandLine;
      return nullptr;
    }
  }
  // The process joins the job before its thread resumes; resuming first would let it run for a
  // while outside the job.
  AssignProcessToJobObject(ChildJob(), info.hProcess);
  ResumeThread(info.hThread);
  // Only the process handle is returned, and the caller must close it.
  CloseHandle(info.hThread);
  return info.hProcess;
}

// The running executable's directory without a trailing '\', e.g. "C:\b\tests\e2e\t.exe" gives
// "C:\b\tests\e2e".
std::string ProgramDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string directory(path, length);
  return directory.substr(0, directory.find_last_of('\\'));
}

// Resolves ".." segments. GetFullPathNameA returns the needed size when the buffer is too small,
// so on that or on failure the input comes back unchanged.
std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

// A Unix path from the build (as CTest passes it) names the same file
// through drive Z:, which every Wine prefix maps to the root.
std::string WindowsPath(std::string path) {
  // E.g. "/b/nowplay.dll" becomes "Z:\b\nowplay.dll".
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// Depth first, ignoring every error; a directory that does not exist is simply left alone.
void RemoveTree(const std::string& directory) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      // Without this the search would recurse into the directory itself and its parent.
      if (name == "." || name == "..") continue;
      const std::string path = directory + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryA(directory.c_str());
}

// Only the four message numbers the header names get a name; any other prints as "message".
const char* MessageName(uint32_t message) {
  switch (message) {
    case kWmUser: return "WM_USER";
    case kWmCommand: return "WM_COMMAND";
    case kWmGetText: return "WM_GETTEXT";
    case kWmCopyData: return "WM_COPYDATA";
    default: return "message";
  }
}

}  // namespace

const std::vector<std::string> kAllProcedures = {
    "DISPNAME", "FILEINFO", "FILENAME", "TRACKLAST",   "TRACKNEXT", "TRACKPAUSE", "TRACKPLAY", "TRACKSTOP",
    "PLAYLIST", "REPEAT",   "SHUFFLE",  "TRACKFORMAT", "TRACKSEEK", "TRACKTIME",  "VOLUME",     "ENTRYFILE",
    "ENTRYNAME", "TAG",      "NOWPLAYING", "FIND",      "ADD"};

// Lets gtest print a Message in failed expectations, e.g. "WM_USER(0, 104)".
void PrintTo(const Message& message, std::ostream* out) {
  *out << MessageName(message.message) << "(" << message.wParam << ", " << message.lParam << ")";
}

// head is a copy, so StatusCheck() + EntryPathQuestions(3) yields four messages in order and
// neither operand changes.
Messages operator+(Messages head, const Messages& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

std::string HighBytes() {
  std::string bytes;
  // 128 bytes: 0x80 through 0xFF.
  for (int c = 0x80; c <= 0xFF; ++c) bytes += static_cast<char>(c);
  return bytes;
}

std::string LibraryPath() {
  const char* fromBuild = std::getenv("NOWPLAY_DLL");
  if (fromBuild != nullptr && *fromBuild != '\0') return WindowsPath(fromBuild);
  // Two levels above this program, normalised by FullPath, e.g. "C:\b\tests\e2e" gives
  // "C:\b\nowplay.dll".
  return FullPath(ProgramDirectory() + "\\..\\..\\nowplay.dll");
}

std::string StandinPath(bool sixtyFourBit) {
  const char* fromBuild = std::getenv(sixtyFourBit ? "NOWPLAY_STANDIN64" : "NOWPLAY_STANDIN");
  if (fromBuild != nullptr && *fromBuild != '\0') return WindowsPath(fromBuild);
  return ProgramDirectory() + "\\standin_player.exe";
}

std::string HostPath() { return ProgramDirectory() + "\\nowplay_host.exe"; }

ProgramRun RunProgram(const std::string& commandLine, unsigned long timeoutMs) {
  // A per-process counter, so each run gets its own fresh directory: "run-1", "run-2" and so on.
  static int started = 0;
  const std::string outputPath = ScratchDirectory("run-" + std::to_string(++started)) + "\\output.txt";
  ProgramRun run;
  // The handle must be inheritable, and StartInJob must get TRUE, for the child to write to it as
  // stdout and stderr.
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    run.problem = "cannot create " + outputPath;
    return run;
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  HANDLE process = StartInJob(commandLine, TRUE, &startup, &run.problem);
  // The child keeps its own inherited copy, so closing this one also covers the failed-start path.
  CloseHandle(output);
  if (process == nullptr) return run;
  // After a timeout the process is terminated with code 1, but its exit code and any output are
  // still collected below.
  if (WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
    run.problem = "still running after " + std::to_string(timeoutMs) + " ms: " + commandLine;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 10000);
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process, &exitCode);
  CloseHandle(process);
  run.exitCode = exitCode;
  run.output = ReadFileBytes(outputPath);
  return run;
}

// Layout: <program dir>\scratch\<exe name without extension>\<suite>[-<shard>]\<name>. E.g. t.exe,
// suite "P/Vol", shard 2 and name "run-1" give ...\scratch\t\P-Vol-2\run-1. Outside a test the
// suite part is "none".
std::string ScratchDirectory(const std::string& name) {
  // One tree per test program, suite and shard, so that suites running side
  // by side never share files.
  char program[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  std::string base(program, length);
  base = base.substr(base.find_last_of('\\') + 1);
  base = base.substr(0, base.find_last_of('.'));
  const testing::TestSuite* suite = testing::UnitTest::GetInstance()->current_test_suite();
  std::string suiteName = suite != nullptr ? suite->name() : "none";
  // A '/' in a parameterised suite name would otherwise be taken as a path separator.
  std::replace(suiteName.begin(), suiteName.end(), '/', '-');
  char shard[16];
  // The result is 0 when the variable is unset and the required size when it does not fit; both
  // cases leave the name without a shard.
  const DWORD shardLength = GetEnvironmentVariableA("GTEST_SHARD_INDEX", shard, sizeof shard);
  if (shardLength > 0 && shardLength < sizeof shard) suiteName += "-" + std::string(shard, shardLength);
  const std::string programRoot = ProgramDirectory() + "\\scratch\\" + base;
  const std::string root = programRoot + "\\" + suiteName;
  // CreateDirectoryA makes one level at a time, so each level is made in order; failures for
  // existing levels are ignored.
  CreateDirectoryA((ProgramDirectory() + "\\scratch").c_str(), nullptr);
  CreateDirectoryA(programRoot.c_str(), nullptr);
  CreateDirectoryA(root.c_str(), nullptr);
  const std::string directory = root + "\\" + name;
  // Clearing and recreating the directory leaves it empty even when an earlier run left files
  // behind.
  RemoveTree(directory);
  CreateDirectoryA(directory.c_str(), nullptr);
  return directory;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS truncates an existing file; a file that cannot be opened is skipped silently.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadFileBytes(const std::string& path) {
  // The broad sharing lets this read the player's log while the player still has it open for
  // writing.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}


PlayCommand::PlayCommand(const std::string& bytes, unsigned long type) {
  // Starts from an empty key, so no value left by an earlier test or an aborted run remains.
  Remove();
  HKEY key = nullptr;
  LONG status = RegCreateKeyExA(HKEY_CLASSES_ROOT, kPlayCommandKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) {
    // A null name sets the key's default value. The size is bytes.size(), so a terminating NUL is
    // stored only when bytes ends with one.
    status = RegSetValueExA(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                            static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
  }
  // status holds whichever step failed first: creating the key or setting the value.
  if (status != ERROR_SUCCESS) problem_ = "cannot set the play command: error " + std::to_string(status);
}

PlayCommand::~PlayCommand() { Remove(); }

// Deletes Winamp.File with all its subkeys; an absent key is not reported.
void PlayCommand::Remove() { RegDeleteTreeA(HKEY_CLASSES_ROOT, kPlayerFileType); }

// E.g. C:\p\x.exe gives "C:\p\x.exe" "%1", quotes included.
std::string PlayCommand::QuotedProgram(const std::string& program) { return "\"" + program + "\" \"%1\""; }

bool NoPlayerWindow() {
  // Polls 200 times, 10 ms apart, roughly two seconds, for a window that is closing.
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (FindWindowA(kPlayerClass, nullptr) == nullptr) return true;
    Sleep(10);
  }
  return false;
}

void PrintTo(const FloatingPointState& state, std::ostream* out) {
  *out << std::hex << "x87 control " << state.x87Control << ", x87 flags " << state.x87Flags << ", mxcsr "
       << state.mxcsr << std::dec;
}

HostCallResult Call(const std::string& procedure, const std::string& argument, int32_t unloadReason,
                    const FloatingPointState* floatingPoint, const Client& client) {
  const HostCallResult call =
      CallLikeTheClient(LibraryPath(), procedure, argument, unloadReason, floatingPoint, client);
  // Adds the procedure's name to every failing expectation below.
  SCOPED_TRACE("call frame of " + procedure);
  EXPECT_EQ(call.failure, "");
  // After a failure the other fields mean nothing, so nothing else is compared.
  if (!call.failure.empty()) return call;
  EXPECT_EQ(call.result, 3);
  EXPECT_TRUE(call.procedureBalanced);
  EXPECT_TRUE(call.notificationsBalanced);
  EXPECT_TRUE(call.replyTerminated);
  EXPECT_FALSE(call.wroteBeyondLimit);
  EXPECT_FALSE(call.touchedParameters);
  EXPECT_EQ(call.loadInfoAfter.hostVersion, call.loadInfoBefore.hostVersion);
  EXPECT_EQ(call.loadInfoAfter.hostWindow, call.loadInfoBefore.hostWindow);
  EXPECT_EQ(call.loadInfoAfter.keepLoaded, 0);
  const LoadInfo& before = call.loadInfoBefore;
  const LoadInfo& after = call.loadInfoAfter;
  EXPECT_EQ(std::make_tuple(after.unicode, after.beta, after.bytes),
            std::make_tuple(before.unicode, before.beta, before.bytes));
  EXPECT_EQ(call.unloadAnswer, 1);
  EXPECT_EQ(call.floatingPointAfter, call.floatingPointBefore);
  return call;
}

StandinPlayer::StandinPlayer(const PlayerSettings& settings) {
  // FindWindowA by class cannot tell two players apart, so a leftover window would be mistaken for
  // this one.
  if (!NoPlayerWindow()) {
    problem_ = "a player window is already there";
    return;
  }
  static int started = 0;
  log_ = ScratchDirectory("player-" + std::to_string(++started)) + "\\messages.log";
  std::string command = "\"" + StandinPath(settings.sixtyFourBit) + "\"";
  command += " --version=" + std::to_string(settings.version);
  command += " --playing=" + std::to_string(settings.playing);
  command += " --output-time=" + std::to_string(settings.outputTime);
  command += " --playlist-index=" + std::to_string(settings.playlistIndex);
  command += " --position-ms=" + std::to_string(settings.positionMs);
  command += " --entries=" + std::to_string(settings.entries);
  command += " --format=" + std::to_string(settings.format.bitrate) + "," + std::to_string(settings.format.sampleRate) +
             "," + std::to_string(settings.format.channels);
  command += " --volume=" + std::to_string(settings.volume);
  command += " --shuffle=" + std::to_string(settings.shuffle);
  command += " --repeat=" + std::to_string(settings.repeat);
  // Strings go through Hex so that any bytes, spaces and quotes included, survive the command
  // line.
  command += " --title=hex:" + Hex(settings.title);
  if (settings.unicodeWindow) command += " --unicode-window=1";
  if (settings.sixtyFourBit) command += " --whole-wparam=1";
  for (const std::string& path : settings.entryPaths) command += " --entry-path=hex:" + Hex(path);
  for (const std::string& title : settings.entryTitles) command += " --entry-title=hex:" + Hex(title);
  for (const std::string& tag : settings.tags) command += " --tag=hex:" + Hex(tag);
  command += " --numbered-titles=" + std::to_string(settings.numberedTitles);
  // playlistTo is sent only together with playlistFrom.
  if (!settings.playlistFrom.empty()) {
    command += " --playlist-from=hex:" + Hex(settings.playlistFrom);
    command += " --playlist-to=hex:" + Hex(settings.playlistTo);
  }
  command += " --log=hex:" + Hex(log_);
  // Without a stall time, stalled is not sent at all.
  if (settings.stallMs != 0) {
    command += " --stall=" + std::to_string(settings.stalled.message) + "," + std::to_string(settings.stalled.wParam) +
               "," + std::to_string(settings.stalled.lParam) + "," + std::to_string(settings.stallMs);
  }
  // Should the test die without ending the player, the player ends soon by
  // itself and the next test's player can start.
  command += " --lifetime-ms=" + std::to_string(settings.lifetimeMs);

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  process_ = StartInJob(command, FALSE, &startup, &problem_);
  if (process_ == nullptr) return;
  processId_ = GetProcessId(process_);

  // Only a window owned by this very process counts. Each pass also waits up to 5 ms on the
  // process, so a player that exits at once is reported without waiting out the whole timeout.
  for (DWORD waited = 0; waited < kStartTimeoutMs; waited += 5) {
    HWND window = FindWindowA(kPlayerClass, nullptr);
    DWORD owner = 0;
    if (window != nullptr && GetWindowThreadProcessId(window, &owner) != 0 && owner == processId_) return;
    DWORD exitCode = 0;
    if (WaitForSingleObject(process_, 5) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process_, &exitCode);
      problem_ = "the stand-in player ended at once with code " + std::to_string(exitCode);
      return;
    }
  }
  problem_ = "the stand-in player's window did not appear";
}

StandinPlayer::~StandinPlayer() { End(); }

// process_ is set to null, so calling End again, or destroying the object after End, does nothing.
void StandinPlayer::End() {
  if (process_ == nullptr) return;
  TerminateProcess(process_, 0);
  WaitForSingleObject(process_, 10000);
  CloseHandle(process_);
  process_ = nullptr;
}

// Re-reads the whole log each time and parses from consumed_. Only lines ending in '\n' are taken,
// so a line the player is still writing waits for the next call. Lines that do not hold three
// numbers are skipped.
Messages StandinPlayer::TakeMessages() {
  const std::string log = ReadFileBytes(log_);
  Messages messages;
  size_t start = consumed_;
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    unsigned message = 0, wParam = 0;
    long lParam = 0;
    if (std::sscanf(log.c_str() + start, "%u %u %ld", &message, &wParam, &lParam) != 3) continue;
    // Zeroed so the recorded message matches ReadTitle, whose lParam is 0.
    if (message == kWmGetText) lParam = 0;
    // Zeroed so these requests compare equal to expectations such as QueryEntryTagWide, whose
    // wParam is 0, whatever the player received.
    if (message == kWmUser && (lParam == 3026 || lParam == 290)) wParam = 0;
    messages.push_back({message, wParam, static_cast<int32_t>(lParam)});
  }
  // The offset just past the last complete line; the next call starts there.
  consumed_ = start;
  return messages;
}

PlayerFiles::PlayerFiles(const std::string& caseName, const std::string& directoryName) {
  const std::string root = ScratchDirectory(caseName);
  directory = root + "\\" + directoryName;
  CreateDirectoryA(directory.c_str(), nullptr);
  source = root + "\\source.m3u";
  playlist = directory + "\\WINAMP.m3u";
}

// The contents are written to source now. The returned settings make the player copy source to
// playlist on WritePlaylist, with every other setting left at its default.
PlayerSettings PlayerFiles::Writing(const std::string& contents, int32_t index) const {
  WriteFileBytes(source, contents);
  PlayerSettings settings;
  settings.playlistFrom = source;
  settings.playlistTo = playlist;
  settings.playlistIndex = index;
  return settings;
}

}  // namespace nowplay::e2e
