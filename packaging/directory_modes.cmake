# Run by CPack on the staged files before it packs them: the directories it made there took the
# umask of whoever builds (0700 under 077), and installed they would keep the programs' data from
# everyone but root.
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  message(FATAL_ERROR "no staged files in \"${CPACK_TEMPORARY_INSTALL_DIRECTORY}\"")
endif()
file(GLOB_RECURSE rf_staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS rf_staged)
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                     WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
