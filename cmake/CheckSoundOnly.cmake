# Fails when a program needs a window library, directly or through another
# library.
#   cmake -DFILES=<a|b|...> -P CheckSoundOnly.cmake
# ldd lists every library the loader would bring in, so a window library
# pulled in by a third one is found too.
string(REPLACE "|" ";" files "${FILES}")
if(NOT files)
  message(FATAL_ERROR "no programs to look at")
endif()
find_program(LDD ldd)
if(NOT LDD)
  message(FATAL_ERROR "ldd (Debian package libc-bin) is needed to look at the programs")
endif()

set(offenders "")
foreach(file IN LISTS files)
  execute_process(COMMAND ${LDD} ${file}
    RESULT_VARIABLE result OUTPUT_VARIABLE needed ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd ${file} failed: ${error}")
  endif()
  string(REGEX MATCHALL "lib(X11|cairo|fontconfig)[^ \t\n]*" window_libraries "${needed}")
  if(window_libraries)
    list(REMOVE_DUPLICATES window_libraries)
    list(JOIN window_libraries ", " names)
    string(APPEND offenders "\n  ${file}: ${names}")
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "sound programs that need a window library:${offenders}")
endif()
