CMakeFiles/vandorel_core.dir/vandorel_core_autogen/3YJK5W5UP7/qrc_resources.cpp.o: \
 /work/main/build/vandorel_core_autogen/3YJK5W5UP7/qrc_resources.cpp \
 /usr/include/stdc-predef.h
