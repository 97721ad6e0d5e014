# STACKSTEP_FONT, the game's TTF, for the desktop and the browser builds alike: Debian's
# DotGothic16, wherever fontconfig says the package put it. STACKSTEP_FONT_LICENSE: the copyright
# file that goes with it.
if(NOT STACKSTEP_FONT)
  find_program(FC_LIST fc-list NO_CMAKE_FIND_ROOT_PATH)
  if(FC_LIST)
    execute_process(COMMAND ${FC_LIST} --format=%{file}\n "DotGothic16:style=Regular"
                    OUTPUT_VARIABLE found_font OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE "\n.*" "" found_font "${found_font}")
  endif()
  if(NOT found_font)
    message(FATAL_ERROR "fontconfig finds no DotGothic16 font: install fonts-dotgothic16 and "
                        "fontconfig (scripts/install-deps.sh does), or set STACKSTEP_FONT to a TTF")
  endif()
  set(STACKSTEP_FONT ${found_font} CACHE FILEPATH "The game's TTF font")
endif()
# The font's licence travels with it; its Debian package says where that is.
if(NOT DEFINED STACKSTEP_FONT_LICENSE)
  execute_process(COMMAND dpkg-query -S ${STACKSTEP_FONT} OUTPUT_VARIABLE font_package
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ":.*" "" font_package "${font_package}")
  if(font_package AND EXISTS /usr/share/doc/${font_package}/copyright)
    set(STACKSTEP_FONT_LICENSE /usr/share/doc/${font_package}/copyright)
  endif()
endif()
message(STATUS "Font: ${STACKSTEP_FONT}")
