# The Debian package, made by `cpack -G DEB` from the install rules (tools/package.sh).
# CPack writes the archive with root ownership and the md5sums itself, so the build needs
# neither fakeroot nor a debian/ folder kept in step with the CMake install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvena)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TOLVENA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Klondike solitaire with a Portuguese interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolvena is the classic Klondike patience in one window: drag the cards, or\n"
    "double-click one to send it to the first pile that takes it, and build the\n"
    "four foundations from ace to king. It offers a 50-step undo, a restart of\n"
    "the same deal, a choice of table colour and cards that slide into place.\n"
    "Positions are saved and opened as small .tvn text files, which the desktop\n"
    "opens with the game and file managers show as miniatures of the table.\n"
    "\n"
    "The interface is in Portuguese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TOLVENA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; what Qt loads at run time no library pulls in:
# the X11 platform plugin and the Portuguese translations of the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# No maintainer scripts: the triggers of shared-mime-info, desktop-file-utils and
# hicolor-icon-theme refresh their caches when our files come and go.

include(CPack)
