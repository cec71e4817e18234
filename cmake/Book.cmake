# The book text comes from GENESIS_BOOK_JSON. Its outer shape is checked here, at configure
# time, so a wrong path or a broken file is reported before anything is built; the verse by
# verse checks belong to the generator (tools/bookgen), because CMake's string(JSON) parses the
# whole document again on every call and would make a per-verse walk slow.
#
# This file can be included on its own (only GENESIS_BOOK_JSON must be set), which is how the
# configure checks are tested.

set(GENESIS_BOOKGEN_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../tools/bookgen/bookgen.cpp")

function(genesis_book_fail reason)
  message(FATAL_ERROR "GENESIS_BOOK_JSON = \"${GENESIS_BOOK_JSON}\": ${reason}")
endfunction()

function(genesis_check_book_json)
  if(NOT DEFINED GENESIS_BOOK_JSON OR GENESIS_BOOK_JSON STREQUAL "")
    message(FATAL_ERROR "GENESIS_BOOK_JSON is not set: give the path of the book text (JSON)")
  endif()
  if(NOT EXISTS "${GENESIS_BOOK_JSON}" OR IS_DIRECTORY "${GENESIS_BOOK_JSON}")
    genesis_book_fail("no such file")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GENESIS_BOOK_JSON}")

  file(READ "${GENESIS_BOOK_JSON}" document)
  string(JSON root_type ERROR_VARIABLE error TYPE "${document}")
  if(error)
    genesis_book_fail("not well-formed JSON: ${error}")
  endif()
  if(NOT root_type STREQUAL "OBJECT")
    genesis_book_fail("the top level is ${root_type}, expected an object holding \"chapters\"")
  endif()
  string(JSON chapters_type ERROR_VARIABLE error TYPE "${document}" chapters)
  if(error)
    genesis_book_fail("no \"chapters\" array (${error})")
  endif()
  if(NOT chapters_type STREQUAL "ARRAY")
    genesis_book_fail("\"chapters\" is ${chapters_type}, expected an array")
  endif()
  string(JSON chapter_total LENGTH "${document}" chapters)
  if(NOT chapter_total EQUAL 50)
    genesis_book_fail("\"chapters\" has ${chapter_total} entries, expected 50")
  endif()
endfunction()

genesis_check_book_json()

# genesis_book_text(<target>): adds to <target> the generated source book_text.cpp, which holds
# every chapter's strings as constants. The generator runs again whenever the JSON or the
# generator itself changes, and fails the build naming the chapter:verse it could not accept.
#
# A cross build (the browser's) cannot run what it compiles, so it names a generator built for
# the build machine in GENESIS_BOOKGEN.
set(GENESIS_BOOKGEN "" CACHE FILEPATH "A book generator built for this machine, for cross builds")

function(genesis_book_text target)
  if(GENESIS_BOOKGEN)
    set(generator "${GENESIS_BOOKGEN}")
  elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "a cross build needs GENESIS_BOOKGEN: the book generator built for this machine "
                        "from ${GENESIS_BOOKGEN_SOURCE}")
  else()
    if(NOT TARGET genesis_bookgen)
      add_executable(genesis_bookgen "${GENESIS_BOOKGEN_SOURCE}")
      target_link_libraries(genesis_bookgen PRIVATE nlohmann_json::nlohmann_json)
      genesis_warnings(genesis_bookgen)
    endif()
    set(generator genesis_bookgen)
  endif()
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/book_text.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND ${generator} "${GENESIS_BOOK_JSON}" "${generated}"
    DEPENDS ${generator} "${GENESIS_BOOK_JSON}"
    COMMENT "Generating the book text from ${GENESIS_BOOK_JSON}"
    VERBATIM)
  target_sources(${target} PRIVATE "${generated}")
  # The book's 200 KiB of strings stay apart from the program's pooled constants and short
  # strings, which a still frame reads and which are best kept on few pages.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties("${generated}" PROPERTIES COMPILE_OPTIONS -fno-merge-constants)
  endif()
endfunction()
