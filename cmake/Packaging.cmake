# Desktop integration and the Debian package.
install(FILES ${PROJECT_SOURCE_DIR}/share/roofcalc.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The project file's type, so that a .roof opens with the program.
install(FILES ${PROJECT_SOURCE_DIR}/share/roofcalc-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME roofcalc.xml)
install(FILES ${PROJECT_SOURCE_DIR}/share/roofcalc.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Drawn for each size (scripts/icons), so menus and task bars need not shrink the SVG.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/share/icons DESTINATION ${CMAKE_INSTALL_DATADIR})
# Software centres list the program from this file; its launchable names roofcalc.desktop.
set(ROOFCALC_APPSTREAM_ID org.example.roofcalc)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/roofcalc.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${ROOFCALC_APPSTREAM_ID}.metainfo.xml)

# The Debian revision of this packaging of the project's version. The changelog's newest entry
# must name the package being built, or the package would describe another version.
set(ROOFCALC_DEBIAN_RELEASE 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog ROOFCALC_CHANGELOG_TOP LIMIT_COUNT 1)
string(REGEX MATCH "^roofcalc \\(([^)]+)\\)" ROOFCALC_CHANGELOG_ENTRY "${ROOFCALC_CHANGELOG_TOP}")
if(NOT CMAKE_MATCH_1 STREQUAL "${PROJECT_VERSION}-${ROOFCALC_DEBIAN_RELEASE}")
  message(FATAL_ERROR "The newest entry of packaging/changelog is for '${CMAKE_MATCH_1}'; add "
                      "one for ${PROJECT_VERSION}-${ROOFCALC_DEBIAN_RELEASE}")
endif()

# Manual pages and the changelog go compressed at the highest level without a name or a time
# stamp in the header, as Debian expects, so one source gives the same package every time.
find_program(ROOFCALC_GZIP gzip REQUIRED)
set(ROOFCALC_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(ROOFCALC_GZIPPED)
function(roofcalc_gzip source name)
  set(plain ${ROOFCALC_PACKAGING_DIR}/${name})
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${ROOFCALC_GZIP} -9nf ${plain}
    DEPENDS ${source} VERBATIM)
  set(ROOFCALC_GZIPPED ${ROOFCALC_GZIPPED} ${plain}.gz PARENT_SCOPE)
endfunction()
foreach(page roofcalc.1 roofcalc-cli.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${page}
                 ${ROOFCALC_PACKAGING_DIR}/man/${page} @ONLY)
  roofcalc_gzip(${ROOFCALC_PACKAGING_DIR}/man/${page} ${page})
endforeach()
roofcalc_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.Debian)
add_custom_target(roofcalc_package_docs ALL DEPENDS ${ROOFCALC_GZIPPED})
install(FILES ${ROOFCALC_PACKAGING_DIR}/roofcalc.1.gz ${ROOFCALC_PACKAGING_DIR}/roofcalc-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${ROOFCALC_PACKAGING_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME roofcalc)

set(CPACK_PACKAGE_NAME roofcalc)
set(CPACK_PACKAGE_VENDOR "roofcalc developers")
set(CPACK_PACKAGE_CONTACT "roofcalc developers <roofcalc@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Flat roof calculator: fasteners, membrane, insulation, vapour barrier")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
A desktop calculator for the designers and builders of flat roofs. For one
roof it works out the mechanical fasteners that hold a PVC membrane against
wind suction, the reinforced and unreinforced membrane and its rolls, the
insulation thickness of a wall, a roof or a floor for the climate of a chosen
city, the volume of insulation boards and the vapour barrier film.

Each calculation has a window of its own and writes a report in Russian that
prints. The wind and thermal calculations follow the Russian building codes
their reports name; the wind regions, the climate of Russian cities and a
catalogue of building materials come with the package as plain-text files.

The package also holds roofcalc-cli, which runs the same calculations without
a window, for batch use and for checking reports.]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY roofcalc)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ROOFCALC_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The build keeps its debug information for the developers; users get the programs without it
# (15 MB of the package was debug information).
set(CPACK_STRIP_FILES ON)
# Found at run time rather than linked: Qt's Russian dialogs, the X11 platform plugin and the
# metric-compatible fonts the windows and the printout are laid out for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, qt6-qpa-plugins, fonts-liberation2")
include(CPack)
