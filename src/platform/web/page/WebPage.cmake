# The browser build's page: the game as html + js + wasm + data, with its manifest, icon and service worker.
set(page ${CMAKE_CURRENT_LIST_DIR})
set_target_properties(atelier-duo PROPERTIES SUFFIX ".html")
# Debian's emcc names these with a `$`, which CMake and the shell would eat: they go in through a file.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(atelier-duo PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall]
  "SHELL:--shell-file ${page}/shell.html" "SHELL:--pre-js ${page}/pre.js"
  # SHELL: keeps each pair whole (CMake folds repeated options into one otherwise).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/assets" "SHELL:--exclude-file *README.md" "SHELL:--exclude-file *desktop*")
set_property(TARGET atelier-duo APPEND PROPERTY LINK_DEPENDS ${page}/shell.html ${page}/pre.js)

# The service worker's cache is named after the build, so a new build replaces what a phone keeps offline.
string(TIMESTAMP build_stamp "%Y%m%d%H%M%S" UTC)
add_custom_command(TARGET atelier-duo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DIN=${page}/sw.js -DOUT=${CMAKE_BINARY_DIR}/sw.js -DDIR=${CMAKE_BINARY_DIR}
          -P ${page}/StampWorker.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/art/app/atelier-duo.svg ${CMAKE_BINARY_DIR}/icon.svg
  VERBATIM)
