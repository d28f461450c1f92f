
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/dialogs/form3.cpp" "CMakeFiles/vandorel_core.dir/dialogs/form3.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/dialogs/form3.cpp.o.d"
  "/work/main/dialogs/form4.cpp" "CMakeFiles/vandorel_core.dir/dialogs/form4.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/dialogs/form4.cpp.o.d"
  "/work/main/entry_dialog/form2.cpp" "CMakeFiles/vandorel_core.dir/entry_dialog/form2.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/entry_dialog/form2.cpp.o.d"
  "/work/main/keyfile/cp932.cpp" "CMakeFiles/vandorel_core.dir/keyfile/cp932.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/keyfile/cp932.cpp.o.d"
  "/work/main/keyfile/key_file.cpp" "CMakeFiles/vandorel_core.dir/keyfile/key_file.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/keyfile/key_file.cpp.o.d"
  "/work/main/keyfile/scramble.cpp" "CMakeFiles/vandorel_core.dir/keyfile/scramble.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/keyfile/scramble.cpp.o.d"
  "/work/main/main_window/form1.cpp" "CMakeFiles/vandorel_core.dir/main_window/form1.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/main_window/form1.cpp.o.d"
  "/work/main/platform/clipboard.cpp" "CMakeFiles/vandorel_core.dir/platform/clipboard.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/platform/clipboard.cpp.o.d"
  "/work/main/platform/form_window.cpp" "CMakeFiles/vandorel_core.dir/platform/form_window.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/platform/form_window.cpp.o.d"
  "/work/main/platform/look.cpp" "CMakeFiles/vandorel_core.dir/platform/look.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/platform/look.cpp.o.d"
  "/work/main/platform/message_box.cpp" "CMakeFiles/vandorel_core.dir/platform/message_box.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/platform/message_box.cpp.o.d"
  "/work/main/platform/placement.cpp" "CMakeFiles/vandorel_core.dir/platform/placement.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/platform/placement.cpp.o.d"
  "/work/main/platform/single_instance.cpp" "CMakeFiles/vandorel_core.dir/platform/single_instance.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/platform/single_instance.cpp.o.d"
  "/work/main/platform/topmost.cpp" "CMakeFiles/vandorel_core.dir/platform/topmost.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/platform/topmost.cpp.o.d"
  "/work/main/resources/icon.cpp" "CMakeFiles/vandorel_core.dir/resources/icon.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/resources/icon.cpp.o.d"
  "/work/main/build/vandorel_core_autogen/3YJK5W5UP7/qrc_resources.cpp" "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/3YJK5W5UP7/qrc_resources.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/3YJK5W5UP7/qrc_resources.cpp.o.d"
  "/work/main/build/vandorel_core_autogen/mocs_compilation.cpp" "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/mocs_compilation.cpp.o" "gcc" "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
