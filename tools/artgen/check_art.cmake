# Runs the art generator into a scratch folder and checks that it reproduces art/ byte for byte:
# cmake -DGENERATOR=<artgen> -DART=<art folder> -DOUT=<scratch folder> -P check_art.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed (${result})")
endif()

file(GLOB generated RELATIVE ${OUT} ${OUT}/*)
file(GLOB committed RELATIVE ${ART} ${ART}/*.xpm)
list(SORT generated)
list(SORT committed)
if(NOT generated STREQUAL committed)
    message(FATAL_ERROR "art/ holds other files than the generator writes:\n"
                        "generated: ${generated}\ncommitted: ${committed}")
endif()

set(differing "")
foreach(name IN LISTS generated)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${ART}/${name}
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing ${name})
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "out of date in art/ (rerun the generator): ${differing}")
endif()
list(LENGTH generated count)
message(STATUS "all ${count} art files match")
