# cmake -DRES=BUILT_RES -DOUT=NEW_RES -P ResWithOwnLevels.cmake
# Makes NEW_RES a res/ folder that links to every entry of the built one but its levels, so
# that a replay can play levels of its own with the game's pictures and sounds.
file(MAKE_DIRECTORY ${OUT})
file(GLOB entries RELATIVE ${RES} ${RES}/*)
foreach(entry ${entries})
    if(NOT entry STREQUAL "Levels" AND NOT EXISTS ${OUT}/${entry})
        file(CREATE_LINK ${RES}/${entry} ${OUT}/${entry} SYMBOLIC)
    endif()
endforeach()
