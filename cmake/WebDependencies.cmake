# The browser build's libraries. FreeType is compiled for WebAssembly from Debian's source
# package by ./web and installed under GENESIS_WEB_FREETYPE; nlohmann-json is header-only and
# is taken from the build machine's headers through a folder of its own, because putting
# /usr/include on the compiler's path would mix the machine's C library headers into the build.

set(GENESIS_WEB_FREETYPE "" CACHE PATH "FreeType built for WebAssembly (its install prefix)")
set(GENESIS_WEB_JSON_INCLUDE "" CACHE PATH "A folder holding nlohmann/json.hpp")

if(NOT EXISTS "${GENESIS_WEB_FREETYPE}/lib/libfreetype.a")
  message(FATAL_ERROR "GENESIS_WEB_FREETYPE = \"${GENESIS_WEB_FREETYPE}\" holds no lib/libfreetype.a: "
                      "build FreeType for WebAssembly first (./web does)")
endif()
if(NOT EXISTS "${GENESIS_WEB_JSON_INCLUDE}/nlohmann/json.hpp")
  message(FATAL_ERROR "GENESIS_WEB_JSON_INCLUDE = \"${GENESIS_WEB_JSON_INCLUDE}\" holds no nlohmann/json.hpp")
endif()

add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES
  IMPORTED_LOCATION "${GENESIS_WEB_FREETYPE}/lib/libfreetype.a"
  INTERFACE_INCLUDE_DIRECTORIES "${GENESIS_WEB_FREETYPE}/include/freetype2")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${GENESIS_WEB_JSON_INCLUDE}")

# The player catches the app's failures as exceptions at every step; emscripten turns catching
# off unless it is asked for, in compiling and in linking alike. WebAssembly's own exceptions cost
# nothing until one is thrown; emscripten's older JavaScript ones route every call that might
# throw through JavaScript, which made an idle frame some thirty times slower than natively.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Every browser with those exceptions also copies and fills memory in one instruction and turns
# floats into integers without a check for traps around each conversion. Without the first, each
# copy of more than a few hundred bytes (a picture's rows, for one) is a call out to JavaScript.
add_compile_options(-mbulk-memory -mnontrapping-fptoint)
add_link_options(-mbulk-memory -mnontrapping-fptoint)
