# `make package`: a Debian package of the installed tree (cpack -G DEB). Its library
# dependencies are found by dpkg-shlibdeps; what the programs need at run time besides is
# declared here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyroll)
set(CPACK_PACKAGE_VENDOR "The Tallyroll developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator with a paper tape of totals and subtotals")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallyroll works like an adding machine with a paper tape: numbers, fractions and times typed onto a tape form "
    "calculation series with subtotals, totals, running totals and item counts. A document adds a memory tape, a side "
    "tape, auxiliary tapes, links between lines and a results table, and is saved as a .tly file, printed, and "
    "written as PDF, HTML and Word documents. tallyroll-cli does the same without the window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tallyroll developers <developers@tallyroll.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALLYROLL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's window system plugins (xcb, wayland) are not linked, so dpkg-shlibdeps cannot find them;
# the desktop's type database reads the document type.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, shared-mime-info")
# Print To Word Active Document opens the document with the desktop's program for it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer")
include(CPack)

# The package's configuration as `make package` will use it: declared dependencies and names.
add_test(NAME package_config
         COMMAND ${CMAKE_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
                 -P ${PROJECT_SOURCE_DIR}/tests/install/check-package-config.cmake)
