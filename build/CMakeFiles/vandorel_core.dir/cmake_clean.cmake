file(REMOVE_RECURSE
  "CMakeFiles/vandorel_core_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/vandorel_core_autogen.dir/ParseCache.txt"
  "vandorel_core_autogen"
  "CMakeFiles/vandorel_core.dir/keyfile/cp932.cpp.o"
  "CMakeFiles/vandorel_core.dir/keyfile/cp932.cpp.o.d"
  "CMakeFiles/vandorel_core.dir/keyfile/key_file.cpp.o"
  "CMakeFiles/vandorel_core.dir/keyfile/key_file.cpp.o.d"
  "CMakeFiles/vandorel_core.dir/keyfile/scramble.cpp.o"
  "CMakeFiles/vandorel_core.dir/keyfile/scramble.cpp.o.d"
  "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/vandorel_core.dir/vandorel_core_autogen/mocs_compilation.cpp.o.d"
  "libvandorel_core.a"
  "libvandorel_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vandorel_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
