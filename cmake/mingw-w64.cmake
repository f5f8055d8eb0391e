# Builds the table code, the command-line tool and their tests for 64-bit Windows with mingw-w64:
#
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64.cmake -DVANTREL_BUILD_EDITOR=OFF
#
# ctest then runs the tests under wine64. The editor needs a Qt for Windows, which Debian lacks:
# scripts/windows-qt builds one and prints its prefix, and with it
#
#   cmake -S . -B build-windows-editor -G Ninja --toolchain cmake/mingw-w64.cmake -DVANTREL_QT_PREFIX=<prefix>
#
# builds the editor too, Debian's own Qt in /usr running moc, rcc and lrelease.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
# The posix-thread compilers: GoogleTest needs std::mutex, which the win32-thread ones lack.
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
# Passed on to the test projects CMake builds with this file as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTREL_QT_PREFIX)
if(VANTREL_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VANTREL_QT_PREFIX})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and the thread library linked in, so that each .exe runs on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(VANTREL_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VANTREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTREL_WINE})
endif()

# There is no GoogleTest for mingw-w64 in Debian, only its sources.
set(VANTREL_GOOGLETEST_SOURCE_DIR /usr/src/googletest)
