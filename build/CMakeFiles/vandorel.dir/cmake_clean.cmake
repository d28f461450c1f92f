file(REMOVE_RECURSE
  "CMakeFiles/vandorel_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/vandorel_autogen.dir/ParseCache.txt"
  "vandorel_autogen"
  "CMakeFiles/vandorel.dir/app/main.cpp.o"
  "CMakeFiles/vandorel.dir/app/main.cpp.o.d"
  "CMakeFiles/vandorel.dir/vandorel_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/vandorel.dir/vandorel_autogen/mocs_compilation.cpp.o.d"
  "vandorel"
  "vandorel.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vandorel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
