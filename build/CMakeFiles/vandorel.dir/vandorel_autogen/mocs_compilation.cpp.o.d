CMakeFiles/vandorel.dir/vandorel_autogen/mocs_compilation.cpp.o: \
 /work/main/build/vandorel_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
