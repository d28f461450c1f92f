file(REMOVE_RECURSE
  "CMakeFiles/vandorel_autogen"
  "vandorel_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/vandorel_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
