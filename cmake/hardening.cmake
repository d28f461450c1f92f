# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): a stack protector, fortified C library calls, format string
# warnings, a read-only relocation table bound at start, a position-independent
# executable.
# tests/compile/hardening.sh reads them back from the executable.
#
# A configuration that names no build type gets an optimised one: the
# fortified calls need the optimiser, and a build without one would have
# none of them.
get_property(vandorel_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT CMAKE_BUILD_TYPE AND NOT vandorel_multi_config)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING
      "Choose the type of build: Debug, Release, RelWithDebInfo or MinSizeRel" FORCE)
  message(STATUS "No build type given: RelWithDebInfo, optimised and fortified")
endif()

# These are the GNU toolchain's flags for ELF programs; a build for Windows
# leaves them to its own toolchain file.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
  # The fortified calls need the optimiser; a debug build has none.
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
