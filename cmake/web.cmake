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
# A build folder configured against another prefix of the cache (an older way of building the
# libraries) keeps the places it found them in: those are forgotten, so that the libraries are
# looked for again in this prefix.
get_filename_component(sortie_cache_root "${SORTIE_WEB_PREFIX}" DIRECTORY)
get_cmake_property(sortie_cached CACHE_VARIABLES)
foreach(var IN LISTS sortie_cached)
  get_property(sortie_type CACHE ${var} PROPERTY TYPE)
  string(FIND "$CACHE{${var}}" "${sortie_cache_root}/" sortie_in_cache)
  string(FIND "$CACHE{${var}}" "${SORTIE_WEB_PREFIX}/" sortie_in_prefix)
  if(sortie_type MATCHES "^(PATH|FILEPATH)$" AND sortie_in_cache EQUAL 0 AND NOT sortie_in_prefix EQUAL 0)
    unset(${var} CACHE)
  endif()
endforeach()
