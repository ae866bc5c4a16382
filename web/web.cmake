# The game as a web page, built with emscripten by tools/build-web against the
# static SDL2 libraries it builds from Debian's sources.

option(KENO_WEB_TEST_HOOK "Let the page read the game state (for tests/web)" OFF)
set(KENO_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page goes")
set(KENO_WEB_REFERENCE_OUT "${CMAKE_BINARY_DIR}/web-reference" CACHE PATH
    "Where the reference page goes (bench/reference/web_minimal.cpp)")
set(KENO_WEB_TITLE_ART "" CACHE PATH "The title's pictures made ahead of time (web/title_art.cpp)")

# emscripten 3.1.6's libc++ converts only integers with to_chars/from_chars;
# the save file's numbers are doubles.
target_sources(keno_platform PRIVATE ${CMAKE_SOURCE_DIR}/web/float_charconv.cpp)
# It is the browser's, not the game's: it alone sees web/ (for its own header).
keno_include_view(charconv web)
set_source_files_properties(${CMAKE_SOURCE_DIR}/web/float_charconv.cpp PROPERTIES
  INCLUDE_DIRECTORIES ${KENO_VIEWS}/charconv)
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/number_format.cpp PROPERTIES
  COMPILE_OPTIONS "-include;${CMAKE_SOURCE_DIR}/web/float_charconv.h"
  COMPILE_DEFINITIONS KENO_WEB_FLOAT_CHARCONV)

# The static builds name their targets with a -static suffix.
function(keno_web_static_alias target)
  if(NOT TARGET ${target} AND TARGET ${target}-static)
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES ${target}-static)
  endif()
endfunction()

macro(keno_web_find_libraries)
  find_package(SDL2 REQUIRED CONFIG)
  find_package(SDL2_ttf REQUIRED CONFIG)
  find_package(SDL2_mixer REQUIRED CONFIG)
  # SDL2_image reads PNG and JPEG with stb here, yet its package still asks for
  # libpng's and libjpeg's targets: empty ones stand in.
  foreach(stand_in JPEG::JPEG PNG::PNG)
    if(NOT TARGET ${stand_in})
      add_library(${stand_in} INTERFACE IMPORTED)
    endif()
  endforeach()
  find_package(SDL2_image REQUIRED CONFIG)
  foreach(target SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image)
    keno_web_static_alias(${target})
  endforeach()
endmacro()

# The flags every page of ours links with: the game's and its reference's.
# The $ of the library functions' names would not survive a shell, so they go
# in a response file.
set(KENO_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/web-library-funcs.rsp)
file(WRITE ${KENO_WEB_LIBRARY_FUNCS}
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(KENO_WEB_LINK_FLAGS "@${KENO_WEB_LIBRARY_FUNCS}" -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0
    -sENVIRONMENT=web)

function(keno_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  target_sources(${target} PRIVATE ${web}/browser_loop.cpp ${web}/browser_storage.cpp
                                   ${web}/canvas_overlay.cpp)
  set(pre_js ${web}/keno-pre.js ${web}/keno-app.js)
  if(KENO_WEB_TEST_HOOK)
    target_sources(${target} PRIVATE ${web}/test_hook.cpp)
    list(APPEND pre_js ${web}/test-hook.js)
  endif()
  set(link
      "--shell-file=${web}/shell.html"
      "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
      ${KENO_WEB_LINK_FLAGS}
      "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\"]")
  set(title_art)
  if(KENO_WEB_TITLE_ART)
    list(APPEND link "--preload-file=${KENO_WEB_TITLE_ART}@/title-art")
    file(GLOB title_art CONFIGURE_DEPENDS ${KENO_WEB_TITLE_ART}/*.art)
  endif()
  foreach(js ${pre_js})
    list(APPEND link "--pre-js=${js}")
  endforeach()
  target_link_options(${target} PRIVATE ${link})
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(app_files ${web}/manifest.webmanifest ${web}/icon.svg ${web}/service-worker.js
                ${web}/package_page.py)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY ${KENO_WEB_OUT}
                        LINK_DEPENDS "${web}/shell.html;${pre_js};${assets};${title_art};${app_files}")
  # The manifest, icons, service worker and compressed copies follow every link.
  find_program(KENO_PYTHON3 python3 REQUIRED)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${KENO_PYTHON3} ${web}/package_page.py ${KENO_WEB_OUT}
                     VERBATIM)
endfunction()

# The least page of ours, to measure the game's page against (tests/web): the
# same libraries, flags and shell, with its one picture and font as its data.
function(keno_web_reference)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(assets ${CMAKE_SOURCE_DIR}/assets)
  add_executable(web-minimal EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/reference/web_minimal.cpp)
  target_link_libraries(web-minimal PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
                        SDL2_image::SDL2_image)
  target_link_options(web-minimal PRIVATE
      "--shell-file=${web}/shell.html"
      "--preload-file=${assets}/sprites/title_backdrop.svg@/assets/sprites/title_backdrop.svg"
      "--preload-file=${assets}/fonts/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf"
      ${KENO_WEB_LINK_FLAGS})
  set_target_properties(web-minimal PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY ${KENO_WEB_REFERENCE_OUT}
                        LINK_DEPENDS "${web}/shell.html")
endfunction()
