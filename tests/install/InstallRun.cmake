# Installs the build into a fresh prefix, validates what lands there and runs the installed
# program headless from a directory outside the source tree.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")
set(prefix "${WORK_DIR}/prefix")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

foreach(file IN ITEMS bin/genesis share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
                      share/icons/hicolor/scalable/apps/${APP_ID}.svg
                      share/icons/hicolor/48x48/apps/${APP_ID}.png share/icons/hicolor/256x256/apps/${APP_ID}.png)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/${APP_ID}.desktop"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${prefix}/share/metainfo/${APP_ID}.metainfo.xml"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "appstreamcli validate: ${said}")
endif()

execute_process(COMMAND "${prefix}/bin/genesis" --version RESULT_VARIABLE failed OUTPUT_VARIABLE said)
if(failed OR NOT said STREQUAL "genesis ${VERSION}\n")
  message(FATAL_ERROR "genesis --version said \"${said}\"")
endif()

file(WRITE "${WORK_DIR}/elsewhere/run.script" "wait 8.5\ntap Button3\nframes 6\nscreen\nshot page.png\nquit\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY "HOME=${WORK_DIR}/home"
                        "${prefix}/bin/genesis" --headless --data-dir data --script run.script
                WORKING_DIRECTORY "${WORK_DIR}/elsewhere"
                RESULT_VARIABLE failed OUTPUT_VARIABLE events ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "the installed program failed (${failed}): ${errors}")
endif()
foreach(line IN ITEMS [["text":"versi0"]] [[{"event":"screen","name":"pagina1"}]] [["event":"shot"]])
  string(FIND "${events}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed program's run lacks ${line}:\n${events}")
  endif()
endforeach()
string(FIND "${events}" [["level":"error"]] at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed program logged an error:\n${events}")
endif()
if(NOT EXISTS "${WORK_DIR}/elsewhere/page.png")
  message(FATAL_ERROR "the installed program wrote no screenshot")
endif()
