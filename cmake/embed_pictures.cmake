# Writes the PNG files of folder IN as byte arrays into the C++ file OUT, the table that
# src/pictures/builtin_picture_files.h declares.
cmake_minimum_required(VERSION 3.22)

file(GLOB files "${IN}/*.png")
set(arrays "")
set(table "")
set(index 0)
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char k${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", k${index}, sizeof k${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUT}.new"
  "// Generated at build time by cmake/embed_pictures.cmake from the rendered pictures of assets/.\n"
  "#include \"pictures/builtin_picture_files.h\"\n\nnamespace {\n${arrays}}  // namespace\n\n"
  "const BuiltinPictureFile kBuiltinPictureFiles[] = {\n${table}};\n"
  "const size_t kBuiltinPictureFileCount = sizeof kBuiltinPictureFiles / sizeof kBuiltinPictureFiles[0];\n")
file(RENAME "${OUT}.new" "${OUT}")
