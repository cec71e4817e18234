# The order of the program's code. A still window runs a few dozen functions a frame; spread over
# the whole text, each of them brings the pages around it back into the process after the
# program's pages are let go, and about all of the text ends up resident again. Listed in
# tools/layout/rest-frames.txt (see tools/layout/profile-rest-frames), they are linked side by
# side at the front of the text, so a still window keeps a few pages of code.
#
# Every function and piece of constant data gets a section of its own, so the linker can place
# them one by one, and calls into shared libraries go through the global offset table rather than
# stubs at the far end of the text. The order needs LLVM's linker (Debian's lld). Without it, and
# for a name in the list that the program no longer has, the code only lies where it would anyway.

set(GENESIS_REST_FRAMES_ORDER "${CMAKE_SOURCE_DIR}/tools/layout/rest-frames.txt")

if(NOT EMSCRIPTEN)
  add_compile_options(-ffunction-sections -fdata-sections -fno-plt)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" GENESIS_HAVE_LLD)
endif()

# genesis_order_code(<target>): links the executable with the rest frames' code at the front.
function(genesis_order_code target)
  if(NOT GENESIS_HAVE_LLD)
    message(STATUS "${target}: no lld, so its code keeps the compiler's order")
    return()
  endif()
  # Bound at the start: a function's first call from a still screen then reads no symbol table.
  target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${GENESIS_REST_FRAMES_ORDER}"
                      LINKER:--no-warn-symbol-ordering LINKER:-z,now LINKER:-z,max-page-size=0x10000
                      LINKER:-z,separate-loadable-segments)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${GENESIS_REST_FRAMES_ORDER}")
endfunction()
