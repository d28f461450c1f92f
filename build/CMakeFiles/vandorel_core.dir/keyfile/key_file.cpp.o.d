CMakeFiles/vandorel_core.dir/keyfile/key_file.cpp.o: \
 /work/main/keyfile/key_file.cpp /usr/include/stdc-predef.h
