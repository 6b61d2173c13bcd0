# Where an installed program keeps its parts, and the Debian package made from the same install rules.
include(GNUInstallDirs)

# The reverse-DNS name the desktop knows the program by: desktop entry, icon, catalogue entry.
set(FARROWBY_APP_ID "com.lumenhart.Farrowby")
# The on-demand modules get a folder of their own; the program finds it relative to its own bin folder,
# so any prefix works, and so does moving the whole tree.
set(FARROWBY_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/farrowby")
file(RELATIVE_PATH FARROWBY_MODULE_RELATIVE_DIR "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_LIBDIR}/farrowby")

if(FARROWBY_FUZZ)
  return()
endif()

set(FARROWBY_MAINTAINER "Lumenhart <hello@lumenhart.com>")
set(FARROWBY_HOMEPAGE "https://lumenhart.com/farrowby")
set(packaging_dir "${PROJECT_SOURCE_DIR}/resources/packaging")

# The newest release in the catalogue entry is the version being built: its date goes into the
# changelog, and a version without a release entry stops here rather than ship an older one's notes.
file(READ "${PROJECT_SOURCE_DIR}/resources/desktop/${FARROWBY_APP_ID}.metainfo.xml" metainfo)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/resources/desktop/${FARROWBY_APP_ID}.metainfo.xml"
  "${packaging_dir}/changelog.in" "${packaging_dir}/farrowby.1")
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "The metainfo file lists no release.")
endif()
set(release_version "${CMAKE_MATCH_1}")
set(release_date "${CMAKE_MATCH_2}")
if(NOT release_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "Version ${PROJECT_VERSION} has no release entry in resources/desktop/"
    "${FARROWBY_APP_ID}.metainfo.xml (its newest is ${release_version}); add one.")
endif()
execute_process(COMMAND date -u -R -d "${release_date}" OUTPUT_VARIABLE FARROWBY_RELEASE_DATE_RFC2822
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(FARROWBY_RELEASE_DATE "${release_date}")
configure_file("${packaging_dir}/changelog.in" "${CMAKE_BINARY_DIR}/packaging/changelog" @ONLY)
configure_file("${packaging_dir}/farrowby.1" "${CMAKE_BINARY_DIR}/packaging/farrowby.1" @ONLY)
# Debian keeps changelogs and manual pages compressed, without a time stamp, so the same source gives
# the same package.
foreach(file IN ITEMS changelog farrowby.1)
  execute_process(COMMAND gzip -9nc "${CMAKE_BINARY_DIR}/packaging/${file}"
    OUTPUT_FILE "${CMAKE_BINARY_DIR}/packaging/${file}.gz" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES "${CMAKE_BINARY_DIR}/packaging/farrowby.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Installing (and packaging) needs only what the program is made of, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/farrowby")
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/THIRD-PARTY.md" "${packaging_dir}/copyright"
  "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION "${doc_dir}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME farrowby)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR Lumenhart)
set(CPACK_PACKAGE_CONTACT "${FARROWBY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "everyday tools one click away in the system tray")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${packaging_dir}/description")
set(CPACK_PACKAGE_INSTALL_DIRECTORY farrowby)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A release ships without debugging information, whatever build it is made from.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FARROWBY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FARROWBY_HOMEPAGE}")
# The libraries the program and its modules link, with the versions they need, as dpkg finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program uses when it is there: the fonts it prefers, image formats beyond Qt's own, Wayland,
# the timers' sound, and the digests' library, which it loads itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-inter, fonts-jetbrains-mono, fonts-noto-color-emoji, qt6-image-formats-plugins, qt6-wayland, libcanberra0, sound-theme-freedesktop, libssl3")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake")
include(CPack)
