# Runs at install time: writes the menu entry with the absolute path of the
# installed executable (the prefix is known only now) and installs it.
#
# In:  CMAKE_INSTALL_PREFIX, VANDOREL_DESKTOP_TEMPLATE, VANDOREL_DESKTOP_WORK_DIR

include(${CMAKE_CURRENT_LIST_DIR}/install_prefix.cmake)
vandorel_install_prefix(prefix)
set(program "${prefix}/lib/vandorel/vandorel")

# Exec is a command line: a path with a blank or a reserved character goes in
# double quotes, with ", `, $ and \ escaped; then the value itself escapes \
# and doubles %, which would start a field code.
set(exec "${program}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")

set(VANDOREL_DESKTOP_EXEC "${exec}")
configure_file("${VANDOREL_DESKTOP_TEMPLATE}" "${VANDOREL_DESKTOP_WORK_DIR}/vandorel.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications"
  TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  FILES "${VANDOREL_DESKTOP_WORK_DIR}/vandorel.desktop")
