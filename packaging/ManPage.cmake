# Writes the stackstep(6) man page from the binary's own --help, so the two never disagree.
# cmake -DBINARY=path/to/stackstep -DOUT=stackstep.6 -DVERSION=x.y.z -P ManPage.cmake
execute_process(COMMAND ${BINARY} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --help failed (${status})")
endif()

# roff reads a backslash as an escape and a leading '-' as a hyphen.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A list splits at semicolons, and the help text has some of its own.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(summary "")
set(options "")
set(statuses "")
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line MATCHES "^  (--[a-z0-9-]+)( [^ ]+)? +(.+)$")
    roff_escape("${CMAKE_MATCH_1}" flag)
    string(STRIP "${CMAKE_MATCH_2}" value)
    roff_escape("${CMAKE_MATCH_3}" text)
    string(APPEND options ".TP\n.B ${flag}")
    if(NOT value STREQUAL "")
      string(APPEND options " \\fI${value}\\fR")
    endif()
    string(APPEND options "\n${text}\n")
  elseif(line MATCHES "^  ([0-9]+)  +(.+)$")
    roff_escape("${CMAKE_MATCH_2}" text)
    string(APPEND statuses ".TP\n.B ${CMAKE_MATCH_1}\n${text}\n")
  elseif(NOT summary AND NOT line MATCHES "^Usage:" AND NOT line STREQUAL "")
    set(summary "${line}")
  endif()
endforeach()
string(REGEX REPLACE "\\.$" "" summary "${summary}")
string(TOLOWER "${summary}" summary)

file(WRITE ${OUT} ".TH STACKSTEP 6 \"\" \"stackstep ${VERSION}\" \"Games\"
.SH NAME
stackstep \\- ${summary}
.SH SYNOPSIS
.B stackstep
[\\fIOPTION\\fR]...
.SH DESCRIPTION
A single-player grid puzzle for portrait screens. One move sends every character one cell left
or right, then gravity pulls them down. Clone the character you control onto the top of its
stack, switch control between characters, and clear a stage when every goal cell holds a
character. Touch, mouse, keyboard and gamepad all press the on-screen buttons; F11 toggles full
screen.
.SH OPTIONS
${options}.SH ENVIRONMENT
.TP
.B STACKSTEP_ASSETS
The folder of the game's assets. Otherwise \\fIassets\\fR beside the binary, then
\\fI../share/stackstep\\fR from it.
.TP
.B XDG_DATA_HOME
The store lives in \\fI$XDG_DATA_HOME/stackstep\\fR when it is an absolute path, else in
\\fI~/.local/share/stackstep\\fR.
.SH FILES
.TP
.I ~/.local/share/stackstep/prefs.toml
Progress, the chosen skin and the volume. One game at a time writes it: a second game started on
the same folder says on screen that another Stackstep is running and that its progress won't be
saved. A save that fails is said on screen until a later one succeeds.
.TP
.I ~/.local/share/stackstep/prefs.lock
Held by the game that writes the store.
.SH EXIT STATUS
${statuses}")
