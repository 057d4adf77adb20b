# Every SVG picture under content/sprites/ rasterised once at build time into a PNG of the
# same pixels (the game's own decoder, tools/rasterise), so the game loads the PNG instead of
# rasterising at start-up. The copies mirror content/ under HALVION_PRERENDERED_DIR; a new
# sheet is picked up at the next build.
set(HALVION_PRERENDERED_DIR "${CMAKE_BINARY_DIR}/prerendered")
# The game's process has its own sinf, cosf and atan2f (platform/trig_libc.cpp), and SDL2_image
# draws round joins and arcs with them; the tool takes the same ones, or the copy would differ
# from the game's own decoding by a shade here and there.
add_executable(halvion_rasterise "${CMAKE_SOURCE_DIR}/tools/rasterise/main.cpp"
                                 "${CMAKE_SOURCE_DIR}/platform/trig.cpp" "${CMAKE_SOURCE_DIR}/platform/trig_libc.cpp"
                                 "${CMAKE_SOURCE_DIR}/platform/render/pixel_file.cpp"
                                 "${CMAKE_SOURCE_DIR}/platform/render/unfilled_surface.cpp"
                                 "${CMAKE_SOURCE_DIR}/platform/mapped_file.cpp"
                                 "${CMAKE_SOURCE_DIR}/platform/file_limits.cpp")
target_include_directories(halvion_rasterise PRIVATE "${CMAKE_SOURCE_DIR}")
target_link_libraries(halvion_rasterise PRIVATE PkgConfig::SDL2_IMAGE PkgConfig::SDL2)
set(halvion_rasterise_run $<TARGET_FILE:halvion_rasterise>)
if(EMSCRIPTEN)
  # Built for the page's own SDL2_image and run under node, reading and writing the host's files.
  target_link_options(halvion_rasterise PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
                      "SHELL:-s ENVIRONMENT=node" "SHELL:-s EXIT_RUNTIME=1")
  # Plain node (the toolchain's own emulator line passes flags this node refuses), with what SDL
  # asks of a browser that node lacks.
  find_program(HALVION_NODE node REQUIRED)
  set(halvion_rasterise_run "${HALVION_NODE}" --no-experimental-fetch --require "${CMAKE_SOURCE_DIR}/tools/web/node_shim.cjs"
                            $<TARGET_FILE:halvion_rasterise>)
endif()

file(GLOB_RECURSE halvion_sprite_svgs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/sprites/*.svg")
set(HALVION_PRERENDERED_PICTURES)
foreach(svg ${halvion_sprite_svgs})
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/content" "${svg}")
  set(png "${HALVION_PRERENDERED_DIR}/${relative}.png")
  # Natively also the plain pixels, read at start without decoding; the page keeps to its PNGs
  # (four to eight times the download).
  set(pixels)
  if(NOT EMSCRIPTEN)
    set(pixels "${HALVION_PRERENDERED_DIR}/${relative}.pix")
  endif()
  get_filename_component(folder "${png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${png}" ${pixels}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${halvion_rasterise_run} "${svg}" "${png}" ${pixels}
    DEPENDS "${svg}" halvion_rasterise
    COMMENT "Rasterising ${relative}")
  list(APPEND HALVION_PRERENDERED_PICTURES "${png}" ${pixels})
endforeach()
add_custom_target(halvion_prerendered ALL DEPENDS ${HALVION_PRERENDERED_PICTURES})
