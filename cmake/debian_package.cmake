# The Debian package: `cpack --preset deb` after the release build makes sortie_VERSION_ARCH.deb of
# what `cmake --install` puts under /usr, with the shared libraries it needs found by
# dpkg-shlibdeps, and the manual page, changelog and copyright file Debian asks for.
# Included from the installation section, after the game's own install() rules.

# The changelog and the metainfo's release list are written by hand; their newest entries must be
# this version, so that a release never goes out with an old number in either.
file(READ ${CMAKE_SOURCE_DIR}/packaging/sortie.metainfo.xml.in SORTIE_METAINFO)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" _ "${SORTIE_METAINFO}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/sortie.metainfo.xml.in: the newest release is '${CMAKE_MATCH_1}', "
    "but the project's version is ${PROJECT_VERSION}: add a <release> for it at the top of <releases>")
endif()
set(SORTIE_RELEASE_DATE ${CMAKE_MATCH_2})
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog SORTIE_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT SORTIE_CHANGELOG_TOP MATCHES "^sortie \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is '${SORTIE_CHANGELOG_TOP}', "
    "but the project's version is ${PROJECT_VERSION}: add an entry for it at the top")
endif()

# Debian wants the manual page and the changelog compressed, without a time stamp in them.
find_program(SORTIE_GZIP gzip REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/packaging/sortie.6.in ${CMAKE_BINARY_DIR}/packaging/sortie.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/sortie.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${SORTIE_GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/sortie.6 > ${CMAKE_BINARY_DIR}/packaging/sortie.6.gz
  COMMAND ${SORTIE_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/sortie.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(sortie_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/sortie.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/sortie.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sortie)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sortie)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installs with the prefix /usr itself (into a staging DESTDIR), so the game goes to /usr/games.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Sortie team <team@sortie-game.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling bomber: tap to climb, dodge missiles and flak")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Fly an old bomber over land and sea. Gravity pulls her down and each tap
gives her a short climb; missiles and anti-aircraft shells come at her, and
any contact brings her down. The bombardier releases the bombs over each
target himself: your whole task is to keep her flying.
.
Sixteen scripted missions open one after another, each split into
checkpointed phases, and a survival mode of four waves of missiles keeps
your high score. Plays with a mouse, a keyboard, a touch screen or a gamepad.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # sortie_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SORTIE_LINK_STORE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The one thing the game loads that is not a library: the system's DejaVu Sans Bold.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
