# Finds the packaged fonts the text engine sets type with, cuts each down to the characters the
# app can show and embeds the cut faces in the target genesis_fonts (namespace text::fonts), so
# the program reads no font file at run time.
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

# The characters the app can show: those of the book, of the screens' design data and of the app's
# own texts, plus Latin-1 and the common punctuation for what a reader types (tools/fonts). Whole
# faces are ten times larger, most of it scripts the app never shows.
find_program(GENESIS_PYTHON NAMES python3 REQUIRED)
find_program(GENESIS_PYFTSUBSET NAMES pyftsubset)
if(NOT GENESIS_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset was not found: install the Debian package fonttools (scripts/setup does)")
endif()
file(GLOB screen_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/screens/*.json")
file(GLOB_RECURSE app_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.hpp")
set(font_charset "${CMAKE_BINARY_DIR}/font-subsets/charset.txt")
add_custom_command(
  OUTPUT "${font_charset}"
  COMMAND "${GENESIS_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/fonts/charset.py" "${font_charset}" "${GENESIS_BOOK_JSON}"
          ${screen_texts} ${app_texts}
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/fonts/charset.py" "${GENESIS_BOOK_JSON}" ${screen_texts} ${app_texts}
  COMMENT "Collecting the characters the app can show"
  VERBATIM)

# The text engine hints with FreeType's autohinter (the light target), which does not run a face's
# own bytecode, and kerns from the legacy 'kern' table; the cut faces keep that table and the
# missing-glyph box and leave out the bytecode and the layout tables, which nothing reads, so
# they set type exactly as the whole faces do.
set(GENESIS_FONT_SUBSETS "")
foreach(face IN LISTS GENESIS_FONT_FILES)
  get_filename_component(face_name "${face}" NAME)
  set(subset "${CMAKE_BINARY_DIR}/font-subsets/${face_name}")
  add_custom_command(
    OUTPUT "${subset}"
    COMMAND "${GENESIS_PYFTSUBSET}" "${face}" "--unicodes-file=${font_charset}" "--output-file=${subset}"
            --notdef-outline --layout-features= --legacy-kern --no-hinting --drop-tables+=FFTM
    DEPENDS "${face}" "${font_charset}"
    COMMENT "Cutting ${face_name} down to the app's characters"
    VERBATIM)
  list(APPEND GENESIS_FONT_SUBSETS "${subset}")
endforeach()

genesis_embed(genesis_fonts NAMESPACE text::fonts FILES ${GENESIS_FONT_SUBSETS})
