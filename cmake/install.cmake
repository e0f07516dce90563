# What an installed program needs besides its executable, built here so that the build folder holds
# the same files beside build/vantorel, and the rules that install them and pack them as a .deb:
#   bin/vantorel, lib/vantorel/libvantorel-core.so (the core, which the executable and the modules
#   link) and lib/vantorel/vantorel-window.so and vantorel-drawing.so (the windows and the frame and
#   watermark drawing, each opened only when wanted)
#   share/vantorel/gfx/*.zip, share/vantorel/vantorel.html, share/vantorel/manual/*.png
#   share/applications/vantorel.desktop, share/icons/hicolor/*/apps/vantorel.{png,svg}
#   share/man/man1/vantorel.1.gz
#   share/doc/vantorel/copyright and changelog.gz (what a Debian package must carry)
include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)

# The man page's option list and the manual's are written by vantorel_docgen (src/docgen/).
set(man_page ${CMAKE_BINARY_DIR}/doc/vantorel.1)
set(manual ${CMAKE_BINARY_DIR}/vantorel.html)
add_custom_command(OUTPUT ${man_page}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND vantorel_docgen roff ${PROJECT_SOURCE_DIR}/doc/vantorel.1.in ${man_page}
  # -n leaves the time out, so that the package's bytes do not change from build to build.
  COMMAND ${GZIP} -9nf ${man_page}
  DEPENDS vantorel_docgen ${PROJECT_SOURCE_DIR}/doc/vantorel.1.in
  COMMENT "Writing the man page"
  VERBATIM)
file(GLOB manual_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/manual/*.png)
add_custom_command(OUTPUT ${manual}
  COMMAND vantorel_docgen html ${PROJECT_SOURCE_DIR}/doc/vantorel.html.in ${manual}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/doc/manual ${CMAKE_BINARY_DIR}/manual
  DEPENDS vantorel_docgen ${PROJECT_SOURCE_DIR}/doc/vantorel.html.in ${manual_pictures}
  COMMENT "Writing the manual"
  VERBATIM)

# The application icon for the icon theme, at the sizes cmake/pictures.cmake names.
set(icon_files "")
set(icon_commands "")
foreach(size IN LISTS app_icon_sizes)
  set(png ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/vantorel.png)
  list(APPEND icon_files ${png})
  list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
                            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${app_icon})
endforeach()
add_custom_command(OUTPUT ${icon_files}
  ${icon_commands}
  DEPENDS ${app_icon}
  COMMENT "Rendering the application icon"
  VERBATIM)

# Compressed without a name or time, like the man page, so that the package's bytes stay the same.
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog
  COMMAND ${GZIP} -9nf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)

add_custom_target(program_files ALL DEPENDS ${man_page}.gz ${manual} ${icon_files} ${changelog})
add_dependencies(vantorel program_files)

install(TARGETS vantorel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The private core library and modules, found relative to the executable: lib/vantorel on every
# architecture.
install(TARGETS vantorel_core vantorel_window vantorel_drawing_module LIBRARY DESTINATION lib/vantorel)
install(DIRECTORY ${CMAKE_BINARY_DIR}/gfx ${CMAKE_BINARY_DIR}/manual DESTINATION ${CMAKE_INSTALL_DATADIR}/vantorel)
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_DATADIR}/vantorel)
install(FILES ${PROJECT_SOURCE_DIR}/assets/app/vantorel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${app_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantorel)

# cpack -G DEB: the libraries' packages come from dpkg-shlibdeps, run by cmake/deb_depends.cmake;
# the fonts and the desktop opener are read or run, not linked, so they are named here.
set(CPACK_PACKAGE_NAME vantorel)
set(CPACK_PACKAGE_VENDOR Tarnwick)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Batch converter from Windows bitmaps to 23 image formats")
set(CPACK_PACKAGE_DESCRIPTION "Tarnwick converts Windows bitmaps (every BMP variant, RLE included)
to bmp, dds, exr, gif, hdr, ico, j2k, jng, jp2, jpg, jxr, pbm, pcx, pfm, pgm,
png, ppm, psd, tga, tiff, wbmp, webp and xpm, resizing, rotating, framing and
watermarking on the way, from the console or its window.")
set(CPACK_PACKAGE_CONTACT "Tarnwick <support@tarnwick.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tarnwick.example/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_depends.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
