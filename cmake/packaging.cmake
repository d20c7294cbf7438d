# What `cmake --install` puts where, and the packages CPack makes of it: a .deb on Linux
# (its dependencies from dpkg-shlibdeps), a zip of the two programs on Windows.
include(GNUInstallDirs)

set(VELGARIN_APP_ID org.velgarin.Velgarin)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
# The Windows zip holds the programs at its top, beside their read-me.
if(WIN32)
    set(programs_dir .)
else()
    set(programs_dir ${CMAKE_INSTALL_BINDIR})
endif()

foreach(program velgarin velgarin-cli)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${programs_dir})
    endif()
endforeach()

if(WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    install(FILES ${packaging}/windows/README.txt DESTINATION .)
    # What the window looks like at 100 % and at 150 %, which the read-me points to.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/windows-100.png ${PROJECT_SOURCE_DIR}/docs/windows-150.png
            DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME velgarin-${PROJECT_VERSION}-windows-x64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    # Debian wants the manual page and the changelog compressed, without time stamps.
    set(compressed)
    foreach(file IN ITEMS ${PROJECT_SOURCE_DIR}/docs/velgarin.1 ${PROJECT_SOURCE_DIR}/docs/velgarin-cli.1
                          ${packaging}/linux/changelog)
        get_filename_component(name ${file} NAME)
        set(output ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}.gz)
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
            COMMAND gzip -9 -n -c ${file} > ${output}
            DEPENDS ${file}
            VERBATIM)
        list(APPEND compressed ${output})
    endforeach()
    add_custom_target(packaging_files ALL DEPENDS ${compressed})

    install(FILES ${packaging}/linux/${VELGARIN_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${packaging}/linux/${VELGARIN_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${packaging}/icons/velgarin.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${VELGARIN_APP_ID}.svg)
    foreach(size 48 128 256)
        install(FILES ${packaging}/icons/velgarin-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${VELGARIN_APP_ID}.png)
    endforeach()
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/velgarin.1.gz
                  ${CMAKE_CURRENT_BINARY_DIR}/packaging/velgarin-cli.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                  ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
            RENAME copyright)

    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Velgarin developers <developers@velgarin.invalid>")
endif()

set(CPACK_PACKAGE_NAME velgarin)
set(CPACK_PACKAGE_VENDOR "The Velgarin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "save editor for a Three Kingdoms role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Edits each general's bonuses, equipment and skills, the team and the reserve,\n\
the gold, training value and talent cap, and lifts the story's locks on\n\
generals, in the saves of a Three Kingdoms role-playing game. A window and a\n\
command line run the same logic; every save changes exactly the values edited.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
include(CPack)
