# The Windows program's resources: its icon, packed from the PNGs of desktop/icons at build time, the
# manifest Windows reads before the program starts, and the version in the file's properties.
#
#   lumiva_windows_resources(<target>)
#
# The resource script is compiled with MinGW's windres into an object of the target's own, outside the
# target's compile options, which are the C++ compiler's and not windres's.
set(LUMIVA_WINDOWS_SOURCES ${CMAKE_CURRENT_LIST_DIR})
set(LUMIVA_WINDOWS_ROOT ${CMAKE_CURRENT_LIST_DIR}/../..)
# The desktop's name for the program, which names its icon and desktop entry too.
set(LUMIVA_WINDOWS_APP_ID io.github.lumiva.Lumiva)

function(lumiva_windows_resources target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  if(CMAKE_RC_COMPILER)
    set(windres ${CMAKE_RC_COMPILER})
  else()
    find_program(windres NAMES x86_64-w64-mingw32-windres windres REQUIRED)
  endif()
  set(here ${LUMIVA_WINDOWS_SOURCES})
  set(root ${LUMIVA_WINDOWS_ROOT})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)

  # Every size the desktop's icon tree has, smallest first; Windows picks the nearest for each place.
  file(GLOB pngs CONFIGURE_DEPENDS ${root}/desktop/icons/*/apps/${LUMIVA_WINDOWS_APP_ID}.png)
  list(SORT pngs COMPARE NATURAL)
  set(LUMIVA_WINDOWS_ICO ${out}/lumiva.ico)
  add_custom_command(OUTPUT ${LUMIVA_WINDOWS_ICO}
    COMMAND ${Python3_EXECUTABLE} ${here}/make_ico.py ${LUMIVA_WINDOWS_ICO} ${pngs}
    DEPENDS ${here}/make_ico.py ${pngs} VERBATIM)

  # The version in the four numbers Windows shows, missing ones as 0.
  set(LUMIVA_WINDOWS_VERSION_COMMAS "")
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(number "${PROJECT_VERSION_${part}}")
    if(number STREQUAL "")
      set(number 0)
    endif()
    list(APPEND LUMIVA_WINDOWS_VERSION_COMMAS ${number})
  endforeach()
  list(JOIN LUMIVA_WINDOWS_VERSION_COMMAS "." LUMIVA_WINDOWS_VERSION)
  list(JOIN LUMIVA_WINDOWS_VERSION_COMMAS "," LUMIVA_WINDOWS_VERSION_COMMAS)

  # The rest from where the Linux desktop reads it: the licence's copyright line, the desktop entry's
  # Finnish comment.
  file(STRINGS ${root}/LICENSE LUMIVA_WINDOWS_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
  set(entry ${root}/desktop/${LUMIVA_WINDOWS_APP_ID}.desktop)
  file(STRINGS ${entry} LUMIVA_WINDOWS_COMMENT REGEX "^Comment\\[fi\\]=")
  string(REPLACE "Comment[fi]=" "" LUMIVA_WINDOWS_COMMENT "${LUMIVA_WINDOWS_COMMENT}")
  set(LUMIVA_WINDOWS_VENDOR "The Lumiva developers")
  get_target_property(LUMIVA_WINDOWS_NAME ${target} OUTPUT_NAME)
  if(NOT LUMIVA_WINDOWS_NAME)
    set(LUMIVA_WINDOWS_NAME ${target})
  endif()
  set(LUMIVA_WINDOWS_FILE_NAME ${LUMIVA_WINDOWS_NAME}.exe)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/LICENSE ${entry})

  set(LUMIVA_WINDOWS_MANIFEST ${out}/lumiva.manifest)
  configure_file(${here}/lumiva.manifest.in ${LUMIVA_WINDOWS_MANIFEST} @ONLY)
  configure_file(${here}/lumiva.rc.in ${out}/lumiva.rc @ONLY)
  # UTF-8 in, UTF-16 in the program: the comment may one day have an ä.
  add_custom_command(OUTPUT ${out}/lumiva_rc.o
    COMMAND ${windres} --codepage=65001 -O coff -i ${out}/lumiva.rc -o ${out}/lumiva_rc.o
    DEPENDS ${out}/lumiva.rc ${LUMIVA_WINDOWS_ICO} ${LUMIVA_WINDOWS_MANIFEST} VERBATIM)
  target_sources(${target} PRIVATE ${out}/lumiva_rc.o)
  # What the downloads take from here: the installer's icon, the shortcut's words.
  set_target_properties(${target} PROPERTIES LUMIVA_WINDOWS_ICO ${LUMIVA_WINDOWS_ICO}
                        LUMIVA_WINDOWS_COMMENT "${LUMIVA_WINDOWS_COMMENT}"
                        LUMIVA_WINDOWS_VENDOR "${LUMIVA_WINDOWS_VENDOR}")
endfunction()
