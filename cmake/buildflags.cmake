# Debian's build flags, as dpkg-buildflags gives them with every hardening feature on: the stack
# protector, FORTIFY, format checks, PIE and full RELRO (relocations read-only, bound at start).
# They apply to every target of a GCC build where dpkg-buildflags is found, so the tests run the
# very code the package ships; `hardening-check` verifies both programs
# (tests/desktop/package_test.sh).
option(TSS_DEBIAN_BUILDFLAGS "Compile and link with dpkg-buildflags' flags, all hardening on" ON)
find_program(TSS_DPKG_BUILDFLAGS dpkg-buildflags)
if(TSS_DEBIAN_BUILDFLAGS AND TSS_DPKG_BUILDFLAGS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${TSS_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            OUTPUT_VARIABLE flags
            OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
        endif()
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # The build type chooses optimisation and debug information. The path map would make
        # __FILE__ relative, and the tests find their data beside their sources by it.
        list(FILTER flags EXCLUDE REGEX "^-(O[0-9sg]?|g|f(file|debug|macro)-prefix-map=.*)$")
        set(TSS_DEB_${kind} ${flags})
    endforeach()
    # FORTIFY needs the optimiser; without it glibc warns, and our warnings are errors.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${TSS_DEB_CPPFLAGS}>" ${TSS_DEB_CXXFLAGS})
    add_link_options(${TSS_DEB_LDFLAGS})
    string(REPLACE ";" " " shown "${TSS_DEB_CPPFLAGS};${TSS_DEB_CXXFLAGS};${TSS_DEB_LDFLAGS}")
    message(STATUS "Debian build flags: ${shown}")
endif()
