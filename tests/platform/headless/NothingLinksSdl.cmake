# cmake -DREADELF=... -DBINARIES="a;b" -P NothingLinksSdl.cmake
# Fails when one of the binaries needs SDL: a run without a window must not load it.
foreach(binary IN LISTS BINARIES)
  execute_process(COMMAND "${READELF}" -d "${binary}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot read ${binary}")
  endif()
  if(dynamic MATCHES "SDL")
    message(FATAL_ERROR "${binary} links SDL")
  endif()
endforeach()
