# Installing the game (`cmake --install`) and its Debian package (`cpack -G DEB`, which
# tools/package runs). The program goes to bin/ and finds its levels and theme in
# share/pomelo/ beside it (content::AssetsDirFor); dist/ installs the desktop's pieces. The font
# is Debian's, found through fontconfig, so the package depends on it instead of carrying a copy.
include(GNUInstallDirs)

# The component's reverse-DNS name: the desktop entry, the metainfo and the icon all carry it.
set(POMELO_APP_ID org.example.pomelo)
# The day the project's version was released, for the metainfo and the Debian changelog.
set(POMELO_RELEASE_DATE 2027-01-02)
# The packaging's own revision of the project's version: 1 for each new version, one more for
# each new package of the same version.
set(POMELO_DEBIAN_REVISION 1)
# Who answers for the package: Debian's control file and changelog name them.
set(POMELO_MAINTAINER "Pomelo maintainers <maintainers@users.noreply.c-seed-2fed51d6.example>")
set(POMELO_SCREENSHOT_URL "https://pomelo.example.org/dist/screenshots"
    CACHE STRING "Where the published repository serves dist/screenshots/, for software centres")

install(TARGETS pomelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/levels DESTINATION ${CMAKE_INSTALL_DATADIR}/pomelo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/theme.json DESTINATION ${CMAKE_INSTALL_DATADIR}/pomelo)
add_subdirectory(dist)

set(CPACK_PACKAGE_NAME pomelo)
set(CPACK_PACKAGE_VENDOR "The Pomelo developers")
set(CPACK_PACKAGE_CONTACT "${POMELO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bead puzzle: tap a column, drop the bead, burst the colours")
set(CPACK_PACKAGE_DESCRIPTION
    "Pomelo is a casual bead puzzle. Tap a column: the next bead of the two-bead
preview drops into it under 2D physics. A bead that joins beads of its colour
into a group of three or more bursts the group, and the burst beads count
towards the level's goals. A turn that bursts nothing pushes a new row up
from below. Meet every goal before a column fills to win the level; finish
fast for up to three stars.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${POMELO_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
