# Runs one scenario script with the real game, headless, in a fresh data folder under WORK, and a follow-up
# script after a restart (below). When a file <script name>.expected sits beside the script, the run's standard
# output (dump-prefs) must equal it: the determinism check of a fixed play-through.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK}/data --pictures-dir ${WORK}/pictures --seed 7 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${status}")
endif()
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
# A script <name>.restart beside it plays on after a restart: the same data folder, named this time by a path
# relative to the working folder.
if(EXISTS ${dir}/${name}.restart)
  execute_process(
    COMMAND ${GAME} --headless --data-dir data --pictures-dir pictures --seed 7 --script ${dir}/${name}.restart
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scenario ${dir}/${name}.restart (after the restart) exited with ${status}")
  endif()
endif()
if(EXISTS ${dir}/${name}.expected)
  file(READ ${dir}/${name}.expected expected)
  if(NOT out STREQUAL expected)
    file(WRITE ${WORK}/actual.txt "${out}")
    message(FATAL_ERROR "scenario ${SCRIPT}: the output differs from ${name}.expected (this run's is in ${WORK}/actual.txt)")
  endif()
endif()
