# The Windows downloads: a portable zip and an NSIS installer of the program, its example worlds and its
# licence, both made by make_packages.py in LUMIVA_WINDOWS_PACKAGES.
#
#   lumiva_windows_packages(<target>)     adds the target windows_packages; <target> is the program,
#                                         with lumiva_windows_resources(<target>) called on it
#   lumiva_windows_packages_of(<target>)  the same, when the project has made <target>
#
# Every time inside them is SOURCE_DATE_EPOCH from the environment of the configuration, and a new one
# makes them anew, though no file of theirs changed.
set(LUMIVA_WINDOWS_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
set(LUMIVA_WINDOWS_PACKAGES ${CMAKE_BINARY_DIR} CACHE PATH "Where the Windows zip and installer go")

function(lumiva_windows_packages target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_program(LUMIVA_MAKENSIS makensis REQUIRED)
  set(here ${LUMIVA_WINDOWS_PACKAGING})
  set(root ${here}/../..)
  get_target_property(ico ${target} LUMIVA_WINDOWS_ICO)
  get_target_property(comment ${target} LUMIVA_WINDOWS_COMMENT)
  get_target_property(publisher ${target} LUMIVA_WINDOWS_VENDOR)
  file(GLOB examples CONFIGURE_DEPENDS ${root}/examples/worlds/*.dat)
  set(base ${LUMIVA_WINDOWS_PACKAGES}/lumiva-${PROJECT_VERSION}-windows-x64)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}_packages)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  file(CONFIGURE OUTPUT ${work}/source_date_epoch.txt CONTENT "${epoch}\n")
  set(with_epoch "")
  if(NOT epoch STREQUAL "")
    set(with_epoch ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch})
  endif()
  add_custom_command(OUTPUT ${base}.zip ${base}-setup.exe
    COMMAND ${with_epoch} ${Python3_EXECUTABLE} ${here}/make_packages.py --version ${PROJECT_VERSION}
            --exe $<TARGET_FILE:${target}> --strip ${CMAKE_STRIP} --examples ${root}/examples/worlds --licence ${root}/LICENSE
            --icon ${ico} --comment ${comment} --publisher ${publisher}
            --homepage ${PROJECT_HOMEPAGE_URL}
            --work ${work} --out ${LUMIVA_WINDOWS_PACKAGES}
    DEPENDS ${target} ${ico} ${examples} ${root}/LICENSE ${here}/make_packages.py ${here}/lumiva.nsi
            ${work}/source_date_epoch.txt
    VERBATIM)
  add_custom_target(windows_packages DEPENDS ${base}.zip ${base}-setup.exe)
endfunction()

function(lumiva_windows_packages_of target)
  if(TARGET ${target})
    lumiva_windows_packages(${target})
  endif()
endfunction()
