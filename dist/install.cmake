# What `cmake --install` puts in place and what `cpack -G DEB` packs: the two programs, the
# desktop entry, the icon, the AppStream metainfo, the manual page, the help text, the sample lists,
# the README and the licence.

set(SCANWRIGHT_APP_ID io.github.scanwright.Scanwright)

install(TARGETS scanwright scanwright-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SCANWRIGHT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SCANWRIGHT_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${SCANWRIGHT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/dist/scanwright.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The activity monitor as a user service, for a small computer that logs beside the radio around the
# clock: systemctl --user enable --now scanwright-monitor.
install(FILES ${PROJECT_SOURCE_DIR}/dist/scanwright-monitor.service DESTINATION lib/systemd/user)
# The help text is read by the program (Read Help), so it lives with the program's data rather
# than under doc/, which minimal systems leave out.
install(FILES ${PROJECT_SOURCE_DIR}/SCANWRIGHT.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/scanwright)
# The sample lists the welcome window copies into a new data folder.
install(FILES ${PROJECT_SOURCE_DIR}/samples/Bank.dat ${PROJECT_SOURCE_DIR}/samples/Pro2052.scb
              ${PROJECT_SOURCE_DIR}/samples/Pro2052.tkb
        DESTINATION ${CMAKE_INSTALL_DATADIR}/scanwright/samples)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scanwright)

set(CPACK_PACKAGE_NAME scanwright)
set(CPACK_PACKAGE_VENDOR "The Scanwright developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Remote control and channel database for the PRO-2052 scanner")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Scanwright remote-controls a PRO-2052 scanner radio over a serial line and keeps its 1000 "
    "channels, 20 banks and 1000 trunk ID records in text files: a live front panel, channel, bank "
    "and trunk ID editors, uploads and downloads, searches with a hit log, CSV channel lists and "
    "rig control for other radio programs.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/scanwright/scanwright")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Scanwright developers <scanwright@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The Qt 6 runtime as Debian packs it: the libraries the program links, the platform plugins
# (xcb, wayland) that open its window, and the SVG plugins that draw its icon; the window's font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), \
libqt6serialport6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins (>= 6.4), libqt6svg6 (>= 6.4), \
libqt6sql6 (>= 6.4), libqt6sql6-sqlite (>= 6.4), libqt6dbus6 (>= 6.4), \
fonts-dejavu-core, libc6, libstdc++6")
include(CPack)
