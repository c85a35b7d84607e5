# The game's fonts come from Debian's font packages, copied into the generated content folder at build
# time: ${build}/content/Fonts/Main.ttc (CJK and Latin, fonts-wqy-microhei) and
# ${build}/content/Fonts/Fallback.ttf (the characters the main font lacks, fonts-dejavu-core).
find_file(TAILRUN_MAIN_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "CJK font copied to content/Fonts/Main.ttc")
find_file(TAILRUN_FALLBACK_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "Fallback font copied to content/Fonts/Fallback.ttf")
if(NOT TAILRUN_MAIN_FONT OR NOT TAILRUN_FALLBACK_FONT)
  message(FATAL_ERROR "The fonts of fonts-wqy-microhei and fonts-dejavu-core are missing: run tools/install-deps.sh")
endif()

set(TAILRUN_FONT_DIR ${PROJECT_BINARY_DIR}/content/Fonts)
add_custom_command(
  OUTPUT ${TAILRUN_FONT_DIR}/Main.ttc ${TAILRUN_FONT_DIR}/Fallback.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAILRUN_FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${TAILRUN_MAIN_FONT} ${TAILRUN_FONT_DIR}/Main.ttc
  COMMAND ${CMAKE_COMMAND} -E copy ${TAILRUN_FALLBACK_FONT} ${TAILRUN_FONT_DIR}/Fallback.ttf
  DEPENDS ${TAILRUN_MAIN_FONT} ${TAILRUN_FALLBACK_FONT}
  COMMENT "Copying the game's fonts into content/Fonts"
  VERBATIM)
add_custom_target(tailrun_fonts ALL DEPENDS ${TAILRUN_FONT_DIR}/Main.ttc ${TAILRUN_FONT_DIR}/Fallback.ttf)
