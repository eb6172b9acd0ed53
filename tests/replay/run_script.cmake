# Plays SCRIPT with REPLAY inside a fresh WORKDIR, as a transcript and
# plainly, and compares the output with the .expected file beside the
# script: the transcript whole, the plain output with the transcript's own
# lines (its first line and the indented ones) left out. A .nfo file beside
# the script, when present, is copied in as the settings file first.
#
# With -DREGENERATE=ON it writes the transcript into the .expected file
# instead (tests/replay/regenerate does that for every script).
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)

function(play mode out_var status_var)
  file(REMOVE_RECURSE ${WORKDIR})
  file(MAKE_DIRECTORY ${WORKDIR})
  if(EXISTS ${dir}/${name}.nfo)
    file(COPY_FILE ${dir}/${name}.nfo ${WORKDIR}/murkfall.nfo)
  endif()
  execute_process(COMMAND ${REPLAY} ${mode} ${SCRIPT}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE actual
    RESULT_VARIABLE status)
  set(${out_var} "${actual}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

function(compare what actual expected status)
  if(NOT actual STREQUAL expected)
    file(WRITE ${WORKDIR}/expected.txt "${expected}")
    file(WRITE ${WORKDIR}/actual.txt "${actual}")
    execute_process(COMMAND diff -u ${WORKDIR}/expected.txt ${WORKDIR}/actual.txt)
    message(FATAL_ERROR "${name}: the ${what} differs from ${name}.expected (status ${status})")
  endif()
endfunction()

play(--transcript transcript status)
if(REGENERATE)
  file(WRITE ${dir}/${name}.expected "${transcript}")
  return()
endif()
file(READ ${dir}/${name}.expected expected)
compare("transcript" "${transcript}" "${expected}" ${status})

# The plain output: the transcript without its header and indented lines.
string(REGEX REPLACE "^murkfall transcript [0-9]+\n" "" plain_expected "${expected}")
string(REGEX REPLACE "(^|\n)  [^\n]*" "" plain_expected "${plain_expected}")
string(REGEX REPLACE "^\n" "" plain_expected "${plain_expected}")
play("" plain status)
compare("plain output" "${plain}" "${plain_expected}" ${status})

set(want 0)
if(EXISTS ${dir}/${name}.status)
  file(STRINGS ${dir}/${name}.status want)
endif()
if(NOT status EQUAL want)
  message(FATAL_ERROR "${name}: exit status ${status}, expected ${want}")
endif()
