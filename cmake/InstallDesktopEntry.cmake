# Runs at install time (install(SCRIPT)): CMAKE_INSTALL_PREFIX is the prefix of this
# install (`cmake --install BUILD --prefix P` included), and file(INSTALL) puts the
# files under DESTDIR when it is set. Set by the install rules before this script:
# TINDREL_DESKTOP_TEMPLATE, TINDREL_DESKTOP_OUT, TINDREL_MIME_TYPES, TINDREL_DATADIR.

# The entry starts the launcher through the link in <prefix>/bin.
set(_program "${CMAKE_INSTALL_PREFIX}/bin/tindrel")
set(TINDREL_TRY_EXEC "${_program}")
# Exec is split like a command line: a path with blanks or other reserved characters
# goes in double quotes, with ", `, $ and \ escaped inside them (and every \ doubled
# once more by the key's own string escapes); a % is written %% (a field code).
if(_program MATCHES "[^A-Za-z0-9/._+-]")
  string(REPLACE "\\" "\\\\" _quoted "${_program}")
  string(REPLACE "\"" "\\\"" _quoted "${_quoted}")
  string(REPLACE "`" "\\`" _quoted "${_quoted}")
  string(REPLACE "$" "\\$" _quoted "${_quoted}")
  string(REPLACE "\\" "\\\\" _quoted "${_quoted}")
  string(REPLACE "%" "%%" _quoted "${_quoted}")
  set(TINDREL_EXEC "\"${_quoted}\"")
  string(REPLACE "\\" "\\\\" TINDREL_TRY_EXEC "${_program}")
else()
  set(TINDREL_EXEC "${_program}")
endif()
configure_file("${TINDREL_DESKTOP_TEMPLATE}" "${TINDREL_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TINDREL_DATADIR}/applications" TYPE FILE
     FILES "${TINDREL_DESKTOP_OUT}")

# <prefix>/bin/tindrel: a relative link to the launcher, so the staged tree works
# wherever it is unpacked.
set(_link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/tindrel")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
message(STATUS "Installing: ${_link} -> ../lib/tindrel/tindrel")
file(CREATE_LINK "../lib/tindrel/tindrel" "${_link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_link}")
