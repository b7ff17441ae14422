# Toolchain for the browser build: emscripten, finding the WebAssembly libraries that
# scripts/web-deps built into its cache.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# The prefix's name changes with the way scripts/web-deps builds them.
if(DEFINED ENV{SORTIE_WEB_CACHE})
  set(SORTIE_WEB_PREFIX "$ENV{SORTIE_WEB_CACHE}/prefix-3")
else()
  set(SORTIE_WEB_PREFIX "$ENV{HOME}/.cache/sortie-web/prefix-3")
endif()
# Ahead of the emscripten sysroot, which carries an old SDL2 of its own.
list(PREPEND CMAKE_FIND_ROOT_PATH "${SORTIE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SORTIE_WEB_PREFIX}")
