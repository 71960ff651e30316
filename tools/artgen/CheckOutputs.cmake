# Runs artgen into OUT and compares every output with its copy in ASSETS.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${ARTGEN} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "artgen failed (${rc})")
endif()
foreach(name keyboard.png keyboard_x2.png good_skin.xml)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${ASSETS}/${name}
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "assets/${name} is not what artgen draws now; "
                            "run: cmake --build build --target artgen-update")
    endif()
endforeach()
