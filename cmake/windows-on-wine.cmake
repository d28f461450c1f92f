# A build for Windows made on Linux runs what it builds (the icon tool, the
# suites) under Wine, through a small wrapper: the Windows Qt's and the MinGW
# runtime's DLLs on Wine's search path, a Wine prefix of the build's own, and
# none of Wine's first-start prompts.
find_program(VANDOREL_WINE wine REQUIRED)
get_target_property(vandorel_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT vandorel_qt_core)
  get_target_property(vandorel_qt_core Qt6::Core LOCATION)
endif()
get_filename_component(VANDOREL_QT_BIN_DIR ${vandorel_qt_core} DIRECTORY)
get_filename_component(VANDOREL_QT_PREFIX ${VANDOREL_QT_BIN_DIR} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE vandorel_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE vandorel_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(VANDOREL_GCC_DLL_DIR ${vandorel_libstdcxx} DIRECTORY)
get_filename_component(VANDOREL_PTHREAD_DLL_DIR ${vandorel_winpthread} DIRECTORY)
set(VANDOREL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# The toolkit's Japanese texts are the same file on every system: the host
# Qt's (same version) serve the Windows suites and program.
set(VANDOREL_HOST_QT_TRANSLATIONS ${QT_HOST_PATH}/share/qt6/translations)
