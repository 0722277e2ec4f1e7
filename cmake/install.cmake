# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of it. The interpreter finds its library in
# ../share/ostrune/include beside its own executable, so an install needs
# no QXDIR.
include(GNUInstallDirs)

install(TARGETS ostrune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrune/include
        PATTERN .gitkeep EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrune/demo)
install(FILES ${CMAKE_SOURCE_DIR}/man/ostrune.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/editors/vim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/editors/vscode/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrune/editors/vscode)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrune)
set(CPACK_PACKAGE_VERSION 3.2.00.ru)
set(CPACK_PACKAGE_CONTACT "Ostrune developers <ostrune@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interpreter of Ostrune, a small language with English and Russian keywords")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Ostrune is a small dynamically typed language whose keywords and built-ins\n"
    "have English and Russian names (CP866 sources). The package holds the\n"
    "interpreter, its manual page, its library, the demos, the user guide and\n"
    "syntax files for Vim and Visual Studio Code.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
# The shared libraries the executable needs, with their versions, as
# dpkg-shlibdeps finds them: the C library (and the system's mimalloc in a
# build with OSTRUNE_SHARED_MIMALLOC).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so dpkg-shlibdeps does not see it: libedit edits the
# line gets(0) reads on a terminal (without it the line is read unedited).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libedit2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "vim")
include(CPack)
