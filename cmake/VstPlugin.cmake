# brx_add_vst_plugin(NAME [TEST] SOURCES ... LIBRARIES ... [PICTURES dir])
# Builds one VST 2.4 plug-in as its own bundle folder:
#   ${CMAKE_BINARY_DIR}/plugins/NAME/NAME.so (+ resources/ beside it)
# or, for a plug-in that only tests use (TEST), under test-plugins/ so that
# nothing scanning plugins/ for what we ship ever meets it.
# The library exports VSTPluginMain and nothing else.
#
# PICTURES names a folder of drawings bmpNNNNN.svg (NNNNN: the resource
# number CBitmap asks for). Each is turned into bmpNNNNN.png at build time,
# copied into the bundle's resources/ folder and compiled into the library,
# where CBitmap finds it when the library was copied without its folder.
# A folder that is missing or holds no drawing stops the configuration with
# an error, as the plug-in would open a 0 x 0 window; only a plug-in given
# no PICTURES at all (a test plug-in without a window) has no pictures.
find_program(BRX_RSVG_CONVERT rsvg-convert)
set(BRX_EMBED_PICTURES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedPictures.cmake)

function(brx_add_vst_plugin name)
  cmake_parse_arguments(ARG "TEST" "PICTURES" "SOURCES;LIBRARIES" ${ARGN})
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
  if(ARG_PICTURES)
    brx_add_pictures(${name} ${ARG_PICTURES} RESOURCES ${bundle_dir}/resources)
  endif()
endfunction()

# brx_add_pictures(TARGET dir [RESOURCES out_dir])
# Compiles the drawings dir/bmpNNNNN.svg into TARGET (a plug-in, or a test
# program that makes windows) as PNG pictures that CBitmap falls back on,
# and with RESOURCES also lays them out as files in out_dir.
function(brx_add_pictures name source_dir)
  cmake_parse_arguments(ARG "" "RESOURCES" "" ${ARGN})
  # Re-globbed at each build, so a drawing added later is picked up.
  file(GLOB drawings CONFIGURE_DEPENDS ${source_dir}/*.svg)
  # A plug-in without its pictures would open a 0 x 0 window: a missing or
  # empty folder is a mistake in the build, not a choice.
  if(NOT drawings)
    message(FATAL_ERROR "${name}: no drawings bmpNNNNN.svg in ${source_dir}")
  endif()
  if(NOT BRX_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is needed to build "
                        "the pictures of ${name}: run scripts/install-deps.sh")
  endif()
  set(picture_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_pictures)
  set(pictures "")
  foreach(drawing IN LISTS drawings)
    get_filename_component(stem ${drawing} NAME_WE)
    if(NOT stem MATCHES "^bmp[0-9][0-9][0-9][0-9][0-9]$")
      message(FATAL_ERROR "${drawing}: a picture's drawing is named bmpNNNNN.svg")
    endif()
    set(picture ${picture_dir}/${stem}.png)
    add_custom_command(OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${picture_dir}
      COMMAND ${BRX_RSVG_CONVERT} --format=png --output=${picture} ${drawing}
      DEPENDS ${drawing}
      COMMENT "Drawing ${name}'s ${stem}.png"
      VERBATIM)
    list(APPEND pictures ${picture})
  endforeach()

  set(table ${CMAKE_CURRENT_BINARY_DIR}/${name}_pictures.cpp)
  list(JOIN pictures "|" picture_list)
  add_custom_command(OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${table} -DPICTURES=${picture_list}
            -P ${BRX_EMBED_PICTURES_SCRIPT}
    DEPENDS ${pictures} ${BRX_EMBED_PICTURES_SCRIPT}
    COMMENT "Compiling ${name}'s pictures into its library"
    VERBATIM)
  target_sources(${name} PRIVATE ${table})
  target_link_libraries(${name} PRIVATE gui_layer)

  if(ARG_RESOURCES)
    # Laid anew, so that a picture taken out of the sources leaves the folder.
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E remove_directory ${ARG_RESOURCES}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_RESOURCES}
      COMMAND ${CMAKE_COMMAND} -E copy ${pictures} ${ARG_RESOURCES}
      VERBATIM)
  endif()
endfunction()
