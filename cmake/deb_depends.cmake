# Run by cpack after it has staged the files and before it packs them: names the packages of the
# libraries the executable and its modules link, as dpkg-shlibdeps reads them from the ELF files.
# cpack's own dpkg-shlibdeps run is left off because it also writes postinst and postrm scripts
# that call ldconfig for every library below /usr/lib/*, and the modules in /usr/lib/vantorel are
# private: opened by path, never looked up by the dynamic linker.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root ${CPACK_TEMPORARY_DIRECTORY})
file(GLOB modules ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/lib/vantorel/*.so)
# dpkg-shlibdeps wants a source package's debian/control, which an empty file stands in for.
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(MAKE_DIRECTORY ${work}/debian)
file(TOUCH ${work}/debian/control)
execute_process(
  COMMAND dpkg-shlibdeps -O ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/vantorel ${modules}
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE substvars
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps: ${errors}")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
