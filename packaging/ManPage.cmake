# Writes the manual page bopwick(6) from the program's own --help, so the two never disagree.
#   cmake -DPROGRAM=path/to/bopwick -DOUT=bopwick.6 -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version_line
    OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^bopwick " "" version "${version_line}")

# roff: a backslash is written \e, a minus that must stay one \-, a leading dot or quote
# is kept from starting a request.
function(roff_escape text out)
    string(REPLACE "@SEMICOLON@" ";" text "${text}")
    string(REPLACE "@OPEN@" "[" text "${text}")
    string(REPLACE "@CLOSE@" "]" text "${text}")
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(page ".TH BOPWICK 6 \"\" \"bopwick ${version}\" \"Games\"\n")
string(APPEND page ".SH NAME\nbopwick \\- side\\-scrolling platform game\n")
string(APPEND page ".SH SYNOPSIS\n.B bopwick\n[\\fIoptions\\fR]\n")
string(APPEND page ".SH DESCRIPTION\n"
    "Bopwick walks, jumps, ducks, climbs, swims and punches through levels of rooms. "
    "In a window, the arrow keys or WASD move, Z or J punch, X, K or Space jump, Enter opens "
    "the shop, Escape or P pauses, Q quits from the pause, F11 toggles fullscreen and F12 "
    "saves a screenshot.\n")
string(APPEND page ".SH OPTIONS\n")

# One list item a line: the text's own semicolons and brackets would split or join items.
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "[" "@OPEN@" help "${help}")
string(REPLACE "]" "@CLOSE@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
    if(line MATCHES "^  (--?[^ ]+)( [^ ]+)?  +(.*)$")
        # "  --option VALUE   what it does": a tagged paragraph.
        set(option "${CMAKE_MATCH_1}")
        set(value "${CMAKE_MATCH_2}")
        set(text "${CMAKE_MATCH_3}")
        roff_escape("${option}" option)
        string(STRIP "${value}" value)
        roff_escape("${text}" text)
        string(APPEND page ".TP\n\\fB${option}\\fR")
        if(NOT value STREQUAL "")  # "N" alone would read as false
            string(APPEND page " \\fI${value}\\fR")
        endif()
        string(APPEND page "\n${text}\n")
    elseif(line MATCHES "^   +(.*)$")
        roff_escape("${CMAKE_MATCH_1}" text)
        string(APPEND page "${text}\n")
    endif()
endforeach()

string(APPEND page ".SH FILES\n"
    ".TP\n\\fI$XDG_DATA_HOME/bopwick/settings.txt\\fR\n"
    "Progress: coins, game overs and the level to start from "
    "(\\fI~/.local/share/bopwick\\fR when XDG_DATA_HOME is not set).\n"
    ".TP\n\\fI$XDG_PICTURES_DIR/Bopwick/\\fR\n"
    "Screenshots, when no \\fB\\-\\-out\\fR is given (\\fI~/Pictures/Bopwick\\fR when "
    "\\fI~/.config/user\\-dirs.dirs\\fR names no pictures folder).\n"
    ".TP\n\\fI/usr/share/bopwick/res/\\fR\n"
    "The game's pictures, sounds and levels: \\fIshare/bopwick/res\\fR beside the "
    "program's \\fIbin\\fR folder, wherever it was installed.\n")
string(APPEND page ".SH EXIT STATUS\n"
    "0 when the game ends normally, 1 when a file it needs is missing or broken, 2 for a bad "
    "option or an output that cannot be written, 128 plus the signal when stopped by one.\n")
file(WRITE ${OUT} "${page}")
