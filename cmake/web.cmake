# The WebAssembly build: the libraries come from one prefix built by tools/web/build_deps.sh,
# under the same target names the native build gets from pkg-config and CMake packages.
set(HALVION_WEB_DEPS "" CACHE PATH "Prefix holding the libraries built for the web")
if(NOT EXISTS "${HALVION_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "HALVION_WEB_DEPS (${HALVION_WEB_DEPS}) holds no web libraries; "
                      "build them with tools/web/build_deps.sh")
endif()

# Packages (GoogleTest for the suites) are found in the prefix too.
list(APPEND CMAKE_FIND_ROOT_PATH "${HALVION_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${HALVION_WEB_DEPS}")

# Their headers come before emscripten's own SDL headers, which must never be found.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

function(halvion_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(name ${ARGN})
    list(APPEND archives "${HALVION_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  target_link_libraries(${target} INTERFACE ${archives})
  target_include_directories(${target} INTERFACE "${HALVION_WEB_DEPS}/include" "${HALVION_WEB_DEPS}/include/SDL2")
endfunction()

halvion_web_library(PkgConfig::SDL2 SDL2)
halvion_web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
halvion_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype SDL2)
halvion_web_library(PkgConfig::SDL2_IMAGE SDL2_image SDL2)
halvion_web_library(box2d::box2d box2d)
halvion_web_library(nlohmann_json::nlohmann_json)
halvion_web_library(date::date)

include(cmake/sprite_pictures.cmake)

# Exceptions carry content errors to the start-up check, as natively. The page uses
# WebAssembly's own (emscripten's C++ libraries for them come with its cache): caught the
# JavaScript way, every call that may throw would go out to JavaScript and back through an
# `invoke_` wrapper. The test suites catch them the JavaScript way, as the GoogleTest they link
# (built by tools/web/build_deps.sh) was built. Routines hand control from one coroutine to the
# next by returning its handle, which wasm does as a tail call.
if(HALVION_TESTS)
  set(halvion_web_exceptions -fexceptions)
  set(halvion_web_catching "SHELL:-s DISABLE_EXCEPTION_CATCHING=0")
else()
  set(halvion_web_exceptions -fwasm-exceptions)
  set(halvion_web_catching "")
endif()
add_compile_options(${halvion_web_exceptions} -mtail-call)
add_link_options(${halvion_web_exceptions} -mtail-call ${halvion_web_catching})
# The drawing code's SSE2 paths run on wasm SIMD through emscripten's SSE2 headers (every
# browser with tail calls has it). Release builds are -O3, as CMake's default gives them.
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)

# The content is packed into the page's data file under /content. A build of the test suites
# runs them under node, reading the source tree's content directly.
if(NOT HALVION_TESTS)
  set(HALVION_CONTENT_DIR "/content")
endif()

# What the page packs: a copy of content/ whose font list names only the font the native game
# opens (the first of the list that exists), packed at the same path as a subset of it: the
# glyphs the content and the game's own texts use, plus ASCII and kana (fonttools' pyftsubset).
# Native runs that compare themselves with the page read the same copy.
set(HALVION_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Folder of the page, its .wasm and its data")
set(HALVION_WEB_CONTENT "${HALVION_WEB_OUT}/content")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/settings/render.json")
file(READ "${CMAKE_SOURCE_DIR}/content/settings/render.json" halvion_render_settings)
string(JSON halvion_font_count LENGTH "${halvion_render_settings}" fonts)
set(HALVION_WEB_FONT "")
math(EXPR halvion_last_font "${halvion_font_count} - 1")
foreach(i RANGE ${halvion_last_font})
  string(JSON font GET "${halvion_render_settings}" fonts ${i})
  if(HALVION_WEB_FONT STREQUAL "" AND EXISTS "${font}")
    set(HALVION_WEB_FONT "${font}")
  endif()
endforeach()
if(HALVION_WEB_FONT STREQUAL "")
  message(FATAL_ERROR "none of the fonts in content/settings/render.json exists on this machine")
endif()
find_program(HALVION_PYFTSUBSET pyftsubset REQUIRED)
find_program(HALVION_PYTHON python3 REQUIRED)
message(STATUS "page font: a subset of ${HALVION_WEB_FONT}")

file(GLOB_RECURSE halvion_text_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*.json"
     "${CMAKE_SOURCE_DIR}/app/*.cpp" "${CMAKE_SOURCE_DIR}/battle/*.cpp" "${CMAKE_SOURCE_DIR}/screens/*.cpp"
     "${CMAKE_SOURCE_DIR}/ui/*.cpp" "${CMAKE_SOURCE_DIR}/state/*.cpp" "${CMAKE_SOURCE_DIR}/demo/*.cpp")
set(halvion_font_text "${CMAKE_BINARY_DIR}/page-font/text.txt")
set(HALVION_WEB_FONT_FILE "${CMAKE_BINARY_DIR}/page-font/font.ttf")
add_custom_command(
  OUTPUT "${HALVION_WEB_FONT_FILE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/page-font"
  COMMAND "${HALVION_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/font_text.py" "${halvion_font_text}"
          "${CMAKE_SOURCE_DIR}/content" "${CMAKE_SOURCE_DIR}/app" "${CMAKE_SOURCE_DIR}/battle"
          "${CMAKE_SOURCE_DIR}/screens" "${CMAKE_SOURCE_DIR}/ui" "${CMAKE_SOURCE_DIR}/state" "${CMAKE_SOURCE_DIR}/demo"
  COMMAND "${HALVION_PYFTSUBSET}" "${HALVION_WEB_FONT}" "--text-file=${halvion_font_text}"
          "--output-file=${HALVION_WEB_FONT_FILE}" --layout-features=* --notdef-outline
  DEPENDS ${halvion_text_files} "${CMAKE_SOURCE_DIR}/tools/web/font_text.py" "${HALVION_WEB_FONT}"
  COMMENT "Subsetting the page's font")

file(GLOB_RECURSE halvion_content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
set(halvion_staged "${CMAKE_BINARY_DIR}/content.staged")
add_custom_command(
  OUTPUT "${halvion_staged}"
  COMMAND ${CMAKE_COMMAND} "-DSRC=${CMAKE_SOURCE_DIR}/content" "-DDST=${HALVION_WEB_CONTENT}"
          "-DFONT=${HALVION_WEB_FONT}" "-DPRERENDERED=${HALVION_PRERENDERED_DIR}" -P "${CMAKE_SOURCE_DIR}/tools/web/stage_content.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${halvion_staged}"
  DEPENDS ${halvion_content_files} "${CMAKE_SOURCE_DIR}/tools/web/stage_content.cmake" "${HALVION_WEB_FONT_FILE}"
          "${CMAKE_SOURCE_DIR}/tools/rasterise/main.cpp"
  COMMENT "Staging the content of the page")
add_custom_target(halvion_web_content DEPENDS "${halvion_staged}")
# The rasterised pictures are made first (a file dependency on them would run their commands
# in both targets at once); they change only with the SVGs and the tool, which the staging
# depends on.
add_dependencies(halvion_web_content halvion_prerendered)

# The page: the executable as halvion.html with its .js, .wasm and .data.
function(halvion_web_page target)
  add_dependencies(${target} halvion_web_content)
  set(web "${CMAKE_SOURCE_DIR}/app/web")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${HALVION_WEB_OUT}"
                        LINK_DEPENDS "${halvion_staged};${web}/shell.html;${web}/page.js;${web}/library.js")
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864" "SHELL:-s TOTAL_STACK=4194304"
    "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s MINIFY_HTML=0" -lidbfs.js
    "SHELL:--js-library ${web}/library.js"
    "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free,_halvion_web_page_hidden,_halvion_web_page_shown,_halvion_web_scene,_halvion_web_input,_halvion_web_frames,_halvion_web_work_ms"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency,UTF8ToString"
    "SHELL:--preload-file ${HALVION_WEB_CONTENT}@/content"
    "SHELL:--preload-file ${HALVION_WEB_FONT_FILE}@${HALVION_WEB_FONT}"
    "SHELL:--pre-js ${web}/page.js" "SHELL:--shell-file ${web}/shell.html")
endfunction()

# The test suites built for the web run under node, reading the host's files directly.
function(halvion_web_test target)
  target_link_options(${target} PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1"
                      "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s ENVIRONMENT=node"
                      "SHELL:--js-library ${CMAKE_SOURCE_DIR}/app/web/library.js")
endfunction()
