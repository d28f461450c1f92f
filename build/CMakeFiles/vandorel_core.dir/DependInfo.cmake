
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/keyfile/cp932.cpp" "CMakeFiles/vandorel_core.dir/keyfile/cp932.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/keyfile/cp932.cpp.o.d"
  "/work/main/keyfile/key_file.cpp" "CMakeFiles/vandorel_core.dir/keyfile/key_file.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/keyfile/key_file.cpp.o.d"
  "/work/main/keyfile/scramble.cpp" "CMakeFiles/vandorel_core.dir/keyfile/scramble.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/keyfile/scramble.cpp.o.d"
  "/work/main/build/vandorel_core_autogen/mocs_compilation.cpp" "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/mocs_compilation.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
