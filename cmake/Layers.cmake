# A layer is one folder and one target. It sees its own headers and those of the layers that it
# names, and no others, so an include that crosses the architecture does not compile.

# Lets `target`, and whoever uses it, include the headers in `folder` as "<prefix>/name.h".
function(annalex_expose_headers target scope folder prefix)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  cmake_path(GET prefix PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# annalex_layer(<target> <SHARED|STATIC|MODULE> [PUBLIC <targets>] [PRIVATE <targets>])
# Makes a library of the sources in the current folder, but for a main.cpp.
function(annalex_layer target type)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} ${type} ${sources})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  annalex_expose_headers(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${prefix})
endfunction()
