# cmake -DAPP_ID=<id> -DSTORE_HOST=<host> -DEXPECT=<message or empty> -DWORK_DIR=<scratch dir>
#   -P SettingsRejects.cmake
#
# Configures a project that only includes cmake/AppSettings.cmake with the given settings, and
# checks that the configure step accepts them (EXPECT empty) or stops with the expected message.

include("${CMAKE_CURRENT_LIST_DIR}/../support/ConfigureOutcome.cmake")
set(module "${CMAKE_CURRENT_LIST_DIR}/../../cmake/AppSettings.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/project")
file(WRITE "${WORK_DIR}/project/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.25)\nproject(settings_check LANGUAGES NONE)\ninclude(\"${module}\")\n")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/project" -B "${WORK_DIR}/build" "-DGENESIS_APP_ID=${APP_ID}"
          "-DGENESIS_STORE_HOST=${STORE_HOST}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
genesis_check_configure("${result}" "${output}" "${EXPECT}"
                        "GENESIS_APP_ID=${APP_ID} GENESIS_STORE_HOST=${STORE_HOST}")
