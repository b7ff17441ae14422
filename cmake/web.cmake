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
# A build folder configured against another prefix keeps the places it found the libraries in:
# those are forgotten, so that the libraries are looked for again in this prefix.
if(DEFINED CACHE{SORTIE_WEB_PREFIX_FOUND} AND NOT "$CACHE{SORTIE_WEB_PREFIX_FOUND}" STREQUAL SORTIE_WEB_PREFIX)
  get_cmake_property(sortie_cached CACHE_VARIABLES)
  foreach(var IN LISTS sortie_cached)
    get_property(sortie_type CACHE ${var} PROPERTY TYPE)
    string(FIND "$CACHE{${var}}" "$CACHE{SORTIE_WEB_PREFIX_FOUND}/" sortie_at)
    if(sortie_type MATCHES "^(PATH|FILEPATH)$" AND sortie_at EQUAL 0)
      unset(${var} CACHE)
    endif()
  endforeach()
endif()
set(SORTIE_WEB_PREFIX_FOUND "${SORTIE_WEB_PREFIX}" CACHE INTERNAL "The prefix the web libraries were found in")
