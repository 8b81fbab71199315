# The release archive: the DLL with what a script writer needs beside it,
# named for the version kept in project() at the top of the build.
install(TARGETS nowplay RUNTIME DESTINATION . LIBRARY DESTINATION .)
install(FILES README.md LICENSE examples/nowplay.mrc DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME nowplay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME nowplay-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/release)
include(CPack)
