# Checks the committed catalogs against the template the build extracted from the sources:
# every message of the template is translated in each language (none missing, none fuzzy), the
# translations keep the placeholders and mnemonics of their source (msgfmt --check), and the
# committed template is the current one.
# Run with -DPO_DIR=<source>/po -DPOT=<build>/po/tssmapeditor.pot -DLANGUAGES=de,fr.
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
set(failed FALSE)
foreach(language IN LISTS LANGUAGES)
    execute_process(COMMAND msgfmt --check --statistics --output-file=/dev/null
                            ${PO_DIR}/${language}.po
                    RESULT_VARIABLE result ERROR_VARIABLE statistics)
    string(STRIP "${statistics}" statistics)
    message(STATUS "${language}: ${statistics}")
    if(NOT result EQUAL 0 OR statistics MATCHES "untranslated|fuzzy")
        message(SEND_ERROR "${language}.po: incomplete or invalid")
        set(failed TRUE)
    endif()
    execute_process(COMMAND msgcmp ${PO_DIR}/${language}.po ${POT}
                    RESULT_VARIABLE result ERROR_VARIABLE problems)
    if(NOT result EQUAL 0)
        message(SEND_ERROR "${language}.po lacks messages of the sources:\n${problems}")
        set(failed TRUE)
    endif()
endforeach()
execute_process(COMMAND msgcmp --use-untranslated ${PO_DIR}/tssmapeditor.pot ${POT}
                RESULT_VARIABLE result ERROR_VARIABLE problems)
if(NOT result EQUAL 0)
    message(SEND_ERROR "po/tssmapeditor.pot is out of date (build target update-po):\n${problems}")
    set(failed TRUE)
endif()
# The other way round: every message of the catalogs is still found in the sources, so that a
# text moved between files keeps its translations.
execute_process(COMMAND msgcmp --use-untranslated ${POT} ${PO_DIR}/tssmapeditor.pot
                RESULT_VARIABLE result ERROR_VARIABLE problems)
if(NOT result EQUAL 0)
    message(SEND_ERROR "the sources lack messages of po/tssmapeditor.pot:\n${problems}")
    set(failed TRUE)
endif()
if(failed)
    message(FATAL_ERROR "the catalogs need work")
endif()
