# How a folder becomes one library of the layered build.
# Each folder of engine/, game/ and frontends/ is one library. A library's public headers are the
# .h files at the top of its folder; headers in its internal/ folder are its own. There is no
# include folder for the whole tree: each library sees `folder/header.h` only for itself and the
# libraries it links, so an include across a line the layering forbids fails to build.
# (docs/architecture.md draws the layers.) Each folder's own CMakeLists.txt names its sources.
set(SORTIE_LAYER_INCLUDES ${CMAKE_BINARY_DIR}/layers)
function(sortie_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LINKS;PRIVATE_LINKS")
  get_filename_component(name ${folder} NAME)
  set(root ${SORTIE_LAYER_INCLUDES}/${target})
  file(MAKE_DIRECTORY ${root}/${name})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${name}/${file} SYMBOLIC)
  endforeach()
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${folder}/)
  if(arg_SOURCES)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${arg_LINKS})
  endif()
endfunction()
# A header the build writes from a template, placed among a layer's public headers.
function(sortie_layer_header target folder template)
  get_filename_component(name ${folder} NAME)
  string(REGEX REPLACE "\\.in$" "" file ${template})
  configure_file(${CMAKE_SOURCE_DIR}/${folder}/${template} ${SORTIE_LAYER_INCLUDES}/${target}/${name}/${file} @ONLY)
endfunction()

