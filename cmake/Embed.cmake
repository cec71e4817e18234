# genesis_embed(<target> NAMESPACE <ns> FILES <file>...)
#
# Builds a static library <target> that carries the given files inside the binary, through the
# assembler's .incbin, so no file is read at run time. The generated header
# <target>.hpp declares `std::span<const ns::EmbeddedFile> ns::embedded_files()`, one entry a
# file, named by the file's base name, in the order given.
function(genesis_embed target)
  cmake_parse_arguments(ARG "" "NAMESPACE" "FILES" ${ARGN})
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/embed_${target}")
  file(MAKE_DIRECTORY "${dir}")
  set(asm "")
  set(table "")
  set(index 0)
  foreach(path IN LISTS ARG_FILES)
    get_filename_component(abs "${path}" ABSOLUTE)
    get_source_file_property(generated "${abs}" GENERATED)
    if(NOT EXISTS "${abs}" AND NOT generated)
      message(FATAL_ERROR "genesis_embed(${target}): no file at ${abs}")
    endif()
    get_filename_component(base "${abs}" NAME)
    set(sym "genesis_embed_${target}_${index}")
    # WebAssembly objects keep each piece of data in a named segment whose flags are spelled out.
    if(EMSCRIPTEN)
      set(section_directive ".section .rodata.${sym},\\\"\\\",@")
    else()
      set(section_directive ".section .rodata")
    endif()
    string(APPEND asm "  \"${section_directive}\\n\"\n  \".balign 16\\n\"\n  \".global ${sym}\\n\"\n"
                      "  \"${sym}:\\n\"\n  \".incbin \\\"${abs}\\\"\\n\"\n"
                      "  \".global ${sym}_end\\n\"\n  \"${sym}_end:\\n\"\n  \".byte 0\\n\"\n")
    string(APPEND table "extern \"C\" const unsigned char ${sym}[];\nextern \"C\" const unsigned char ${sym}_end[];\n")
    list(APPEND entries "{\"${base}\", {${sym}, static_cast<std::size_t>(${sym}_end - ${sym})}}")
    math(EXPR index "${index} + 1")
  endforeach()
  list(JOIN entries ",\n    " entry_text)
  file(WRITE "${dir}/${target}.hpp.in"
"#pragma once\n#include <cstddef>\n#include <span>\n#include <string_view>\n\nnamespace ${ARG_NAMESPACE} {\n\n"
"struct EmbeddedFile {\n  std::string_view name;\n  std::span<const unsigned char> bytes;\n};\n\n"
"// Every file embedded at build time, in the order the build named them.\n"
"std::span<const EmbeddedFile> embedded_files();\n\n}  // namespace ${ARG_NAMESPACE}\n")
  file(WRITE "${dir}/${target}.cpp.in"
"#include \"${target}.hpp\"\n\n#include <array>\n\n__asm__(\n${asm});\n\n${table}\n"
"namespace ${ARG_NAMESPACE} {\n\nstd::span<const EmbeddedFile> embedded_files() {\n"
"  static const std::array<EmbeddedFile, ${index}> files{{\n    ${entry_text}}};\n  return files;\n}\n\n}  // namespace ${ARG_NAMESPACE}\n")
  configure_file("${dir}/${target}.hpp.in" "${dir}/${target}.hpp" COPYONLY)
  configure_file("${dir}/${target}.cpp.in" "${dir}/${target}.cpp" COPYONLY)
  add_library(${target} STATIC "${dir}/${target}.cpp" ${ARG_FILES})
  target_include_directories(${target} PUBLIC "${dir}")
  set_source_files_properties("${dir}/${target}.cpp" PROPERTIES OBJECT_DEPENDS "${ARG_FILES}")
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()
