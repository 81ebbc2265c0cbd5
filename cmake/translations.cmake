# The editor's message catalogs: the template extracted into build/po from the window layer's
# sources and from the texts that the core marks with N_ (the window translates those where it
# shows them), and each language's catalog compiled into build/locale/<language>/LC_MESSAGES (where
# the editor started from the build tree looks) and installed under share/locale.
# `cmake --build <dir> --target update-po` copies the fresh template to po/ and merges it into
# the catalogs there.
find_program(TSS_XGETTEXT xgettext REQUIRED)
find_program(TSS_MSGFMT msgfmt REQUIRED)
find_program(TSS_MSGMERGE msgmerge REQUIRED)

set(TSS_CATALOG_DOMAIN tssmapeditor)
set(TSS_LANGUAGES de fr)
set(TSS_POT ${CMAKE_BINARY_DIR}/po/${TSS_CATALOG_DOMAIN}.pot)
set(TSS_TRANSLATED_GLOBS ui/*.cpp view/*.cpp)
foreach(folder IN ITEMS model rules formats edit render tmx)
    list(APPEND TSS_TRANSLATED_GLOBS ${folder}/*.cpp ${folder}/*.h)
endforeach()
list(TRANSFORM TSS_TRANSLATED_GLOBS PREPEND ${CMAKE_SOURCE_DIR}/)
file(GLOB TSS_TRANSLATED_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${TSS_TRANSLATED_GLOBS})
list(SORT TSS_TRANSLATED_SOURCES)

add_custom_command(
    OUTPUT ${TSS_POT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${TSS_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=_ --keyword=wxTRANSLATE
            --keyword=wxPLURAL:1,2 --keyword=N_ --package-name=${TSS_PACKAGE_NAME}
            --msgid-bugs-address=https://github.com/tessarch/TSSMapEditor/issues --sort-by-file
            --output=${TSS_POT} ${TSS_TRANSLATED_SOURCES}
    DEPENDS ${TSS_TRANSLATED_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Extracting the message template"
    VERBATIM)

set(TSS_MO_FILES)
foreach(language IN LISTS TSS_LANGUAGES)
    set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/${TSS_CATALOG_DOMAIN}.mo)
    add_custom_command(
        OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
        COMMAND ${TSS_MSGFMT} --check --output-file=${mo} ${CMAKE_SOURCE_DIR}/po/${language}.po
        DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
        COMMENT "Compiling the ${language} catalog"
        VERBATIM)
    list(APPEND TSS_MO_FILES ${mo})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_DATADIR}/locale/${language}/LC_MESSAGES)
endforeach()
add_custom_target(translations ALL DEPENDS ${TSS_POT} ${TSS_MO_FILES})

set(TSS_UPDATE_PO_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy ${TSS_POT} ${CMAKE_SOURCE_DIR}/po/)
foreach(language IN LISTS TSS_LANGUAGES)
    list(APPEND TSS_UPDATE_PO_COMMANDS COMMAND ${TSS_MSGMERGE} --update --backup=none
         ${CMAKE_SOURCE_DIR}/po/${language}.po ${TSS_POT})
endforeach()
add_custom_target(update-po ${TSS_UPDATE_PO_COMMANDS} DEPENDS ${TSS_POT} VERBATIM)
