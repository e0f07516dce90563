# Packs a theme archive: the rendered pictures of folder IN and the theme's CONFIG, written with the
# CR LF line ends theme files have whatever the checkout uses, into the zip archive ZIP.
cmake_minimum_required(VERSION 3.22)

file(STRINGS "${CONFIG}" lines)
string(JOIN "\r\n" config ${lines})
file(WRITE "${IN}/theme.cfg" "${config}\r\n")

file(GLOB pictures RELATIVE "${IN}" "${IN}/*.png")
get_filename_component(folder "${ZIP}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip -- theme.cfg ${pictures}
                WORKING_DIRECTORY "${IN}" COMMAND_ERROR_IS_FATAL ANY)
