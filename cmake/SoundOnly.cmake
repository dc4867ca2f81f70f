# brx_add_sound_only_test(NAME PROGRAMS target... [BENCHMARKS target...])
# Adds the test NAME, which fails when one of the programs needs a window
# library (X11, cairo or fontconfig), directly or through another library:
# an effect's sound is built, tested and measured without its window. The
# benchmarks are looked at only when they are built.
set(BRX_CHECK_SOUND_ONLY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckSoundOnly.cmake)

function(brx_add_sound_only_test name)
  cmake_parse_arguments(ARG "" "" "PROGRAMS;BENCHMARKS" ${ARGN})
  set(programs ${ARG_PROGRAMS})
  if(BRX_BUILD_BENCHMARKS)
    list(APPEND programs ${ARG_BENCHMARKS})
  endif()
  set(files "")
  foreach(program IN LISTS programs)
    list(APPEND files "$<TARGET_FILE:${program}>")
  endforeach()
  list(JOIN files "|" file_list)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DFILES=${file_list} -P ${BRX_CHECK_SOUND_ONLY_SCRIPT})
endfunction()
