# What `cmake --install` puts where (GNU layout), and the Debian package built from it with CPack.
# Everything the desktop needs is named by one application id.
include(GNUInstallDirs)

set(TSS_APP_ID io.github.tessarch.TSSMapEditor)
# The version the editor reports about itself.
file(STRINGS ${CMAKE_SOURCE_DIR}/model/app_identity.cpp TSS_VERSION REGEX "id\\.version = \"")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" TSS_VERSION "${TSS_VERSION}")
set(TSS_PACKAGE_NAME tssmapeditor)
set(TSS_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)

install(TARGETS TSSMapEditor tssmap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${TSS_DESKTOP_DIR}/${TSS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TSS_DESKTOP_DIR}/${TSS_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${TSS_DESKTOP_DIR}/${TSS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TSS_DESKTOP_DIR}/${TSS_APP_ID}.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${TSS_DESKTOP_DIR}/tssmap.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tssmap)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/art/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png" PATTERN "*.svg")

# Manual pages and the changelog are installed compressed, without a time stamp, as Debian
# expects; man reads them either way.
set(TSS_GZIPPED "")
foreach(source tssmap.1 TSSMapEditor.1 changelog)
    set(gzipped ${CMAKE_BINARY_DIR}/desktop/${source}.gz)
    add_custom_command(OUTPUT ${gzipped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop
        COMMAND gzip -9 -n -c ${TSS_DESKTOP_DIR}/${source} > ${gzipped}
        DEPENDS ${TSS_DESKTOP_DIR}/${source}
        VERBATIM)
    list(APPEND TSS_GZIPPED ${gzipped})
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${TSS_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/desktop/tssmap.1.gz ${CMAKE_BINARY_DIR}/desktop/TSSMapEditor.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The About box sends its reader to the ReadMe file.
install(FILES ${CMAKE_BINARY_DIR}/desktop/changelog.gz ${TSS_DESKTOP_DIR}/copyright
              ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${TSS_PACKAGE_NAME})

# ---------------------------------------------------------------- the Debian package
# `cpack -G DEB` in a build folder (scripts/package.sh does it). The libraries it depends on
# are found by dpkg-shlibdeps from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TSS_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${TSS_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessarch Series Map Editor developers")
set(CPACK_PACKAGE_CONTACT "Tessarch Series Map Editor developers <maintainers@tessarch.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile map editor for the Tessarch games")
# The long description under the summary; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop editor for the tile maps of the Tessarch series, a turn-based
tactics game in three editions. It opens and saves maps in four formats
(TSS, TSM, TS2 and TSR), paints them with connecting roads, rivers, pipes
and coasts, checks them against the limits of each edition and exports
them as pictures.

The package also holds tssmap, which reads, checks, draws and edits maps
on the command line, and gives file managers a thumbnail of every map.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/tessarch/TSSMapEditor)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# MP3 decoding for the background music.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
