# The Windows build: nowplay.dll, linked statically so that it imports only
# system libraries, with undecorated names at fixed ordinals.
enable_language(RC)
configure_file(src/host/version.rc.in ${CMAKE_BINARY_DIR}/version.rc @ONLY)

add_library(nowplay SHARED
  $<TARGET_OBJECTS:nowplay_logic>
  src/platform/win32/platform_win32.cpp
  src/platform/win32/dll_entry.cpp
  src/platform/win32/media_session_win32.cpp
  src/platform/win32/runtime_support.cpp
  src/host/nowplay.def
  ${CMAKE_BINARY_DIR}/version.rc
)
target_include_directories(nowplay PRIVATE src)
set_target_properties(nowplay PROPERTIES
  PREFIX ""
  OUTPUT_NAME nowplay
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
)
# The library never throws and needs no run-time type information; without
# them, and with unused sections dropped, the static runtime stays small.
# Source paths (in a __FILE__, say) are written relative to the project, so
# that the folder of the sources never reaches the DLL.
set(NOWPLAY_DLL_COMPILE_OPTIONS -fno-exceptions -fno-rtti -ffunction-sections -fdata-sections
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
target_compile_options(nowplay_logic PRIVATE ${NOWPLAY_DLL_COMPILE_OPTIONS})
target_compile_options(nowplay PRIVATE ${NOWPLAY_DLL_COMPILE_OPTIONS})

# Our own entry point replaces the C runtime's start-up (dll_entry.cpp says
# why); -static keeps the imports to system DLLs. On 32-bit the exports are
# __stdcall: the .def file names them undecorated. The linker would stamp the
# PE header and the export directory with the time of the link (or with
# SOURCE_DATE_EPOCH); both stay 0, so that a rebuild gives the same bytes.
target_link_options(nowplay PRIVATE -static -s -nostartfiles -Wl,--gc-sections -Wl,--no-insert-timestamp)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  target_link_options(nowplay PRIVATE -Wl,-e,_DllEntry@12 -Wl,--kill-at -Wl,--enable-stdcall-fixup)
else()
  target_link_options(nowplay PRIVATE -Wl,-e,DllEntry)
endif()

# The release build (scripts/release.sh) leaves them out, and so needs no Wine.
option(NOWPLAY_E2E_TESTS "Build the end-to-end tests, which run under Wine" ON)
if(NOWPLAY_E2E_TESTS)
  add_subdirectory(tests/e2e)
  add_test(NAME scripts.ImportsOnlyWhatTheOldestSystemsHave
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/imports_test.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:nowplay>)
endif()

# The 32-bit tree packs the release archive (with the 64-bit DLL beside its
# own). Both trees hold the benchmark.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  include(cmake/package.cmake)
endif()
add_subdirectory(bench)
