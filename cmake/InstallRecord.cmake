# Included by the install script: notes what the installs from this build folder put on disk, so that the
# uninstall target can take away exactly that. lumiva_start_record() runs before the first file is
# installed; from then on the record is written again after every install step, so that an install that
# stops halfway still leaves a record of what it did put there. The record names every file with DESTDIR
# included, as a full path, and every folder that an install made.
#
# A record is added to, never replaced: whatever an earlier install from this build folder put on disk stays
# named until an uninstall takes it away, also when another user (root, after `sudo cmake --install`) made
# that install and owns its record. Each write makes a new file and renames it over the record, which needs
# only the build folder to be writable.
# The install script itself runs under old policies; these functions keep today's.
cmake_policy(VERSION 3.25)

# `build` is the build folder, `record` the record in it.
function(lumiva_start_record build record)
  # A relative DESTDIR names a folder below the one the install runs in, where the files go.
  set(destdir "$ENV{DESTDIR}")
  if(NOT destdir STREQUAL "")
    cmake_path(ABSOLUTE_PATH destdir BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    string(REGEX REPLACE "/$" "" destdir "${destdir}")
  endif()
  set(root "${destdir}${CMAKE_INSTALL_PREFIX}")

  # Before anything is installed: an install that could not be recorded could not be taken away either.
  string(RANDOM LENGTH 8 tag)
  set(probe "${record}.${tag}.new")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${probe}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "Nothing was installed: this user may not write the record of the install in ${build}, "
                        "and an install without its record could not be uninstalled.")
  endif()
  file(REMOVE "${probe}")
  set(earlier "")
  if(EXISTS "${record}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${record}" OUTPUT_VARIABLE earlier RESULT_VARIABLE failed
                    ERROR_QUIET)
    if(failed)
      message(FATAL_ERROR "Nothing was installed: this user may not read ${record}, the record of the earlier "
                          "installs, which the record of this one must keep.")
    endif()
  endif()
  # CMake's own list of the last install's files, left by another user, could not be written again at the end.
  set(manifest "${build}/install_manifest.txt")
  if(EXISTS "${manifest}")
    execute_process(COMMAND test -w "${manifest}" RESULT_VARIABLE readOnly)
    if(readOnly)
      file(REMOVE "${manifest}")
    endif()
  endif()

  # The folders already there: those under the install's root and the root's own ancestors.
  set(folders "")
  if(IS_DIRECTORY "${root}")
    execute_process(COMMAND find "${root}" -type d OUTPUT_VARIABLE found COMMAND_ERROR_IS_FATAL ANY)
    string(STRIP "${found}" found)
    string(REPLACE "\n" ";" folders "${found}")
  endif()
  set(folder "${root}")
  while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
    if(IS_DIRECTORY "${folder}")
      list(APPEND folders "${folder}")
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()

  string(REPLACE "\n" ";" earlier "${earlier}")
  set(earlierFiles "${earlier}")
  list(FILTER earlierFiles INCLUDE REGEX "^file ")
  list(TRANSFORM earlierFiles REPLACE "^file " "")
  set(earlierFolders "${earlier}")
  list(FILTER earlierFolders INCLUDE REGEX "^folder ")
  list(TRANSFORM earlierFolders REPLACE "^folder " "")
  set_property(GLOBAL PROPERTY LUMIVA_RECORD "${record}")
  set_property(GLOBAL PROPERTY LUMIVA_DESTDIR "${destdir}")
  set_property(GLOBAL PROPERTY LUMIVA_FOLDERS_BEFORE "${folders}")
  set_property(GLOBAL PROPERTY LUMIVA_FILES "${earlierFiles}")
  set_property(GLOBAL PROPERTY LUMIVA_MADE "${earlierFolders}")
  set_property(GLOBAL PROPERTY LUMIVA_SEEN 0)
  # Every install step adds its files to this list, also a step that fails partway.
  variable_watch(CMAKE_INSTALL_MANIFEST_FILES lumiva_manifest_changed)
  lumiva_write_record()
endfunction()

function(lumiva_manifest_changed variable access)
  if(access STREQUAL "MODIFIED_ACCESS")
    lumiva_write_record()
  endif()
endfunction()

# Writes the record: a line "file PATH" for each installed file, then "folder PATH" for each folder that was
# not there before, the deepest first so that each can be taken away once it is empty. Folders that an
# earlier install made count as made by this one too, when it puts files in them again: installing twice
# and then uninstalling leaves no empty folder behind. Only the files the manifest gained since the last
# write are looked at: the folders that were there may be many, as in an install into /usr.
function(lumiva_write_record)
  get_property(record GLOBAL PROPERTY LUMIVA_RECORD)
  get_property(destdir GLOBAL PROPERTY LUMIVA_DESTDIR)
  get_property(before GLOBAL PROPERTY LUMIVA_FOLDERS_BEFORE)
  get_property(files GLOBAL PROPERTY LUMIVA_FILES)
  get_property(made GLOBAL PROPERTY LUMIVA_MADE)
  get_property(seen GLOBAL PROPERTY LUMIVA_SEEN)
  set(added "")
  list(LENGTH CMAKE_INSTALL_MANIFEST_FILES count)
  if(count GREATER seen)
    list(SUBLIST CMAKE_INSTALL_MANIFEST_FILES ${seen} -1 added)
  endif()
  foreach(file IN LISTS added)
    # The manifest leaves DESTDIR out; the record keeps the path where the file really is.
    set(file "${destdir}${file}")
    list(APPEND files "${file}")
    get_filename_component(folder "${file}" DIRECTORY)
    while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
      list(FIND made "${folder}" ours)
      if(ours GREATER_EQUAL 0)
        break()  # and so are its parents, or they were there before
      endif()
      list(FIND before "${folder}" there)
      if(there GREATER_EQUAL 0)
        break()
      endif()
      list(APPEND made "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(REMOVE_DUPLICATES made)
  list(SORT made)
  list(REVERSE made)
  set_property(GLOBAL PROPERTY LUMIVA_FILES "${files}")
  set_property(GLOBAL PROPERTY LUMIVA_MADE "${made}")
  set_property(GLOBAL PROPERTY LUMIVA_SEEN ${count})
  set(lines "")
  foreach(file IN LISTS files)
    string(APPEND lines "file ${file}\n")
  endforeach()
  foreach(folder IN LISTS made)
    string(APPEND lines "folder ${folder}\n")
  endforeach()
  lumiva_replace_file("${record}" "${lines}")
endfunction()

# Writes `content` into a new file beside `path` and renames it over `path`: a reader never sees half a
# record, and a record that belongs to another user is replaced as long as its folder may be written.
function(lumiva_replace_file path content)
  string(RANDOM LENGTH 8 tag)
  set(new "${path}.${tag}.new")
  file(WRITE "${new}" "${content}")
  file(RENAME "${new}" "${path}" RESULT failed)
  if(failed)
    file(REMOVE "${new}")
    message(FATAL_ERROR "Could not write the record ${path}: ${failed}")
  endif()
endfunction()
