# cmake -DWORK_DIR=<scratch dir> -P FeatureIncludesRejects.cmake
#
# Runs the folder rule's check (cmake/CheckFeatureIncludes.cmake) on a small tree that breaks each
# part of the rule once, and checks that it fails and names every fault.

set(check "${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckFeatureIncludes.cmake")
set(src "${WORK_DIR}/src")
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${src}/main.cpp" "#include \"app/App.hpp\"\n")
file(WRITE "${src}/app/App.cpp" "#include \"app/upper/Upper.hpp\"\n")
file(WRITE "${src}/player/Player.cpp" "#include \"player/Player.hpp\"\n  #include \"app/lower/Lower.hpp\"\n")
file(WRITE "${src}/app/lower/Lower.hpp" "#include \"app/upper/Upper.hpp\"\n")
file(WRITE "${src}/app/lower/Lower.cpp" "#include \"app/lower/Lower.hpp\"\n#include \"app/App.hpp\"\n")
file(WRITE "${src}/app/upper/Upper.hpp" "#include \"player/Object.hpp\"\n")
file(WRITE "${src}/app/stray/Stray.hpp" "\n")

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${src}" "-DFEATURES=lower|upper:lower" -P "${check}"
  RESULT_VARIABLE result
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the folder rule")
endif()
set(expected
    "player/Player.cpp includes the app (app/), which the engine must not"
    "app/lower/Lower.hpp includes upper, which the feature \"lower\" does not use"
    "app/lower/Lower.cpp includes (the app), which the feature \"lower\" does not use"
    "the feature \"upper\" uses \"lower\", but includes none of its headers"
    "app/stray is a folder of the app but no feature")
foreach(fault IN LISTS expected)
  string(FIND "${output}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report \"${fault}\":\n${output}")
  endif()
endforeach()
string(FIND "${output}" "main.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the check reported the program's own file main.cpp:\n${output}")
endif()
