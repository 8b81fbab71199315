# The Windows build: nowplay.dll, linked statically so that it imports only
# system libraries, with undecorated names at fixed ordinals.
enable_language(RC)
configure_file(src/host/version.rc.in ${CMAKE_BINARY_DIR}/version.rc @ONLY)

add_library(nowplay SHARED
  $<TARGET_OBJECTS:nowplay_logic>
  src/platform/win32/platform_win32.cpp
  src/host/nowplay.def
  ${CMAKE_BINARY_DIR}/version.rc
)
target_include_directories(nowplay PRIVATE src)
set_target_properties(nowplay PROPERTIES
  PREFIX ""
  OUTPUT_NAME nowplay
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
)
target_link_options(nowplay PRIVATE -static -s -Wl,--kill-at -Wl,--enable-stdcall-fixup)

include(cmake/package.cmake)
