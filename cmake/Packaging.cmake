# The Debian package of the player's build (scripts/package-deb.sh): cpack -G DEB in build-play/.
# The binary's dependencies are computed by dpkg-shlibdeps; SDL2 is only recommended, since the
# game loads it at run time for sound and the window and plays silent in a terminal without it.

set(ZZ_MAINTAINER "ZIBO-ZABO developers <maintainers@users.noreply.c-seed-919aa508.example>")
set(zz_doc_folder ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

# Debian's documentation files: the copyright in its machine-readable form, a short README in
# English and French, and the changelog lintian asks of a package, named as a native package's
# (the game is its own upstream) and compressed the way dpkg expects (-n: no name nor time
# stamp, so that two builds give the same bytes).
set(zz_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/deb/changelog.in ${zz_changelog} @ONLY)
add_custom_command(
  OUTPUT ${zz_changelog}.gz
  COMMAND ${ZZ_GZIP} -9n -c ${zz_changelog} > ${zz_changelog}.gz
  DEPENDS ${zz_changelog}
  VERBATIM)
add_custom_target(zz_changelog ALL DEPENDS ${zz_changelog}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/deb/README ${PROJECT_SOURCE_DIR}/packaging/deb/copyright
              ${zz_changelog}.gz
        DESTINATION ${zz_doc_folder})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${zz_doc_folder}/examples
        FILES_MATCHING PATTERN "*.txt")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZZ_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French word game for children")
# Lines kept under 80 columns: dpkg shows them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "ZIBO-ZABO shows the consonants and the vowels of the French name of an"
       "animal or a plant, each set in alphabetical order, and the child types the"
       "word back letter by letter, with three levels of help."
       "It plays in a terminal, in colour on a 40 by 25 text screen with tones, or"
       "in a window of its own, and takes new word lists from plain text files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Files 0644, programs and folders 0755, the control files as dpkg wants them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
