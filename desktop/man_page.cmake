# Writes the man page of the game, section 6, from its --help.
#   cmake -DPROGRAM=meteors [-DEMULATOR=a|b] -DVERSION=1.0.0 -DOUTPUT=meteors.6 -P man_page.cmake
# The date is SOURCE_DATE_EPOCH's when set, so that a package build repeats exactly.

string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} --help OUTPUT_VARIABLE help
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()

function(roff text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A line of the help may hold a semicolon, which would split it as a list item.
string(ASCII 31 semicolon)
string(REPLACE ";" "${semicolon}" help "${help}")
set(options "")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  string(REPLACE "${semicolon}" ";" line "${line}")
  if(NOT line MATCHES "^  (--[a-z-]+)( ([^ ]+))? +(.+)$")
    continue()
  endif()
  roff("${CMAKE_MATCH_1}" name)
  roff("${CMAKE_MATCH_3}" value)
  roff("${CMAKE_MATCH_4}" meaning)
  if(NOT value STREQUAL "")
    string(APPEND options ".TP\n\\fB${name}\\fR \\fI${value}\\fR\n${meaning}\n")
  else()
    string(APPEND options ".TP\n\\fB${name}\\fR\n${meaning}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help lists no option")
endif()

string(TIMESTAMP date "%Y-%m-%d" UTC)
file(WRITE "${OUTPUT}" ".TH METEORS 6 \"${date}\" \"meteors ${VERSION}\" \"Games\"
.SH NAME
meteors \\- arcade game: throw falling meteors to break the others before they land
.SH SYNOPSIS
.B meteors
[\\fIoptions\\fR]
.SH DESCRIPTION
Meteors fall in batches towards the ground base. Grab one with a finger, or with the
mouse, and throw it with a swipe to break the others before they land. Stars buy themed
worlds and meteor skins in the shop; a tutorial teaches the controls.
.PP
On a portrait or phone-sized display the game fills the screen; on a desktop it opens a
portrait window. Escape, or a phone's back button, closes the menu, panel or screen on
top; every screen has a button for it too.
.PP
The options below also let tests, benchmarks and bots run the game without a window.
.SH OPTIONS
${options}.SH FILES
.TP
\\fI$XDG_DATA_HOME/meteors/settings.sqlite3\\fR
Saved progress and settings (\\fI~/.local/share/meteors\\fR without \\fBXDG_DATA_HOME\\fR).
.TP
\\fI$XDG_CACHE_HOME/meteors/pictures\\fR
Pictures rasterized at an earlier start (\\fI~/.cache/meteors\\fR without
\\fBXDG_CACHE_HOME\\fR); removing the folder is always safe.
.SH EXIT STATUS
0 on a normal end, 2 for a bad option, 1 when the game cannot run (its assets or data
are missing or wrong, no window opens); a one-line reason goes to standard error.
")
