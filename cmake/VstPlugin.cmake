# brx_add_vst_plugin(NAME SOURCES ... LIBRARIES ... [RESOURCES dir])
# Builds one VST 2.4 plug-in as its own bundle folder:
#   ${CMAKE_BINARY_DIR}/plugins/NAME/NAME.so (+ resources/ beside it)
# The library exports VSTPluginMain and nothing else.
function(brx_add_vst_plugin name)
  cmake_parse_arguments(ARG "" "RESOURCES" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES} ${BRX_VST_ENTRY_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} vst_layer)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins/${name}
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
              ${CMAKE_BINARY_DIR}/plugins/${name}/resources)
  endif()
endfunction()
