# Runs in CPack between the install into its staging folder and the making of the Debian package: strips
# the programs as Debian's dh_strip does (the symbols, and the compiler's .comment and .note sections) and
# names the changelog as Debian names a package's own.
set(root ${CPACK_TEMPORARY_DIRECTORY})
find_program(strip NAMES strip REQUIRED)
file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
foreach(file IN LISTS files)
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${strip} --remove-section=.comment --remove-section=.note ${file}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

set(doc ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME})
file(RENAME ${doc}/changelog.gz ${doc}/changelog.Debian.gz)
