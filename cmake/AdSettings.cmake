# The ad settings fixed when the app is built: the four ad unit identifiers and the keyword of the
# banner and interstitial requests. Any text builds: the network refuses a malformed identifier
# when the app loads from it. Each value reaches the code as bytes, so no text can change the
# source it lands in.

set(GENESIS_AD_UNIT_APP_OPEN "sim-app-ad-4821365097112358/6130285947"
    CACHE STRING "Ad unit of the splash screen's app-open ad (the app's own publisher)")
set(GENESIS_AD_UNIT_APP_OPEN_RETURN "sim-app-ad-0000000000000000/0000000001"
    CACHE STRING "Ad unit of the app-open ad on return to the foreground (the network's public test unit)")
set(GENESIS_AD_UNIT_BANNER "sim-app-ad-4821365097112358/6130285948"
    CACHE STRING "Ad unit of the banner (the app's own publisher)")
set(GENESIS_AD_UNIT_INTERSTITIAL "sim-app-ad-4821365097112358/6130285949"
    CACHE STRING "Ad unit of the interstitial (the app's own publisher)")
set(GENESIS_AD_KEYWORD "biblia" CACHE STRING "The keyword of every banner and interstitial request")

# A C++ initialiser of the text's bytes, ending in a zero.
function(genesis_char_array text out)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1', " bytes "${hex}")
  set(${out} "{${bytes}'\\0'}" PARENT_SCOPE)
endfunction()

function(genesis_ad_settings target)
  genesis_char_array("${GENESIS_AD_UNIT_APP_OPEN}" GENESIS_AD_APP_OPEN_BYTES)
  genesis_char_array("${GENESIS_AD_UNIT_APP_OPEN_RETURN}" GENESIS_AD_APP_OPEN_RETURN_BYTES)
  genesis_char_array("${GENESIS_AD_UNIT_BANNER}" GENESIS_AD_BANNER_BYTES)
  genesis_char_array("${GENESIS_AD_UNIT_INTERSTITIAL}" GENESIS_AD_INTERSTITIAL_BYTES)
  genesis_char_array("${GENESIS_AD_KEYWORD}" GENESIS_AD_KEYWORD_BYTES)
  set(dir "${CMAKE_BINARY_DIR}/generated/app/ads")
  configure_file("${CMAKE_SOURCE_DIR}/src/app/ads/AdSettings.hpp.in" "${dir}/AdSettings.hpp" @ONLY)
  target_include_directories(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated")
endfunction()
