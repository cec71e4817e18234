# genesis_app_feature(<name> SOURCES <files> [FEATURES <features>] [LIBRARIES <targets>])
#
# One feature of the app (src/app/<name>) as the static library genesis_app_<name>, on the player,
# linked to the features it includes and to other libraries it needs. A feature may name only
# features defined before it, so the features form no cycle; the test app.feature_includes checks
# that the includes of every feature agree with what it names (see cmake/CheckFeatureIncludes.cmake).
function(genesis_app_feature name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;FEATURES;LIBRARIES")
  foreach(feature IN LISTS arg_FEATURES)
    if(NOT TARGET genesis_app_${feature})
      message(FATAL_ERROR "the app feature \"${name}\" uses \"${feature}\", which is not defined before it: "
                          "features come after those they use, and none may use a later one")
    endif()
  endforeach()
  add_library(genesis_app_${name} STATIC ${arg_SOURCES})
  target_include_directories(genesis_app_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  list(TRANSFORM arg_FEATURES PREPEND genesis_app_ OUTPUT_VARIABLE feature_targets)
  target_link_libraries(genesis_app_${name} PUBLIC genesis_player ${feature_targets} ${arg_LIBRARIES})
  genesis_warnings(genesis_app_${name})
  string(REPLACE ";" "," uses "${arg_FEATURES}")
  set_property(GLOBAL APPEND PROPERTY GENESIS_APP_FEATURES "${name}:${uses}")
endfunction()
