# How everything is compiled and where it goes.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The libraries and the resources are found beside the executable.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Designated initialisers leave the other members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_definitions(QT_NO_KEYWORDS)

set(ANNALEX_SANITIZE "" CACHE STRING "What to pass to -fsanitize, such as address,undefined")
if(ANNALEX_SANITIZE)
  add_compile_options(-fsanitize=${ANNALEX_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  # The web engine's objects have no type information, and pass through every event filter.
  add_compile_options(-fno-sanitize=vptr)
  add_link_options(-fsanitize=${ANNALEX_SANITIZE})
endif()

# A library names all that it uses, so a call across the architecture does not link. Clang leaves
# the sanitizers' own symbols for the executable to bring.
if(NOT ANNALEX_SANITIZE OR CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  add_link_options(LINKER:--no-undefined)
endif()

# Two tools that only make building faster, used when they are there.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
