# Installs the program where a freedesktop system looks for it: the program, its desktop entry,
# its icon (SVG and PNG sizes) and its AppStream metainfo; and makes a .deb of the same files
# with CPack, whose dependencies dpkg-shlibdeps reads off the program's shared libraries. The
# program carries its book, screens and fonts inside it, so nothing else is installed.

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

set(CPACK_PACKAGE_NAME "genesis-reader")
set(CPACK_PACKAGE_VENDOR "Genesis reader")
set(CPACK_PACKAGE_CONTACT "Genesis reader developers <genesis-reader@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reader for the book of Genesis in Portuguese (Bíblia Livre)")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
