# What `cmake --install` puts where (scripts/package_deb.sh packs the same for Debian):
#   bin/lanesplit                     the game
#   lib/lanesplit/lanesplit_window.so the window driver, opened when a window is wanted
#   share/lanesplit/{data,fonts}      the content, found beside the executable (../share/lanesplit)
#   games/lanesplit                   a link to bin/lanesplit, where Debian looks for games
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6   the desktop's entries
#   share/doc/lanesplit               the copyright (the game's and the fonts') and the changelog
# The game finds everything from where it is, so any prefix works; a build to install turns
# LANESPLIT_DEVELOPMENT off, so it never reads this source tree.
set(lanesplit_app_id org.lanesplit.Lanesplit)

install(TARGETS lanesplit RUNTIME DESTINATION bin)
# Debian keeps its games' programs in /usr/games: the same game, by a link.
file(CREATE_LINK ../bin/lanesplit ${CMAKE_CURRENT_BINARY_DIR}/games-link SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/games-link DESTINATION games RENAME lanesplit)
if(TARGET lanesplit_window)
  install(TARGETS lanesplit_window LIBRARY DESTINATION lib/lanesplit)
endif()
install(DIRECTORY content/data/ DESTINATION share/lanesplit/data FILES_MATCHING PATTERN "*.json")
install(DIRECTORY content/fonts/ DESTINATION share/lanesplit/fonts FILES_MATCHING
        PATTERN "*.ttf" PATTERN "LICENSE-*")

install(FILES packaging/${lanesplit_app_id}.desktop DESTINATION share/applications)
install(FILES packaging/${lanesplit_app_id}.metainfo.xml DESTINATION share/metainfo)

install(FILES packaging/copyright DESTINATION share/doc/lanesplit)
set(lanesplit_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${lanesplit_changelog}
                   COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${lanesplit_changelog}
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
add_custom_target(changelog ALL DEPENDS ${lanesplit_changelog})
install(FILES ${lanesplit_changelog} DESTINATION share/doc/lanesplit)

# The icon at every size a theme asks for, painted by the game's own painter, and the manual
# page: made by builds to install (not the sanitized test build, whose programs a build step
# should not run).
if(LANESPLIT_SANITIZE)
  return()
endif()
add_executable(paint_icons tools/paint_icons.cpp)
target_link_libraries(paint_icons PRIVATE ls_content PkgConfig::STB)
set(lanesplit_icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${lanesplit_icons}/256x256/apps/${lanesplit_app_id}.png
                   COMMAND paint_icons ${lanesplit_icons} ${lanesplit_app_id}
                   DEPENDS paint_icons
                   COMMENT "Painting the icons")
add_custom_target(icons ALL DEPENDS ${lanesplit_icons}/256x256/apps/${lanesplit_app_id}.png)
install(DIRECTORY ${lanesplit_icons}/ DESTINATION share/icons/hicolor)

# The manual page is the grouped --help, by help2man (section 6: games), when it is there. A
# cross build's game cannot answer --help on this machine; its page is the same as a native one.
find_program(HELP2MAN help2man)
if(HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(lanesplit_man ${CMAKE_CURRENT_BINARY_DIR}/lanesplit.6.gz)
  add_custom_command(
    OUTPUT ${lanesplit_man}
    COMMAND ${HELP2MAN} --no-info --section 6 --source "Lanesplit ${PROJECT_VERSION}"
            --name "an arcade motorbike game" --output ${CMAKE_CURRENT_BINARY_DIR}/lanesplit.6
            $<TARGET_FILE:lanesplit>
    COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/lanesplit.6
    DEPENDS lanesplit
    COMMENT "Making the manual page from --help")
  add_custom_target(manpage ALL DEPENDS ${lanesplit_man})
  install(FILES ${lanesplit_man} DESTINATION share/man/man6)
endif()
