# Finds the packaged fonts the text engine sets type with and embeds them in the target
# genesis_fonts (namespace text::fonts), so the program reads no font file at run time.
#
# Each face is looked up once in Debian's font folders and remembered in the cache variable
# GENESIS_FONT_<ID>, which can also be set by hand to use a face from elsewhere. A required face
# that is missing stops the configure and names the Debian package that ships it; an optional one
# is embedded only when found.

option(GENESIS_OPTIONAL_FONTS "Embed the optional font families that are installed" ON)

set(GENESIS_FONT_FOLDERS
    /usr/share/fonts/truetype/liberation2
    /usr/share/fonts/truetype/liberation
    /usr/share/fonts/truetype/dejavu
    /usr/share/fonts/truetype/crosextra)

# genesis_find_font(<id> <file name> <Debian package> REQUIRED|OPTIONAL): appends the face's path
# to GENESIS_FONT_FILES.
function(genesis_find_font id file package requirement)
  if(GENESIS_FONT_${id} AND NOT EXISTS "${GENESIS_FONT_${id}}")
    unset(GENESIS_FONT_${id} CACHE)
  endif()
  # NO_CMAKE_FIND_ROOT_PATH keeps a cross build for the phone looking in the build host's folders.
  find_file(GENESIS_FONT_${id} NAMES "${file}" PATHS ${GENESIS_FONT_FOLDERS}
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
            DOC "The font file embedded as ${file}")
  if(GENESIS_FONT_${id})
    set(GENESIS_FONT_FILES ${GENESIS_FONT_FILES} "${GENESIS_FONT_${id}}" PARENT_SCOPE)
  elseif(requirement STREQUAL "REQUIRED")
    list(JOIN GENESIS_FONT_FOLDERS ", " folders)
    message(FATAL_ERROR "The font ${file} was not found in ${folders}: "
                        "install the Debian package ${package}")
  endif()
endfunction()

set(GENESIS_FONT_FILES "")
genesis_find_font(LIBERATION_SANS_REGULAR LiberationSans-Regular.ttf fonts-liberation2 REQUIRED)
genesis_find_font(LIBERATION_SANS_BOLD LiberationSans-Bold.ttf fonts-liberation2 REQUIRED)
genesis_find_font(DEJAVU_SANS_REGULAR DejaVuSans.ttf fonts-dejavu-core REQUIRED)
genesis_find_font(DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf fonts-dejavu-core REQUIRED)
genesis_find_font(DEJAVU_SERIF_REGULAR DejaVuSerif.ttf fonts-dejavu-core REQUIRED)
genesis_find_font(DEJAVU_SERIF_BOLD DejaVuSerif-Bold.ttf fonts-dejavu-core REQUIRED)
# The home screen's faces of the dark look.
genesis_find_font(CALADEA_REGULAR Caladea-Regular.ttf fonts-crosextra-caladea REQUIRED)
genesis_find_font(CALADEA_BOLD Caladea-Bold.ttf fonts-crosextra-caladea REQUIRED)
genesis_find_font(CARLITO_REGULAR Carlito-Regular.ttf fonts-crosextra-carlito REQUIRED)
genesis_find_font(CARLITO_BOLD Carlito-Bold.ttf fonts-crosextra-carlito REQUIRED)
if(GENESIS_OPTIONAL_FONTS)
  genesis_find_font(LIBERATION_SERIF_REGULAR LiberationSerif-Regular.ttf fonts-liberation2 OPTIONAL)
  genesis_find_font(LIBERATION_SERIF_BOLD LiberationSerif-Bold.ttf fonts-liberation2 OPTIONAL)
  genesis_find_font(LIBERATION_MONO_REGULAR LiberationMono-Regular.ttf fonts-liberation2 OPTIONAL)
  genesis_find_font(LIBERATION_MONO_BOLD LiberationMono-Bold.ttf fonts-liberation2 OPTIONAL)
  genesis_find_font(DEJAVU_SANS_MONO_REGULAR DejaVuSansMono.ttf fonts-dejavu-core OPTIONAL)
  genesis_find_font(DEJAVU_SANS_MONO_BOLD DejaVuSansMono-Bold.ttf fonts-dejavu-core OPTIONAL)
endif()

genesis_embed(genesis_fonts NAMESPACE text::fonts FILES ${GENESIS_FONT_FILES})
