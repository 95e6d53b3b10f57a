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
          share/atelier-duo/fonts/Comfortaa-Regular.ttf
          share/atelier-duo/fonts/OFL.txt
          share/applications/atelier-duo.desktop
          share/metainfo/example.atelierduo.AtelierDuo.metainfo.xml
          share/icons/hicolor/scalable/apps/atelier-duo.svg
          share/icons/hicolor/48x48/apps/atelier-duo.png
          share/icons/hicolor/512x512/apps/atelier-duo.png
          share/man/man6/atelier-duo.6
          share/doc/atelier-duo/LICENSE
          share/doc/atelier-duo/THIRD_PARTY_NOTICES.md)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
if(EXISTS ${prefix}/share/atelier-duo/desktop)
  message(FATAL_ERROR "the desktop entry's folder was copied into the game data")
endif()

if(EXISTS ${prefix}/bin/atelier-duo.source-data)
  message(FATAL_ERROR "the build's pointer to the source tree was installed")
endif()
# No path of this build may be compiled into the installed game: it reads the data beside it. The debug
# information keeps source paths (a package moves it aside); the program itself must not.
find_program(OBJCOPY objcopy)
if(OBJCOPY)
  execute_process(COMMAND ${OBJCOPY} --strip-debug ${prefix}/bin/atelier-duo ${WORK}/stripped RESULT_VARIABLE status)
  get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
  foreach(path ${source} ${BUILD})
    file(STRINGS ${WORK}/stripped hits REGEX "${path}")
    if(hits)
      message(FATAL_ERROR "the installed binary holds the build path ${path}: ${hits}")
    endif()
  endforeach()
endif()

find_program(APPSTREAM appstreamcli)
if(APPSTREAM)
  execute_process(COMMAND ${APPSTREAM} validate --no-net ${prefix}/share/metainfo/example.atelierduo.AtelierDuo.metainfo.xml
    OUTPUT_VARIABLE aout ERROR_VARIABLE aout RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${aout}")
  endif()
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
