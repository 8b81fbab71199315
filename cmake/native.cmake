# The native build: the logic against the recording fake, under GoogleTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# The recording fake, shared by the native tests and the fuzz targets.
add_library(nowplay_fake OBJECT tests/fake/fake_platform.cpp)
target_include_directories(nowplay_fake PUBLIC src tests)
target_link_libraries(nowplay_fake PUBLIC GTest::gtest)

add_executable(nowplay_native_tests
  $<TARGET_OBJECTS:nowplay_logic>
  $<TARGET_OBJECTS:nowplay_fake>
  tests/native/add_to_list_test.cpp
  tests/native/call_frame_test.cpp
  tests/native/current_file_test.cpp
  tests/native/entry_number_test.cpp
  tests/native/entry_tag_test.cpp
  tests/native/find_entries_test.cpp
  tests/native/line_template_test.cpp
  tests/native/media_session_test.cpp
  tests/native/player_gate_test.cpp
  tests/native/remote_test.cpp
  tests/native/playlist_location_test.cpp
  tests/native/text_file_test.cpp
  tests/native/title_queries_test.cpp
  tests/native/token_scan_test.cpp
  tests/native/track_play_test.cpp
)
target_include_directories(nowplay_native_tests PRIVATE src tests)
target_compile_options(nowplay_native_tests PRIVATE ${NOWPLAY_TEST_PROGRAM_OPTIONS})
target_link_libraries(nowplay_native_tests PRIVATE GTest::gtest GTest::gtest_main)
# GoogleTest's headers parsed once for the fourteen files (clang: 40% less
# time for them; MinGW's GCC gains nothing so, and the Wine tests have none).
target_precompile_headers(nowplay_native_tests PRIVATE <gtest/gtest.h> <string> <vector> <optional> <functional>)
gtest_discover_tests(nowplay_native_tests)

# A tree configured with -DNOWPLAY_SANITIZE=ON (and clang) runs the native
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, with every
# uninitialised local filled with a pattern so that reading one shows, and
# builds the fuzz targets.
option(NOWPLAY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets" OFF)
if(NOWPLAY_SANITIZE)
  set(NOWPLAY_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  foreach(target nowplay_logic nowplay_fake nowplay_native_tests)
    target_compile_options(${target} PRIVATE ${NOWPLAY_SANITIZERS} -ftrivial-auto-var-init=pattern)
  endforeach()
  target_link_options(nowplay_native_tests PRIVATE ${NOWPLAY_SANITIZERS})
  # Coverage instrumentation for the fuzzers, which share these objects,
  # the fake with the optimization they run at.
  foreach(target nowplay_logic nowplay_fake)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  add_subdirectory(fuzz)
else()
  target_compile_options(nowplay_fake PRIVATE ${NOWPLAY_TEST_PROGRAM_OPTIONS})
endif()

# The scripts that run the build and the tests in parts side by side, the
# count of test.sh's closing line, install.sh's answer to a package registry
# in the middle of a sync, and the example mIRC script's structure.
add_test(NAME scripts.FailedPartFailsTheRun COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/parts_test.sh)
add_test(NAME scripts.ClosingLineCountsEveryTest COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/tally_test.sh)
add_test(NAME scripts.InstallOutlastsARegistryInSync COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/install_test.sh)
add_test(NAME scripts.ExampleScriptHoldsTogether COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/mrc_structure_test.sh)
