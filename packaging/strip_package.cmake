# Run by CPack on the staged package, before it is packed: strips every ELF
# file the way Debian's dh_strip strips a program, symbols and the .comment
# and .note sections, which a program needs none of at run time.
if(NOT CPACK_MURKFALL_STRIP)
  message(FATAL_ERROR "no strip program was found when the build was configured (package binutils)")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(stripped 0)
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_MURKFALL_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${file}")
  endif()
  math(EXPR stripped "${stripped} + 1")
endforeach()
if(stripped EQUAL 0)
  message(FATAL_ERROR "no program to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
message(STATUS "stripped ${stripped} program(s)")
