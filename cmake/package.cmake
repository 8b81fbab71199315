# The release archive: the DLL of each bitness in a folder named for it,
# with what a script writer needs beside them, named for the version kept in
# project() at the top of the build. The 64-bit DLL comes from the 64-bit
# build tree when it has been built (scripts/build.sh builds both).
set(NOWPLAY_WIN64_DLL "" CACHE FILEPATH "The 64-bit nowplay.dll to pack beside the 32-bit one")

install(TARGETS nowplay RUNTIME DESTINATION win32 LIBRARY DESTINATION win32)
if(NOWPLAY_WIN64_DLL)
  install(FILES ${NOWPLAY_WIN64_DLL} DESTINATION win64 OPTIONAL)
endif()
install(FILES README.md LICENSE examples/nowplay.mrc DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME nowplay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME nowplay-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/release)
include(CPack)
