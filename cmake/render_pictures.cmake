# Renders the window's pictures from their vector sources in one look (a stylesheet, and optionally
# SVG definitions such as filters that the stylesheet refers to) into PNG files:
#   icons/<Name>.svg    →  <Name>_16.png <Name>_24.png <Name>_32.png <Name>_48.png <Name>_64.png
#   buttons/<Name>.svg  →  button_<Name>.png at the size the source declares
#   banner.svg          →  banner.png (with -DBANNER=ON)
# With -DDOUBLES=ON, for screens scaled to 200 %, also every picture at twice its size:
#   icons/<Name>.svg    →  <Name>_96.png <Name>_128.png (the doubles of 16 to 32 are among the above)
#   buttons/<Name>.svg  →  button_<Name>@2x.png
#   banner.svg          →  banner@2x.png (with -DBANNER=ON)
# With -DAPP_ICON=<file.svg> and -DAPP_ICON_SIZES=<list>, the program's own icon at those sizes:
#   vantorel_16.png … vantorel_256.png
# Every source is wrapped, after the look's definitions, in <g class="look size-N"> for an icon
# rendered at N pixels and in <g class="look button"> for a button, so that a stylesheet can treat a
# whole picture at once and draw its lines to suit the size. Variables: RSVG, ASSETS, STYLE, OUT,
# optional DEFS, BANNER, DOUBLES, APP_ICON and APP_ICON_SIZES.
cmake_minimum_required(VERSION 3.22)

set(icon_sizes 16 24 32 48 64)
if(DOUBLES)
  list(APPEND icon_sizes 96 128)
endif()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/sources")
set(defs "")
if(DEFS)
  file(READ "${DEFS}" defs)
endif()

function(wrap_source source classes result)
  get_filename_component(name "${source}" NAME_WE)
  file(READ "${source}" text)
  string(REGEX REPLACE "(<svg[^>]*>)" "\\1${defs}<g class=\"look ${classes}\">" text "${text}")
  string(REPLACE "</svg>" "</g></svg>" text "${text}")
  set(wrapped "${OUT}/sources/${name}-${classes}.svg")
  file(WRITE "${wrapped}" "${text}")
  set(${result} "${wrapped}" PARENT_SCOPE)
endfunction()

# rsvg-convert spends most of its time starting up, so the sizes of one icon are rendered by
# concurrent processes: execute_process starts all its commands at once.
file(GLOB icons "${ASSETS}/icons/*.svg")
foreach(icon IN LISTS icons)
  get_filename_component(name "${icon}" NAME_WE)
  set(commands "")
  foreach(size IN LISTS icon_sizes)
    wrap_source("${icon}" size-${size} source)
    list(APPEND commands COMMAND "${RSVG}" -w ${size} -h ${size} -s "${STYLE}" -o "${OUT}/${name}_${size}.png" "${source}")
  endforeach()
  execute_process(${commands} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB buttons "${ASSETS}/buttons/*.svg")
set(commands "")
foreach(button IN LISTS buttons)
  get_filename_component(name "${button}" NAME_WE)
  wrap_source("${button}" button source)
  list(APPEND commands COMMAND "${RSVG}" -s "${STYLE}" -o "${OUT}/button_${name}.png" "${source}")
  if(DOUBLES)
    list(APPEND commands COMMAND "${RSVG}" -z 2 -s "${STYLE}" -o "${OUT}/button_${name}@2x.png" "${source}")
  endif()
endforeach()
if(BANNER)
  list(APPEND commands COMMAND "${RSVG}" -o "${OUT}/banner.png" "${ASSETS}/banner.svg")
  if(DOUBLES)
    list(APPEND commands COMMAND "${RSVG}" -z 2 -o "${OUT}/banner@2x.png" "${ASSETS}/banner.svg")
  endif()
endif()
execute_process(${commands} COMMAND_ERROR_IS_FATAL ANY)

if(APP_ICON)
  set(commands "")
  foreach(size IN LISTS APP_ICON_SIZES)
    list(APPEND commands COMMAND "${RSVG}" -w ${size} -h ${size} -o "${OUT}/vantorel_${size}.png" "${APP_ICON}")
  endforeach()
  execute_process(${commands} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(REMOVE_RECURSE "${OUT}/sources")
