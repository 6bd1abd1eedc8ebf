# The libraries of the browser build, under the names the desktop build finds them by, so that the
# layers and the front end link the same way in both. scripts/web.sh compiled SDL2, SDL2_ttf,
# freetype, Box2D and the polyclipping library with emscripten into CARVE_WEB_PREFIX; CLI11, stb and
# nlohmann-json are header-only and come from the machine's own include folder.
set(CARVE_WEB_PREFIX "" CACHE PATH "Install prefix of the libraries compiled for the browser")
if(NOT CARVE_WEB_PREFIX)
  message(FATAL_ERROR "CARVE_WEB_PREFIX is not set: build the browser version with scripts/web.sh")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${CARVE_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${CARVE_WEB_PREFIX})

# The game catches exceptions (a hook that throws is logged and play goes on; a bad save file gives
# level 1), which emscripten leaves out unless asked. WebAssembly's own exceptions cost far less code
# than emscripten's older JavaScript emulation, which wraps every call that may throw.
set(CARVE_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "How the browser build compiles exceptions")
add_compile_options(${CARVE_WEB_EXCEPTIONS})
add_link_options(${CARVE_WEB_EXCEPTIONS})
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/StdCompat.h>")

find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

function(carve_web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
endfunction()

carve_web_target(PkgConfig::SDL2 LIBS SDL2::SDL2-static)
carve_web_target(PkgConfig::SDL2TTF LIBS SDL2_ttf::SDL2_ttf-static)
carve_web_target(PkgConfig::POLYCLIPPING LIBS ${CARVE_WEB_PREFIX}/lib/libpolyclipping.a
                 INCLUDES ${CARVE_WEB_PREFIX}/include/polyclipping)
# No threads in the page: the game runs on the browser's main thread.
carve_web_target(Threads::Threads)

# Header-only libraries: only their own folders are put on the include path, never /usr/include
# itself, whose C library headers are the machine's and not emscripten's.
set(carve_web_headers ${CMAKE_BINARY_DIR}/web-headers)
foreach(folder CLI nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/web.sh installs it")
  endif()
  file(MAKE_DIRECTORY ${carve_web_headers})
  file(CREATE_LINK /usr/include/${folder} ${carve_web_headers}/${folder} SYMBOLIC)
endforeach()
carve_web_target(CLI11::CLI11 INCLUDES ${carve_web_headers})
carve_web_target(nlohmann_json::nlohmann_json INCLUDES ${carve_web_headers})
set(STB_INCLUDE_DIR ${carve_web_headers})

# The desktop links the stb implementations from Debian's shared library; the page compiles them
# from the same headers.
set(carve_stb_source ${CMAKE_BINARY_DIR}/web-stb-implementation.c)
file(WRITE ${carve_stb_source}
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n"
     "#define STB_PERLIN_IMPLEMENTATION\n#include <stb/stb_perlin.h>\n")
add_library(carve_web_stb STATIC ${carve_stb_source})
target_include_directories(carve_web_stb PUBLIC ${carve_web_headers})
target_compile_options(carve_web_stb PRIVATE -w)
carve_web_target(PkgConfig::STB LIBS carve_web_stb INCLUDES ${carve_web_headers}/stb)
