# The uninstall target: takes away what the last install from this build folder put on disk, as its record
# names it, and then the folders that install made, once they are empty. Anything else stays, and so do
# the users' own worlds in their data folders. Run with -DRECORD=the record.
#
# What cannot be removed (the install was made by another user, say root) is named, the target fails, and
# the record keeps what is still there for another try.
if(NOT EXISTS "${RECORD}")
  message(STATUS "Nothing to remove: no install from this build folder is recorded in ${RECORD}")
  return()
endif()
file(STRINGS "${RECORD}" lines)
set(left "")
set(stuck "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^(file|folder) " "" path "${line}")
  if(line MATCHES "^file ")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(STATUS "Removing ${path}")
      file(REMOVE "${path}")
      # file(REMOVE) says nothing when it cannot remove a file.
      if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        list(APPEND stuck "${path}")
        string(APPEND left "${line}\n")
      endif()
    endif()
  elseif(IS_DIRECTORY "${path}")
    file(GLOB inside LIST_DIRECTORIES true "${path}/*" "${path}/.*")
    if(inside)
      message(STATUS "Keeping ${path}: there are other files in it")
      string(APPEND left "${line}\n")
    else()
      message(STATUS "Removing ${path}")
      file(REMOVE_RECURSE "${path}")
    endif()
  endif()
endforeach()
if(stuck)
  file(WRITE "${RECORD}" "${left}")
  list(JOIN stuck "\n  " names)
  message(FATAL_ERROR "Could not remove, as this user may not:\n  ${names}\n"
                      "Run the uninstall target as the user who installed (for example with sudo).")
endif()
file(REMOVE "${RECORD}")
