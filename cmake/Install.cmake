# Installing the game in the usual desktop layout, from any prefix:
#   bin/golden-hour                         the game, which finds its data at ../share/golden-hour
#   share/golden-hour/                      scenes, levels, prefabs
#   share/applications/ID.desktop           the menu entry (category Game)
#   share/icons/hicolor/*/apps/golden-hour  the icon at 48, 128 and 256 pixels, and scalable
#   share/metainfo/ID.metainfo.xml          the software centre's description, with screenshots
#   share/man/man6/golden-hour.6            the manual page
# ID is the game's package identifier (GOLDEN_HOUR_GAME_BUNDLE_ID). The install is stripped of
# its debugging information; scripts/package.sh builds a Release for it.
include(GNUInstallDirs)

# A build tree holds the data beside the program, as an installed game holds it in share/.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/assets)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

set(GOLDEN_HOUR_HOMEPAGE "https://example.org/golden-hour" CACHE STRING "Publisher setting: the game's web page")
set(GOLDEN_HOUR_SCREENSHOTS_URL "${GOLDEN_HOUR_HOMEPAGE}/screenshots" CACHE STRING
    "Publisher setting: where the pictures of docs/screenshots/ are published")
set(GH_APP_ID ${GOLDEN_HOUR_GAME_BUNDLE_ID})

# The software centre shows these pictures of docs/screenshots/, in this order, with their captions.
set(GH_SCREENSHOTS
  main-menu-1280x720 "The main menu"
  level2-route "Following the gold gates through the city"
  level-map-1280x720 "The level map: missions open one after another"
  level3-arrival-1280x720 "Arriving at the hospital's door"
  level1-crash "The first mission opens with a crash at a crossing")
set(GH_SCREENSHOT_LIST "")
set(kind " type=\"default\"")
while(GH_SCREENSHOTS)
  list(POP_FRONT GH_SCREENSHOTS picture caption)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/docs/screenshots/${picture}.png)
    message(FATAL_ERROR "the metainfo names docs/screenshots/${picture}.png, which is not there")
  endif()
  string(APPEND GH_SCREENSHOT_LIST "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
                                   "      <image>${GOLDEN_HOUR_SCREENSHOTS_URL}/${picture}.png</image>\n    </screenshot>\n")
  set(kind "")
endwhile()

set(GH_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/golden-hour.desktop.in ${GH_DIST}/${GH_APP_ID}.desktop @ONLY)
configure_file(dist/golden-hour.metainfo.xml.in ${GH_DIST}/${GH_APP_ID}.metainfo.xml @ONLY)

# The icon's pictures, drawn by the game's own art code.
add_executable(golden-hour-icon tools/make_icon.cpp)
target_link_libraries(golden-hour-icon PRIVATE golden_hour)
set(GH_ICON_SIZES 48 128 256)
set(GH_ICON_ARGS "")
set(GH_ICON_FILES "")
foreach(size ${GH_ICON_SIZES})
  list(APPEND GH_ICON_ARGS ${size} ${GH_DIST}/icon-${size}.png)
  list(APPEND GH_ICON_FILES ${GH_DIST}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${GH_ICON_FILES} COMMAND golden-hour-icon ${GH_ICON_ARGS} DEPENDS golden-hour-icon
                   COMMENT "Drawing the game's icon")
add_custom_target(golden-hour-icons ALL DEPENDS ${GH_ICON_FILES})

# Everything an install carries is stripped, whether or not --strip was given.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  install(CODE "message(STATUS \"Installing a ${CMAKE_BUILD_TYPE} build: players get a Release build (see the README)\")")
endif()
install(TARGETS golden-hour RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/golden-hour)
install(FILES ${GH_DIST}/${GH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GH_DIST}/${GH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${GH_ICON_SIZES})
  install(FILES ${GH_DIST}/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME golden-hour.png)
endforeach()
install(FILES dist/golden-hour.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES dist/golden-hour.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The install, moved and started from elsewhere (see the script).
add_test(NAME Install.ScratchPrefix COMMAND bash ${CMAKE_SOURCE_DIR}/tools/install_test.sh ${CMAKE_BINARY_DIR})
