# The window's pictures: drawn as SVG in assets/ and rendered with rsvg-convert at build time, once in
# the built-in look, compiled into the pictures library (builtin_cpp) with their doubles for screens
# at 200 % and the program's icon, and once per shipped theme, packed as a theme archive into the
# "gfx" folder beside the executable.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(assets ${PROJECT_SOURCE_DIR}/assets)
file(GLOB picture_sources CONFIGURE_DEPENDS ${assets}/icons/*.svg ${assets}/buttons/*.svg)
set(render_script ${PROJECT_SOURCE_DIR}/cmake/render_pictures.cmake)

# The program's icon: drawn once as SVG, rendered at the sizes desktops look for, both for the
# windows (built in) and for the icon theme (cmake/install.cmake).
set(app_icon ${assets}/app/vantorel.svg)
set(app_icon_sizes 16 22 24 32 48 64 128 256)

set(builtin_folder ${CMAKE_BINARY_DIR}/pictures/builtin)
set(builtin_cpp ${CMAKE_BINARY_DIR}/pictures/builtin_picture_files.cpp)
add_custom_command(OUTPUT ${builtin_cpp}
  COMMAND ${CMAKE_COMMAND} -DRSVG=${RSVG_CONVERT} -DASSETS=${assets} -DSTYLE=${assets}/builtin.css
          -DOUT=${builtin_folder} -DBANNER=ON -DDOUBLES=ON
          -DAPP_ICON=${app_icon} "-DAPP_ICON_SIZES=${app_icon_sizes}" -P ${render_script}
  COMMAND ${CMAKE_COMMAND} -DIN=${builtin_folder} -DOUT=${builtin_cpp}
          -P ${PROJECT_SOURCE_DIR}/cmake/embed_pictures.cmake
  DEPENDS ${picture_sources} ${assets}/banner.svg ${assets}/builtin.css ${app_icon} ${render_script}
          ${PROJECT_SOURCE_DIR}/cmake/embed_pictures.cmake
  COMMENT "Rendering the built-in pictures"
  VERBATIM)
# The pictures library (src/pictures/) compiles it; a custom command's rule stays in its own folder.
add_custom_target(builtin_pictures DEPENDS ${builtin_cpp})

# Each theme folder holds theme.cfg, look.css and, when the look needs filters, defs.svg.
set(theme_archives "")
foreach(theme handdrawn outline)
  set(source ${assets}/themes/${theme})
  set(rendered ${CMAKE_BINARY_DIR}/pictures/${theme})
  set(archive ${CMAKE_BINARY_DIR}/gfx/${theme}.zip)
  set(defs "")
  if(EXISTS ${source}/defs.svg)
    set(defs ${source}/defs.svg)
  endif()
  add_custom_command(OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -DRSVG=${RSVG_CONVERT} -DASSETS=${assets} -DSTYLE=${source}/look.css
            -DDEFS=${defs} -DOUT=${rendered} -P ${render_script}
    COMMAND ${CMAKE_COMMAND} -DIN=${rendered} -DCONFIG=${source}/theme.cfg -DZIP=${archive}
            -P ${PROJECT_SOURCE_DIR}/cmake/pack_theme.cmake
    DEPENDS ${picture_sources} ${source}/theme.cfg ${source}/look.css ${defs} ${render_script}
            ${PROJECT_SOURCE_DIR}/cmake/pack_theme.cmake
    COMMENT "Building the theme archive gfx/${theme}.zip"
    VERBATIM)
  list(APPEND theme_archives ${archive})
endforeach()
add_custom_target(themes ALL DEPENDS ${theme_archives})
