# The browser build (emscripten): the libraries tools/web/build-deps.sh built into TAILRUN_WEB_PREFIX,
# the JSON reader from the system's headers without the rest of /usr/include, and the options every
# file and the page's program share. Included by the top CMakeLists.txt when the compiler is emscripten.
set(TAILRUN_WEB_PREFIX "$ENV{HOME}/.cache/tailrun-web/prefix" CACHE PATH
    "Where tools/web/build-deps.sh installed SDL2, its add-ons, FreeType and Box2D")
if(NOT EXISTS ${TAILRUN_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No libraries for the browser in ${TAILRUN_WEB_PREFIX}: run tools/web/build-deps.sh")
endif()

# C++ exceptions as WebAssembly exceptions; no threads (the page runs on the browser's main thread).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The JSON reader is header-only: a folder that holds just its headers, so the system's other headers
# cannot shadow emscripten's own.
find_path(TAILRUN_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_json_dir ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_json_dir})
file(CREATE_LINK ${TAILRUN_NLOHMANN_INCLUDE}/nlohmann ${web_json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_json_dir})

# SDL2 and its add-ons, by their paths: asking the linker for -lSDL2 would ask emscripten for its own
# download of it. The add-ons come before what they use.
add_library(tailrun_web_sdl INTERFACE)
target_include_directories(tailrun_web_sdl INTERFACE ${TAILRUN_WEB_PREFIX}/include/SDL2 ${TAILRUN_WEB_PREFIX}/include)
foreach(lib SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
  target_link_libraries(tailrun_web_sdl INTERFACE ${TAILRUN_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH ${TAILRUN_WEB_PREFIX})
