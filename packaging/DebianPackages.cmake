# The Debian packages, one per program, built by cpack from the install
# components of the same names:
#   zetstat       (math)   zetstat and zetstat-archive in /usr/bin, the resource files
#   starduel      (games)  /usr/games/starduel
#   cometraiders  (games)  /usr/games/cometraiders
# each with its man pages, desktop entry, icons, AppStream metadata, its page
# of documentation, the copyright file and the changelog (packaging/).

set(DEBIAN_MAINTAINER "Rebuilt DOS Programs Team <maintainers@users.noreply.invalid>"
    CACHE STRING "The Debian packages' maintainer, as \"Name <address>\"")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dos-programs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DEBIAN_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${PACKAGING_PROGRAMS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PACKAGING_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
# The extended descriptions: lines of at most 79 characters, as dpkg shows them.
set(CPACK_DEBIAN_ZETSTAT_PACKAGE_NAME zetstat)
set(CPACK_DEBIAN_ZETSTAT_PACKAGE_SECTION math)
set(CPACK_COMPONENT_ZETSTAT_DESCRIPTION [=[descriptive statistics at the keyboard, on an emulated PC screen
A DOS program for descriptive statistics rebuilt for Linux with its original
pictures, keys, sounds and files. Samples and frequency distributions are
typed in, kept by name in an archive and shown as pie and bar charts with
their summary indices (mean, mode, median, deviations), or as a scatter
diagram with the regression line and the correlation coefficient. It draws on
an emulated CGA, EGA, Hercules or VGA screen, with Italian or English texts.
The command zetstat-archive moves its data to and from CSV files.]=])
set(CPACK_DEBIAN_STARDUEL_PACKAGE_NAME starduel)
set(CPACK_DEBIAN_STARDUEL_PACKAGE_SECTION games)
set(CPACK_COMPONENT_STARDUEL_DESCRIPTION [=[two-player space duel around a planet with gravity
A DOS game rebuilt for Linux with its original pictures, keys, speaker sounds
and timing. Two ships fight on a wrapping field with photon torpedoes and
phasers, and can cloak, jump through hyperspace and raise shields, around a
planet that pulls them in; either ship may be flown by a robot. Game
controllers play as keyboards.]=])
set(CPACK_DEBIAN_COMETRAIDERS_PACKAGE_NAME cometraiders)
set(CPACK_DEBIAN_COMETRAIDERS_PACKAGE_SECTION games)
set(CPACK_COMPONENT_COMETRAIDERS_DESCRIPTION [=[single-player shoot-'em-up against a marching formation
A DOS game rebuilt for Linux with its original pictures, keys, speaker sounds
and timing. A ship fires at a formation of 45 attackers that marches and
descends, drops bombs and is joined by a saucer, behind five bunkers, with
reserve ships, a bonus ship every 10 000 points and a high score. Game
controllers play as keyboards.]=])
# The dependencies: dpkg-shlibdeps (dpkg-dev) finds every shared library the
# programs use, with its lowest version; without it they are named by hand.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libpng16-16, zlib1g, libstdc++6, libc6")
endif()
include(CPack)
