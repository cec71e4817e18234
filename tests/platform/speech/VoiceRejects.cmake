# Configuring against eSpeak NG data folders without the Portuguese voice stops, naming the
# package to install; with the machine's own folders it goes through.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/empty")
file(WRITE "${WORK_DIR}/check.cmake" "include(\"${MODULE}\")\ngenesis_require_portuguese_voice()\n")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DGENESIS_ESPEAK_DATA_DIRS=${WORK_DIR}/empty" -P "${WORK_DIR}/check.cmake"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT failed)
  message(FATAL_ERROR "a folder without the voice was accepted")
endif()
string(REGEX REPLACE "[ \n]+" " " said "${said}")
string(FIND "${said}" "install the Debian package espeak-ng-data" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the failure does not name the package: ${said}")
endif()
