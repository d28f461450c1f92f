# Included by the install-time scripts: the install prefix as an absolute,
# normalised path without a trailing slash (the executable's folder and the
# menu entry's command line are built from it).
#
# vandorel_install_prefix(<variable>) sets <variable> from CMAKE_INSTALL_PREFIX.
function(vandorel_install_prefix out)
  set(prefix "${CMAKE_INSTALL_PREFIX}")
  if(NOT IS_ABSOLUTE "${prefix}")
    get_filename_component(prefix "${prefix}" ABSOLUTE)
  endif()
  cmake_path(NORMAL_PATH prefix)
  string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()
