# brx_add_vst_plugin(NAME [TEST] SOURCES ... LIBRARIES ... [RESOURCES dir])
# Builds one VST 2.4 plug-in as its own bundle folder:
#   ${CMAKE_BINARY_DIR}/plugins/NAME/NAME.so (+ resources/ beside it)
# or, for a plug-in that only tests use (TEST), under test-plugins/ so that
# nothing scanning plugins/ for what we ship ever meets it.
# The library exports VSTPluginMain and nothing else.
function(brx_add_vst_plugin name)
  cmake_parse_arguments(ARG "TEST" "RESOURCES" "SOURCES;LIBRARIES" ${ARGN})
  if(ARG_TEST)
    set(bundle_dir ${CMAKE_BINARY_DIR}/test-plugins/${name})
  else()
    set(bundle_dir ${CMAKE_BINARY_DIR}/plugins/${name})
  endif()
  add_library(${name} MODULE ${ARG_SOURCES} ${BRX_VST_ENTRY_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} vst_layer)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${bundle_dir}
    LINK_DEPENDS ${BRX_VST_EXPORTS_MAP})
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${BRX_VST_EXPORTS_MAP}
    -Wl,--exclude-libs,ALL
    # Stay loaded once loaded: FFTW, which the plug-in pulls in, keeps its
    # planner state for the life of the process, and a host that unloads and
    # reloads a plug-in must not unload it underneath.
    -Wl,-z,nodelete)
  if(NOT BRX_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  if(ARG_RESOURCES AND EXISTS ${ARG_RESOURCES})
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_RESOURCES}
              ${bundle_dir}/resources)
  endif()
endfunction()
