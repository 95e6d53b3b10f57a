# Runs one scenario script with the real game, headless, in a fresh data folder under WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK}/data --pictures-dir ${WORK}/pictures --seed 7 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${status}")
endif()
