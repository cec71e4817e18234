# Settings fixed when the app is built: the host of the app store's public web site, which forms
# the shared link to the app's page, and the app's identifier, which on Android is its package
# name. Both are checked here, so a bad value stops the configure step before anything is built,
# and both end up in generated source only after that check: nothing else can reach the code.
#
# This file can be included on its own, which is how the configure checks are tested; then only
# the checks run.

set(GENESIS_STORE_HOST "store.example.org"
    CACHE STRING "Host of the app store's public web site, for the shared link to the app's page")
set(GENESIS_APP_ID "org.example.genesis"
    CACHE STRING "The app's identifier: its Android package name, as in the store's addresses")

# Java's reserved words, which no part of a package name may be.
set(GENESIS_JAVA_RESERVED
    abstract assert boolean break byte case catch char class const continue default do double else
    enum extends false final finally float for goto if implements import instanceof int interface
    long native new null package private protected public return short static strictfp super switch
    synchronized this throw throws transient true try void volatile while)

function(genesis_check_app_id)
  set(id "${GENESIS_APP_ID}")
  set(why "")
  if(NOT id MATCHES "^[A-Za-z0-9_.]+$")
    set(why "only letters, digits, underscores and dots may appear")
  elseif(NOT id MATCHES "\\.")
    set(why "it needs at least two parts separated by dots")
  else()
    string(REPLACE "." ";" parts "${id}")
    foreach(part IN LISTS parts)
      if(part STREQUAL "")
        set(why "a part between dots is empty")
        break()
      elseif(NOT part MATCHES "^[A-Za-z]")
        set(why "the part \"${part}\" does not start with a letter")
        break()
      elseif(part IN_LIST GENESIS_JAVA_RESERVED)
        set(why "the part \"${part}\" is a reserved word of Java")
        break()
      endif()
    endforeach()
  endif()
  if(NOT why STREQUAL "")
    message(FATAL_ERROR "GENESIS_APP_ID = \"${id}\" is not a valid Android package name: ${why}")
  endif()
endfunction()

# A label is at most 63 characters (RFC 1035), the whole name at most 253.
function(genesis_check_store_host)
  set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
  string(LENGTH "${GENESIS_STORE_HOST}" length)
  set(long_label FALSE)
  string(REPLACE "." ";" labels "${GENESIS_STORE_HOST}")
  foreach(part IN LISTS labels)
    string(LENGTH "${part}" part_length)
    if(part_length GREATER 63)
      set(long_label TRUE)
    endif()
  endforeach()
  if(NOT GENESIS_STORE_HOST MATCHES "^${label}(\\.${label})*$" OR length GREATER 253 OR long_label)
    message(FATAL_ERROR "GENESIS_STORE_HOST = \"${GENESIS_STORE_HOST}\" is not a host name: "
                        "give labels of at most 63 letters, digits and inner hyphens, separated by dots")
  endif()
endfunction()

genesis_check_app_id()
genesis_check_store_host()

if(DEFINED GENESIS_APP_SETTINGS_DIR)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/AppSettings.hpp.in" "${GENESIS_APP_SETTINGS_DIR}/genesis_app_settings.hpp"
                 @ONLY)
  add_library(genesis_app_settings INTERFACE)
  target_include_directories(genesis_app_settings INTERFACE "${GENESIS_APP_SETTINGS_DIR}")
endif()
