CMakeFiles/vandorel_core.dir/keyfile/cp932.cpp.o: \
 /work/main/keyfile/cp932.cpp /usr/include/stdc-predef.h
