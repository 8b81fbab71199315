# The native build: the logic against the recording fake, under GoogleTest.
find_package(GTest REQUIRED)
include(GoogleTest)
