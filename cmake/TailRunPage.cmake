# The browser page: one folder, ${PROJECT_BINARY_DIR}/site, of static files that any web server can
# serve: index.html and the page's script and style (from web/), the game (tailrun.js and
# tailrun.wasm) and the packed content (tailrun.data, mounted as /content).
set(TAILRUN_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(TAILRUN_WEB_CONTENT /content)  # where the game looks for it: kWebContentDir in engine/web

add_executable(tailrun ${PROJECT_SOURCE_DIR}/src/app/web/main.cpp)
target_link_libraries(tailrun PRIVATE tailrun_game tailrun_web)
target_include_directories(tailrun PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(tailrun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAILRUN_SITE_DIR} SUFFIX ".js")

# SDL's audio asks for these two library functions; a list on the command line would be split by the
# shell, so it comes in a file.
set(web_library_funcs ${PROJECT_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${web_library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The fonts, cut down to the characters the content and the sources hold: the whole CJK font would be
# a quarter of the page's download.
find_program(TAILRUN_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED
             DOC "Debian's python3, which has python3-fonttools")
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*.h)
set(web_fonts ${PROJECT_BINARY_DIR}/web-fonts)
add_custom_command(
  OUTPUT ${web_fonts}/Main.ttf ${web_fonts}/Fallback.ttf
  COMMAND ${TAILRUN_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/subset_fonts.py ${web_fonts} ${TAILRUN_MAIN_FONT}
          ${TAILRUN_FALLBACK_FONT} ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/src
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/subset_fonts.py ${TAILRUN_MAIN_FONT} ${TAILRUN_FALLBACK_FONT} ${web_texts}
  COMMENT "Cutting the fonts down to the game's characters"
  VERBATIM)
add_custom_target(tailrun_web_fonts DEPENDS ${web_fonts}/Main.ttf ${web_fonts}/Fallback.ttf)

# The content: the game's own folder and the fonts, packed into one file that the page downloads
# (with progress) before the game starts.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
target_link_options(tailrun PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_funcs}
  -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${TAILRUN_WEB_CONTENT}"
  "SHELL:--preload-file ${web_fonts}@${TAILRUN_WEB_CONTENT}/Fonts"
  "SHELL:--exclude-file *.md")
set_property(TARGET tailrun APPEND PROPERTY LINK_DEPENDS ${web_content} ${web_library_funcs} ${web_fonts}/Main.ttf
             ${web_fonts}/Fallback.ttf)
add_dependencies(tailrun tailrun_web_fonts)

# The page around the game.
file(GLOB web_page CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(web_page_copies)
foreach(file IN LISTS web_page)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${TAILRUN_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${TAILRUN_SITE_DIR}/${name}
    DEPENDS ${file} VERBATIM)
  list(APPEND web_page_copies ${TAILRUN_SITE_DIR}/${name})
endforeach()
add_custom_target(tailrun_page ALL DEPENDS ${web_page_copies})
add_dependencies(tailrun tailrun_page)

# emscripten's JavaScript tools find their parser (Debian's node-acorn) through NODE_PATH.
set_property(TARGET tailrun PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
