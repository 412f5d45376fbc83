# Included by the install script: writes a manual page with the folders it names as this install puts
# them, under the prefix the install is given (`cmake --install --prefix`, or the package's /usr) rather
# than the one the build was configured with. Compressed as Debian wants manual pages.
cmake_policy(VERSION 3.25)

# Installs `source` as `destination` (under the prefix unless absolute, ending in .gz), with every
# @LUMIVA_EXAMPLES@ in it replaced by the installed folder `examples` (likewise under the prefix).
function(lumiva_install_manual source destination examples)
  foreach(path destination examples)
    if(NOT IS_ABSOLUTE "${${path}}")
      set(${path} "${CMAKE_INSTALL_PREFIX}/${${path}}")
    endif()
  endforeach()
  file(READ "${source}" text)
  string(REPLACE "@LUMIVA_EXAMPLES@" "${examples}" text "${text}")
  set(page "$ENV{DESTDIR}${destination}")
  message(STATUS "Installing: ${page}")
  get_filename_component(folder "${page}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${page}.plain" "${text}")
  # -n: no name and no time inside, so that the same page gives the same bytes.
  execute_process(COMMAND gzip -9n INPUT_FILE "${page}.plain" OUTPUT_FILE "${page}" RESULT_VARIABLE failed)
  file(REMOVE "${page}.plain")
  if(failed)
    message(FATAL_ERROR "gzip could not write ${page}")
  endif()
  file(CHMOD "${page}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
