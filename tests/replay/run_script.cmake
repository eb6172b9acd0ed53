# Plays SCRIPT with REPLAY inside a fresh WORKDIR and compares the output
# with the .expected file beside the script. A .nfo file beside the script,
# when present, is copied in as the settings file first.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
if(EXISTS ${dir}/${name}.nfo)
  file(COPY_FILE ${dir}/${name}.nfo ${WORKDIR}/murkfall.nfo)
endif()
execute_process(COMMAND ${REPLAY} ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE actual
  RESULT_VARIABLE status)
file(READ ${dir}/${name}.expected expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.txt "${actual}")
  execute_process(COMMAND diff -u ${dir}/${name}.expected ${WORKDIR}/actual.txt)
  message(FATAL_ERROR "${name}: output differs from ${name}.expected (status ${status})")
endif()
set(want 0)
if(EXISTS ${dir}/${name}.status)
  file(STRINGS ${dir}/${name}.status want)
endif()
if(NOT status EQUAL want)
  message(FATAL_ERROR "${name}: exit status ${status}, expected ${want}")
endif()
