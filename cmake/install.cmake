# Installing for one user:
#   cmake --install build --prefix ~/.local
# puts the executable alone into <prefix>/lib/vandorel/ (the key file List.dat
# is created beside it at the first saving exit), a link <prefix>/bin/vandorel,
# the menu entry, the icon, the metadata for software centres and the manual
# page. Uninstalling is in the README; it keeps List.dat.

option(VANDOREL_ALLOW_SYSTEM_PREFIX
  "Allow installing under a system prefix such as /usr or /usr/local" OFF)

# The icon theme sizes, rendered from the 32 x 32 window icon, and a scalable
# drawing of the same picture.
set(VANDOREL_ICON_SIZES 32 48 64 128)
set(vandorel_icon_dirs ${VANDOREL_ICON_SIZES})
list(TRANSFORM vandorel_icon_dirs REPLACE "^(.+)$" "share/icons/hicolor/\\1x\\1/apps")
list(APPEND vandorel_icon_dirs share/icons/hicolor/scalable/apps)

# First of all: refuse a prefix where the key file could not be saved.
install(CODE "
  set(VANDOREL_ALLOW_SYSTEM_PREFIX ${VANDOREL_ALLOW_SYSTEM_PREFIX})
  set(VANDOREL_INSTALL_DIRS lib/vandorel bin share/applications share/metainfo share/man/man1
    ${vandorel_icon_dirs})
")
install(SCRIPT desktop/install_check.cmake)

# The icon renderings and the bin/ link, made at build time.
add_subdirectory(desktop)

install(TARGETS vandorel RUNTIME DESTINATION lib/vandorel)
install(FILES ${CMAKE_BINARY_DIR}/desktop/bin/vandorel DESTINATION bin)

install(CODE "
  set(VANDOREL_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/desktop/vandorel.desktop.in\")
  set(VANDOREL_DESKTOP_WORK_DIR \"${CMAKE_BINARY_DIR}/desktop\")
")
install(SCRIPT desktop/install_desktop_entry.cmake)

foreach(size IN LISTS VANDOREL_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}/vandorel.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/desktop/vandorel.svg DESTINATION share/icons/hicolor/scalable/apps)

# What software centres show of the program, and its manual page.
install(FILES ${CMAKE_BINARY_DIR}/desktop/org.vandorel.vandorel.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/desktop/vandorel.1 DESTINATION share/man/man1)
