# Plays each replay of the list headless and keeps one frame of it as a README picture.
#   cmake -DPROGRAM=bopwick -DSOURCE=repo -DBUILD=build -DLIST=list -DWORK=folder -P Screenshots.cmake
# A line of the list: REPLAY FRAME NAME [RES] (the replay's path from the repository's root;
# RES, from the build folder, for a replay of levels of its own); the picture is written to
# docs/screenshots/NAME.png.
file(STRINGS ${LIST} lines)
foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
        continue()
    endif()
    if(NOT line MATCHES "^([^ \t]+)[ \t]+([0-9]+)[ \t]+([A-Za-z0-9_-]+)([ \t]+([^ \t]+))?[ \t]*$")
        message(FATAL_ERROR "${LIST}: not REPLAY FRAME NAME [RES]: ${line}")
    endif()
    set(replay ${SOURCE}/${CMAKE_MATCH_1})
    set(frame ${CMAKE_MATCH_2})
    set(name ${CMAKE_MATCH_3})
    set(res_option "")
    if(CMAKE_MATCH_5)
        set(res_option --res ${BUILD}/${CMAKE_MATCH_5})
    endif()
    file(REMOVE_RECURSE ${WORK}/${name})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
            ${PROGRAM} --headless --replay ${replay} --screenshot-at ${frame} ${res_option}
            --out ${WORK}/${name} --data-dir ${WORK}/data
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${said}\n${replay} did not play to its end (exit ${status})")
    endif()
    string(LENGTH "000000${frame}" length)
    math(EXPR start "${length} - 6")
    string(SUBSTRING "000000${frame}" ${start} 6 padded)
    file(COPY_FILE ${WORK}/${name}/frame-${padded}.png ${SOURCE}/docs/screenshots/${name}.png)
    message(STATUS "docs/screenshots/${name}.png: ${CMAKE_MATCH_1} at frame ${frame}")
endforeach()
