# Run by CPack on the staged tree before the Debian package is made from it. Debian ships the GPL's
# text in /usr/share/common-licenses, which the package's copyright file names, so a copy of its own
# would be a second one; and stripping leaves each compiler's .comment notes in the binaries, which a
# release has no use for. Both stay in a plain `cmake --install`.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(licences ${staged})
list(FILTER licences INCLUDE REGEX "/share/doc/farrowby/LICENSE$")
if(licences)
  file(REMOVE ${licences})
endif()
set(binaries ${staged})
list(FILTER binaries INCLUDE REGEX "/bin/farrowby$|/farrowby/libfarrowby_[a-z]+\\.so$")
if(NOT binaries)
  message(FATAL_ERROR "No program in the staged tree ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(binary IN LISTS binaries)
  execute_process(COMMAND "${CPACK_OBJCOPY_EXECUTABLE}" --remove-section=.comment "${binary}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
