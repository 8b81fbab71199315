# The release archive and its SHA256SUMS, in release/: this tree's DLL and
# the 64-bit tree's, packed by scripts/pack-release.py as scripts/release.sh
# packs them, and named for the version kept in project() at the top of the
# build.
set(NOWPLAY_WIN64_DLL "" CACHE FILEPATH "The 64-bit nowplay.dll to pack beside the 32-bit one")
if(NOT NOWPLAY_WIN64_DLL)
  message(FATAL_ERROR "the 32-bit tree packs the release and needs -DNOWPLAY_WIN64_DLL=<the 64-bit nowplay.dll>")
endif()

add_custom_target(release_archive
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/pack-release.py ${PROJECT_VERSION} $<TARGET_FILE:nowplay> ${NOWPLAY_WIN64_DLL}
    ${CMAKE_BINARY_DIR}/release
  VERBATIM
)
add_dependencies(release_archive nowplay)
