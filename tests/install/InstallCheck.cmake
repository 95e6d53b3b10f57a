# Installs the build into a scratch prefix, checks that everything lands where a Linux desktop looks, and starts
# the installed game headless from another folder: it must read the data installed beside it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${status}")
endif()

foreach(f bin/atelier-duo
          share/atelier-duo/settings.json
          share/atelier-duo/scenes/Preloader.json
          share/atelier-duo/scenes/GameDressUp.json
          share/atelier-duo/locale/ru.json
          share/applications/atelier-duo.desktop
          share/icons/hicolor/scalable/apps/atelier-duo.svg)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
if(EXISTS ${prefix}/share/atelier-duo/desktop)
  message(FATAL_ERROR "the desktop entry's folder was copied into the game data")
endif()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${prefix}/share/applications/atelier-duo.desktop
    OUTPUT_VARIABLE vout ERROR_VARIABLE vout RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT vout STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${vout}")
  endif()
else()
  message(STATUS "desktop-file-validate is not installed: the entry's syntax was not checked")
endif()

file(WRITE ${WORK}/run.script "wait 5.2\nexpect-scene GameDressUp\nquit\n")
execute_process(
  COMMAND ${prefix}/bin/atelier-duo --headless --verbose --data-dir ${WORK}/data --pictures-dir ${WORK}/pictures
          --script ${WORK}/run.script
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${status}: ${err}")
endif()
file(READ ${WORK}/data/game.log log)
string(FIND "${log}" "designer data: ${prefix}/share/atelier-duo" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read its installed data; its log says:\n${log}")
endif()
