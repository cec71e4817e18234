# cmake -DCASE=<case> -DBOOK_JSON=<good book> -DWORK_DIR=<scratch dir> -P ConfigureRejects.cmake
#
# Configures a project that only includes cmake/Book.cmake, with GENESIS_BOOK_JSON pointing at a
# broken book made for CASE, and checks that the configure step stops with the expected reason.
# CASE "valid" uses the good book and must configure, which shows the harness itself works.

include("${CMAKE_CURRENT_LIST_DIR}/../support/ConfigureOutcome.cmake")
set(module "${CMAKE_CURRENT_LIST_DIR}/../../cmake/Book.cmake")
set(book "${WORK_DIR}/book.json")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/project")
file(WRITE "${WORK_DIR}/project/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.25)\nproject(book_configure_check LANGUAGES NONE)\n"
     "include(\"${module}\")\n")

if(CASE STREQUAL "valid")
  set(book "${BOOK_JSON}")
elseif(CASE STREQUAL "missing_file")
  set(expect "book.json\": no such file")
elseif(CASE STREQUAL "malformed")
  file(WRITE "${book}" "{\n  \"chapters\": [\n    { \"number\": 1 \"verses\": [] }\n  ]\n}\n")
  set(expect "book.json\": not well-formed JSON: failed parsing json string: * Line 3, Column")
elseif(CASE STREQUAL "no_chapters")
  file(WRITE "${book}" "{ \"name\": \"Gênesis\" }")
  set(expect "book.json\": no \"chapters\" array (member 'chapters' not found)")
elseif(CASE STREQUAL "chapters_not_array")
  file(WRITE "${book}" "{ \"chapters\": {} }")
  set(expect "book.json\": \"chapters\" is OBJECT, expected an array")
elseif(CASE STREQUAL "too_few_chapters")
  file(WRITE "${book}" "{ \"chapters\": [ {}, {}, {} ] }")
  set(expect "book.json\": \"chapters\" has 3 entries, expected 50")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/project" -B "${WORK_DIR}/build"
          "-DGENESIS_BOOK_JSON=${book}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
genesis_check_configure("${result}" "${output}" "${expect}" "the ${CASE} book")
