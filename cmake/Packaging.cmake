# `make package`: a Debian package of the game made with CPack. What goes in is
# what the game needs to run from its install location: the stripped binary,
# the generated assets (the atlases at their best PNG compression and the Ogg
# Vorbis sounds; never the contact sheet), the data files, a desktop entry and
# a hicolor icon. Libraries and the font come from Debian's own packages,
# named as dependencies (dpkg-shlibdeps finds the libraries).
#
# Installed layout (prefix /usr):
#   games/crushline                          the game
#   share/games/crushline/assets, .../data   found beside the binary at run time
#   share/applications/crushline.desktop, share/icons/hicolor/256x256/apps/crushline.png
# The saves stay where they always are: the user's data folder.
include(GNUInstallDirs)

set(CRUSHLINE_SHARE share/games/crushline)
install(TARGETS crushline RUNTIME DESTINATION games)
install(DIRECTORY ${CRUSHLINE_ASSET_DIR}/ui/ DESTINATION ${CRUSHLINE_SHARE}/assets/ui
  FILES_MATCHING PATTERN "*.png" PATTERN "*.json" PATTERN "contact_sheet.png" EXCLUDE)
# The atlases as the game writes them are quick to make; what ships is packed
# harder by optipng (lossless, about 11 % smaller), when it is there.
find_program(CRUSHLINE_OPTIPNG optipng)
if(CRUSHLINE_OPTIPNG)
  install(CODE "
    file(GLOB shipped \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CRUSHLINE_SHARE}/assets/ui/*.png\")
    foreach(png \${shipped})
      execute_process(COMMAND ${CRUSHLINE_OPTIPNG} -o2 -quiet \${png} RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"optipng failed on \${png}\")
      endif()
    endforeach()")
else()
  message(STATUS "optipng not found: the package's atlases stay as generated (tools/setup.sh installs it)")
endif()
install(DIRECTORY ${CRUSHLINE_ASSET_DIR}/sounds/ DESTINATION ${CRUSHLINE_SHARE}/assets/sounds
  FILES_MATCHING PATTERN "*.ogg")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/data/ DESTINATION ${CRUSHLINE_SHARE}/data FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/tools/package/crushline.desktop DESTINATION share/applications)
install(FILES ${CRUSHLINE_ASSET_DIR}/icons/crushline.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crushline)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Crushline developers <crushline@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D crusher game: tap to drop your crusher on what rides the belt")
set(CPACK_PACKAGE_DESCRIPTION "Crushline is a casual 3D game played in portrait with taps: each level is a stage of crushable objects riding a conveyor; every tap drops your crusher onto whatever passes beneath it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binary does not name itself: the interface font, the GL driver SDL
# loads at run time, and the sound mixer the audio device opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgl1, libgl1-mesa-dri, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
