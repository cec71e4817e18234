# Installs the program where a freedesktop system looks for it: the program, its manual page, its
# desktop entry, its icon (SVG and PNG sizes), its AppStream metainfo, and beside its
# documentation a machine-readable copyright file and a changelog; and makes a .deb of the same
# files with CPack, whose dependencies dpkg-shlibdeps reads off the program's shared libraries.
# The program carries its book, screens and fonts inside it; the copyright file names the
# licence of the book and of each font face embedded, with the licences' texts.

include(GNUInstallDirs)

# The desktop entry, the icon and the metainfo are named by the app's identifier (AppSettings),
# which is a reverse domain name as freedesktop's application IDs are.
set(GENESIS_PACKAGING "${CMAKE_SOURCE_DIR}/packaging")
set(GENESIS_ICON_SIZES 48 64 128 256)

configure_file("${GENESIS_PACKAGING}/genesis.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/packaging/${GENESIS_APP_ID}.metainfo.xml" @ONLY)
configure_file("${GENESIS_PACKAGING}/genesis.desktop.in" "${CMAKE_BINARY_DIR}/packaging/${GENESIS_APP_ID}.desktop" @ONLY)

install(TARGETS genesis RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${CMAKE_BINARY_DIR}/packaging/${GENESIS_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/packaging/${GENESIS_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${GENESIS_PACKAGING}/genesis.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${GENESIS_APP_ID}.svg")

# The PNG sizes are drawn at build time by the project's own renderer (tools/icon).
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(genesis_icon "${CMAKE_SOURCE_DIR}/tools/icon/make_icon.cpp")
  target_link_libraries(genesis_icon PRIVATE genesis_render genesis_png)
  genesis_warnings(genesis_icon)
  set(icon_files)
  foreach(size IN LISTS GENESIS_ICON_SIZES)
    set(png "${CMAKE_BINARY_DIR}/packaging/icons/${size}/${GENESIS_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging/icons/${size}"
                       COMMAND genesis_icon ${size} "${png}"
                       DEPENDS genesis_icon
                       COMMENT "Drawing the ${size} × ${size} icon" VERBATIM)
    list(APPEND icon_files "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  add_custom_target(genesis_icons ALL DEPENDS ${icon_files})
endif()

set(GENESIS_MAINTAINER "Genesis reader developers <genesis-reader@example.org>"
    CACHE STRING "The package's maintainer and the copyright file's contact, as NAME <ADDRESS>")
set(GENESIS_PACKAGE "genesis-reader")
set(GENESIS_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/${GENESIS_PACKAGE}")

# One paragraph of the copyright file for each family of the faces embedded (cmake/Fonts.cmake).
function(genesis_font_copyright out)
  set(families LIBERATION DEJAVU CALADEA CARLITO)
  set(LIBERATION_PREFIX "Liberation")
  set(LIBERATION_PACKAGE fonts-liberation2)
  set(LIBERATION_LICENSE OFL-1.1)
  set(LIBERATION_COPYRIGHT "2010 Google Corporation, with Reserved Font Arimo, Tinos and Cousine\n"
                           " 2012 Red Hat, Inc., with Reserved Font Name Liberation")
  set(DEJAVU_PREFIX "DejaVu")
  set(DEJAVU_PACKAGE fonts-dejavu-core)
  set(DEJAVU_LICENSE bitstream-vera)
  set(DEJAVU_COPYRIGHT "2003 Bitstream, Inc. All Rights Reserved.\n"
                       " Bitstream Vera is a trademark of Bitstream, Inc.\n"
                       " DejaVu changes are in public domain.")
  set(CALADEA_PREFIX "Caladea")
  set(CALADEA_PACKAGE fonts-crosextra-caladea)
  set(CALADEA_LICENSE OFL-1.1)
  set(CALADEA_COPYRIGHT "2012 Carolina Giovagnoli and Andres Torresi\n"
                        " 2012 Huerta Tipografia\n"
                        " 2012 The Caladea Project Authors")
  set(CARLITO_PREFIX "Carlito")
  set(CARLITO_PACKAGE fonts-crosextra-carlito)
  set(CARLITO_LICENSE OFL-1.1)
  set(CARLITO_COPYRIGHT "2010-2013 tyPoland Lukasz Dziedzic, with Reserved Font Name \"Carlito\"")
  set(text "")
  foreach(family IN LISTS families)
    set(faces "")
    foreach(font IN LISTS GENESIS_FONT_FILES)
      get_filename_component(name "${font}" NAME)
      string(FIND "${name}" "${${family}_PREFIX}" at)
      if(at EQUAL 0)
        list(APPEND faces "fonts/${name}")
      endif()
    endforeach()
    if(faces)
      list(JOIN faces "\n       " files)
      list(JOIN ${family}_COPYRIGHT "" copyright)
      string(APPEND text "Files: ${files}\nCopyright: ${copyright}\nLicense: ${${family}_LICENSE}\n"
             "Comment: Embedded in usr/bin/genesis, from Debian's ${${family}_PACKAGE}.\n\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n+$" "\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
genesis_font_copyright(GENESIS_FONT_COPYRIGHT)
configure_file("${GENESIS_PACKAGING}/copyright.in" "${CMAKE_BINARY_DIR}/packaging/copyright" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/copyright" DESTINATION "${GENESIS_DOC_DIR}")

# The changelog and the manual page go compressed, as Debian keeps them.
set(GENESIS_RELEASE_DATE "2026-12-23")
find_program(GENESIS_GZIP gzip REQUIRED)
configure_file("${GENESIS_PACKAGING}/changelog.in" "${CMAKE_BINARY_DIR}/packaging/changelog" @ONLY)
configure_file("${GENESIS_PACKAGING}/genesis.1.in" "${CMAKE_BINARY_DIR}/packaging/genesis.1" @ONLY)
set(compressed_docs)
foreach(doc IN ITEMS changelog genesis.1)
  set(gz "${CMAKE_BINARY_DIR}/packaging/${doc}.gz")
  add_custom_command(OUTPUT "${gz}"
                     COMMAND "${GENESIS_GZIP}" -9nc "${CMAKE_BINARY_DIR}/packaging/${doc}" > "${gz}"
                     DEPENDS "${CMAKE_BINARY_DIR}/packaging/${doc}"
                     COMMENT "Compressing ${doc}")
  list(APPEND compressed_docs "${gz}")
endforeach()
add_custom_target(genesis_docs ALL DEPENDS ${compressed_docs})
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION "${GENESIS_DOC_DIR}")
install(FILES "${CMAKE_BINARY_DIR}/packaging/genesis.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_PACKAGE_NAME "${GENESIS_PACKAGE}")
set(CPACK_PACKAGE_VENDOR "Genesis reader")
set(CPACK_PACKAGE_CONTACT "${GENESIS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reader for the book of Genesis in Portuguese (Bíblia Livre)")
# The extended description; CPack puts the summary above it. (No semicolon: it would split the list.)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A phone-shaped reader for the book of Genesis in the Portuguese translation\n"
    "Bíblia Livre (BLIVRE): a chapter menu, a scrolling reading column, chapter\n"
    "stepping and jumping, a search of the whole book with or without accents,\n"
    "selected verses read aloud, sharing, font sizes, a light and a dark look,\n"
    "and a bookmark that survives restarts. The whole text and its fonts come\n"
    "inside the program: nothing is downloaded.\n"
    ".\n"
    "It runs as a desktop window (SDL2), or headless, playing a script of taps\n"
    "and keys and writing screenshots, for tests and demonstrations.")
list(JOIN CPACK_DEBIAN_PACKAGE_DESCRIPTION "" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# eSpeak NG is opened when reading aloud starts, so the program's links do not name it.
if(GENESIS_ESPEAK)
  file(REAL_PATH "${GENESIS_ESPEAK_LIBRARY}" espeak_file)
  execute_process(COMMAND dpkg-query -S "${espeak_file}" OUTPUT_VARIABLE espeak_owner
                  RESULT_VARIABLE espeak_found ERROR_QUIET)
  string(REGEX MATCH "^[^:]+" espeak_package "${espeak_owner}")
  if(espeak_found EQUAL 0 AND espeak_package)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${espeak_package}")
  endif()
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
