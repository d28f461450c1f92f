# Runs at install time, before any file is copied, and stops the install when
# the program could not keep its key file where it is about to be installed.
#
# In:  CMAKE_INSTALL_PREFIX, DESTDIR (environment), VANDOREL_ALLOW_SYSTEM_PREFIX,
#      VANDOREL_INSTALL_DIRS (the folders the install writes, relative to the prefix)

# "--prefix=~/.local" reaches CMake with the ~ as it is: the shell expands it
# only at the start of a word.
if(CMAKE_INSTALL_PREFIX MATCHES "^~")
  message(FATAL_ERROR "Not installing Vandorel: the prefix ${CMAKE_INSTALL_PREFIX} starts "
    "with a ~ that the shell did not expand. Write the prefix as its own word, or with $HOME:\n"
    "  cmake --install <build folder> --prefix ~/.local\n"
    "  cmake --install <build folder> --prefix=$HOME/.local\n")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/install_prefix.cmake)
vandorel_install_prefix(prefix)
set(keyfile_dir "${prefix}/lib/vandorel")

# The messages are paragraphs (CMake wraps them) and indented command lines.
set(why "Vandorel keeps its key file List.dat beside the executable, in ${keyfile_dir}, "
        "and writes it at every saving exit, so that folder must be writable by the "
        "user who runs the program.")
set(per_user "Install into a folder of your own instead, for example:\n"
             "  cmake --install <build folder> --prefix ~/.local\n")

# A system prefix makes the folder belong to root: nobody else could save.
if(prefix MATCHES "^/(usr|opt)(/.*)?$" OR prefix STREQUAL "/")
  if(NOT VANDOREL_ALLOW_SYSTEM_PREFIX)
    message(FATAL_ERROR "Not installing Vandorel under the system prefix ${prefix}.\n"
      ${why} "\n" ${per_user}
      "To install there anyway (and then make the folder writable for the user "
      "who runs Vandorel), configure the build with -DVANDOREL_ALLOW_SYSTEM_PREFIX=ON.")
  endif()
  message(STATUS "Installing under the system prefix ${prefix} as allowed by "
    "VANDOREL_ALLOW_SYSTEM_PREFIX: make ${keyfile_dir} writable for the user who runs Vandorel.")
endif()

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)

# "sudo cmake --install ... --prefix ~/.local" would leave root-owned folders in
# the user's home: the program could not save, nor could the user remove them.
if(uid STREQUAL "0" AND NOT "$ENV{SUDO_USER}" STREQUAL "" AND NOT VANDOREL_ALLOW_SYSTEM_PREFIX)
  message(FATAL_ERROR "Not installing Vandorel with sudo into ${prefix}.\n"
    ${why} "\n"
    "Installed with sudo, the folders would belong to root. Run the same command "
    "without sudo, as $ENV{SUDO_USER}.")
endif()

# Every folder the install writes must be creatable or writable: look at the
# nearest part of each path that exists already.
foreach(dir IN LISTS VANDOREL_INSTALL_DIRS)
  set(path "$ENV{DESTDIR}${prefix}/${dir}")
  while(NOT EXISTS "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
  if(NOT IS_DIRECTORY "${path}")
    message(FATAL_ERROR "Not installing Vandorel: ${path} is in the way of the folder "
      "$ENV{DESTDIR}${prefix}/${dir} and is not a folder.")
  endif()
  execute_process(COMMAND test -w "${path}" -a -x "${path}" RESULT_VARIABLE not_writable)
  if(not_writable)
    message(FATAL_ERROR "Not installing Vandorel into ${prefix}: you cannot write ${path}.\n"
      ${why} "\n" ${per_user})
  endif()
endforeach()
