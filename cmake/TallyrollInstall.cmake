# What `cmake --install` puts under the prefix: the two programs, the desktop entry, the
# document type, the icons, the AppStream metainfo, the manual pages and the user manual.

set(TALLYROLL_APP_ID org.tallyroll.Tallyroll)
set(TALLYROLL_HOMEPAGE "${PROJECT_HOMEPAGE_URL}" CACHE STRING "The project's web page, named in the AppStream metainfo")
set(TALLYROLL_INSTALLED_MANUAL ${CMAKE_INSTALL_FULL_DATADIR}/tallyroll/manual)
set(TALLYROLL_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(TALLYROLL_DATA_BUILD_DIR ${CMAKE_BINARY_DIR}/data)

install(TARGETS tallyroll-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/man/tallyroll-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${TALLYROLL_BUILD_MANUAL_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tallyroll/manual)

if(NOT TARGET tallyroll)
  return()
endif()
install(TARGETS tallyroll RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${TALLYROLL_DATA_DIR}/tallyroll.1.in ${TALLYROLL_DATA_BUILD_DIR}/tallyroll.1 @ONLY)
configure_file(${TALLYROLL_DATA_DIR}/${TALLYROLL_APP_ID}.metainfo.xml.in
               ${TALLYROLL_DATA_BUILD_DIR}/${TALLYROLL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TALLYROLL_DATA_BUILD_DIR}/tallyroll.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TALLYROLL_DATA_DIR}/${TALLYROLL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TALLYROLL_DATA_BUILD_DIR}/${TALLYROLL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TALLYROLL_DATA_DIR}/tallyroll.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The icons: the SVGs as they are, and PNGs of the usual sizes rendered from them.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(TALLYROLL_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_pngs "")
foreach(icon IN ITEMS apps/${TALLYROLL_APP_ID} mimetypes/application-x-tallyroll)
  get_filename_component(icon_name ${icon} NAME)
  get_filename_component(icon_context ${icon} DIRECTORY)
  set(svg ${TALLYROLL_DATA_DIR}/icons/${icon_name}.svg)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${icon_context})
  foreach(size IN LISTS TALLYROLL_ICON_SIZES)
    set(png ${TALLYROLL_DATA_BUILD_DIR}/icons/${size}x${size}/${icon_name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TALLYROLL_DATA_BUILD_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${icon_context})
  endforeach()
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_pngs})

install(FILES ${PROJECT_SOURCE_DIR}/examples/household-budget.tly ${PROJECT_SOURCE_DIR}/examples/timesheet.tly
              ${PROJECT_SOURCE_DIR}/examples/invoice.tly DESTINATION ${CMAKE_INSTALL_DATADIR}/tallyroll/examples)
install(FILES ${TALLYROLL_DATA_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallyroll)

# The installed tree, checked in a temporary DESTDIR; the installed program started from its
# desktop entry on a virtual screen, F1 and the tutorial. Skipped (77) when a tool is missing.
add_test(NAME install_tree COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-install.sh ${CMAKE_BINARY_DIR})
add_test(NAME install_desktop COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-desktop.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_tree install_desktop PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)

include(cmake/TallyrollPackage.cmake)
