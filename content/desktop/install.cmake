# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
set(MARLUNE_APP_ID "${MARLUNE_PACKAGE_ID}")
set(desktop_dir "${CMAKE_CURRENT_LIST_DIR}")
configure_file("${desktop_dir}/${MARLUNE_APP_ID}.metainfo.xml"
  "${CMAKE_BINARY_DIR}/desktop/${MARLUNE_APP_ID}.metainfo.xml" @ONLY)
configure_file("${desktop_dir}/marlune.6" "${CMAKE_BINARY_DIR}/desktop/marlune.6" @ONLY)

install(TARGETS marlune RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${MARLUNE_PACKAGE_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/marlune")
install(FILES "${desktop_dir}/${MARLUNE_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/content/art/ic_launcher.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${MARLUNE_APP_ID}.svg")
install(FILES "${CMAKE_BINARY_DIR}/desktop/${MARLUNE_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_BINARY_DIR}/desktop/marlune.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "marlune")
set(CPACK_PACKAGE_VENDOR "Zelvo Games")
set(CPACK_PACKAGE_CONTACT "Zelvo Games <support@zelvogames.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trivia quiz of ten questions against the clock")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-thai-tlwg, fonts-dejavu-core, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
