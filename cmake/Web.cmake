# The browser build (scripts/web.sh configures it with emcmake): the same engine and game sources,
# compiled by emscripten against SDL2 built for WebAssembly, drawn with WebGL 2, and served with
# the page files of web/. Tests, tools and benchmarks stay with the desktop build.

find_package(SDL2 CONFIG REQUIRED)

# emcc refuses /usr/include, so the header-only libraries that Debian installs there are copied
# into a folder of the build: toml++, stb's headers, and a GL header that maps to WebGL's GLES 3.
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(COPY /usr/include/toml++ DESTINATION ${WEB_INCLUDE})
file(COPY /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h
     /usr/include/stb/stb_rect_pack.h /usr/include/stb/stb_truetype.h
     DESTINATION ${WEB_INCLUDE}/stb)
file(COPY ${CMAKE_SOURCE_DIR}/engine/platform/web/internal/epoxy DESTINATION ${WEB_INCLUDE})
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${WEB_INCLUDE})

# Built for size: the download is what a first visit waits for, and the frame's work is far
# below its budget either way (README: the browser figures). STACKSTEP_WEB_OPT=-O3 compares.
set(STACKSTEP_WEB_OPT -Oz CACHE STRING "emcc optimisation level of the browser build")
set(CMAKE_CXX_FLAGS_RELEASE "${STACKSTEP_WEB_OPT} -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "${STACKSTEP_WEB_OPT} -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "${STACKSTEP_WEB_OPT}")

# Exceptions stay catchable: the asset loaders report a broken file from toml++'s parse error.
set(WEB_FLAGS -sDISABLE_EXCEPTION_CATCHING=0)

# The same include trees as the desktop build (cmake/IncludeTrees.cmake): the engine sees all of
# itself, the game the engine's public headers and its own folders.
stackstep_layer_include(WEB_GAME common utilities game screens debug scenes app)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
add_library(stackstep_engine STATIC ${ENGINE_SOURCES})
target_include_directories(stackstep_engine PRIVATE ${STACKSTEP_ENGINE_INCLUDE}
  INTERFACE ${STACKSTEP_ENGINE_PUBLIC_INCLUDE})
target_compile_options(stackstep_engine PUBLIC ${WEB_FLAGS})
target_link_libraries(stackstep_engine PRIVATE stackstep_warnings)
target_link_libraries(stackstep_engine PUBLIC web_headers PRIVATE SDL2::SDL2-static)

set(GAME_DIRS game common utilities screens debug scenes)
set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
add_library(stackstep_game STATIC ${GAME_SOURCES})
target_include_directories(stackstep_game PUBLIC ${STACKSTEP_WEB_GAME_INCLUDE})
target_link_libraries(stackstep_game PRIVATE stackstep_warnings)
target_link_libraries(stackstep_game PUBLIC stackstep_engine)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(stackstep ${APP_SOURCES})
target_link_libraries(stackstep PRIVATE stackstep_warnings)
target_compile_definitions(stackstep PRIVATE STACKSTEP_VERSION="${PROJECT_VERSION}")
target_link_libraries(stackstep PRIVATE stackstep_game)

# The assets are packed into stackstep.data beside the module; the page shows its download.
set(WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
add_custom_target(stackstep_assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_ASSETS}/fonts
  # The font is cut down to the characters the game has (4 MB of glyphs down to a few hundred KB).
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/subset_font.py
          ${STACKSTEP_FONT} ${WEB_ASSETS}/fonts/game.ttf
  # Test sprites and fixtures are not part of the game.
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_ASSETS}/sprites/test
  COMMENT "Collecting assets for the browser")
add_dependencies(stackstep stackstep_assets)

target_link_options(stackstep PRIVATE
  ${WEB_FLAGS}
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  # SDL's browser audio calls these; emscripten's helper resumes the audio on the first touch,
  # key or click, as browsers require.
  # (listed in a file: their names start with '$', which no build tool passes on unharmed)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-js-deps.json
  # (SHELL: keeps each flag with its file; CMake would fold repeated flags into one)
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/progress_merge.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  --preload-file ${WEB_ASSETS}@/assets)
# The assets are packed at link time, so a changed asset relinks.
file(GLOB_RECURSE WEB_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET stackstep APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
             ${CMAKE_SOURCE_DIR}/web/progress_merge.js
             ${CMAKE_SOURCE_DIR}/web/subset_font.py ${WEB_ASSET_SOURCES})

# The manifest and the icons go beside the module.
add_custom_command(TARGET stackstep POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
          ${CMAKE_BINARY_DIR}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/make_icon.py ${CMAKE_BINARY_DIR}
  VERBATIM)

# What is served (site/): content-named module files, the page and the service worker naming
# them, every file beside its brotli and gzip forms.
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
add_custom_command(OUTPUT ${WEB_SITE}/index.html
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/package_site.py ${CMAKE_BINARY_DIR}
          ${CMAKE_SOURCE_DIR}/web ${WEB_SITE}
  DEPENDS stackstep ${CMAKE_SOURCE_DIR}/web/package_site.py ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
  COMMENT "Laying out the served site"
  VERBATIM)
add_custom_target(stackstep_site ALL DEPENDS ${WEB_SITE}/index.html)
