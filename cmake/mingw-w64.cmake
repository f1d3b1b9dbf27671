# Cross-builds the programs for 64-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-x86-64-posix); the tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(MOSREL_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
# Debian's wine has no preloader to keep free the addresses that Windows
# fixes, so a randomised layout now and then takes one and a program fails
# to start ("failed to map the shared user data"): setarch -R turns the
# randomisation off for wine's processes.
find_program(MOSREL_SETARCH setarch)
if(MOSREL_WINE AND MOSREL_SETARCH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MOSREL_SETARCH} -R ${MOSREL_WINE})
elseif(MOSREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MOSREL_WINE})
endif()
