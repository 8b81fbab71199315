# The native build: the logic against the recording fake, under GoogleTest.
find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(nowplay_native_tests
  $<TARGET_OBJECTS:nowplay_logic>
  tests/fake/fake_platform.cpp
  tests/native/call_frame_test.cpp
  tests/native/current_file_test.cpp
  tests/native/entry_number_test.cpp
  tests/native/player_gate_test.cpp
  tests/native/playlist_location_test.cpp
  tests/native/text_file_test.cpp
  tests/native/title_queries_test.cpp
  tests/native/token_scan_test.cpp
  tests/native/track_play_test.cpp
)
target_include_directories(nowplay_native_tests PRIVATE src tests)
target_link_libraries(nowplay_native_tests PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(nowplay_native_tests)
