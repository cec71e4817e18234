# The Portuguese voice of eSpeak NG, which reading aloud needs: its dictionary pt_dict in one of
# the library's data folders. A build with the library but without the voice stops here and
# names the Debian package that has it. Can be included on its own, which is how it is tested.

if(NOT DEFINED GENESIS_ESPEAK_DATA_DIRS)
  set(GENESIS_ESPEAK_DATA_DIRS "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/espeak-ng-data" /usr/lib/espeak-ng-data
                               /usr/share/espeak-ng-data /usr/local/share/espeak-ng-data)
endif()

function(genesis_require_portuguese_voice)
  find_file(GENESIS_ESPEAK_PORTUGUESE pt_dict PATHS ${GENESIS_ESPEAK_DATA_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
            DOC "eSpeak NG's Portuguese dictionary, which the voice pt-br reads with")
  if(NOT GENESIS_ESPEAK_PORTUGUESE)
    list(JOIN GENESIS_ESPEAK_DATA_DIRS ", " folders)
    message(FATAL_ERROR "eSpeak NG is installed without its Portuguese voice (no pt_dict in ${folders}): install "
                        "the Debian package espeak-ng-data, or set GENESIS_ESPEAK_PORTUGUESE to the file")
  endif()
endfunction()
