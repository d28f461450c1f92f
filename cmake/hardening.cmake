# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all on amd64): a stack protector, probes that keep a large stack
# frame from leaping over the guard page into other memory (stack clash), the
# marks of control-flow protection (an indirect branch lands only where one
# may), fortified C library calls, format string warnings, a read-only
# relocation table bound at start, a position-independent executable.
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

# These are the GNU toolchain's flags for ELF programs. A build for Windows
# has what its linker sets for every program (address space layout
# randomisation with high entropy, data that cannot be executed), and the
# Windows calling convention probes every stack frame larger than a page
# already; the control-flow marks would mean nothing to Windows, whose guard
# for indirect calls this compiler does not make.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                      -Werror=format-security -Wdate-time)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
    add_compile_options(-fcf-protection)
  endif()
  # The fortified calls need the optimiser; a debug build has none.
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
