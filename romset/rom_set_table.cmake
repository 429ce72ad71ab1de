# Compiles the ROM-set description (IN) into the table rows of the loader (OUT).
# Run as: cmake -DIN=description -DOUT=rows.inc -P rom_set_table.cmake
#
# Every line is blank, a comment, or one row:
#   name alternative size crc32   [# comment]
# with "-" for no alternative. Anything else stops the build with the line.

if(NOT EXISTS "${IN}")
  message(FATAL_ERROR "ROM-set description not found: ${IN}")
endif()

file(READ "${IN}" text)
if(text MATCHES "[;\\[\\]\\\\\"]")
  message(FATAL_ERROR "${IN}: the characters ; [ ] \\ and \" are not allowed")
endif()
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(name_re "[A-Za-z0-9][A-Za-z0-9._-]*")
set(number_re "0[xX][0-9A-Fa-f]+|[0-9]+")
set(row_re "^[ \t]*(${name_re})[ \t]+(-|${name_re})[ \t]+(${number_re})[ \t]+(${number_re})[ \t]*(#.*)?$")

set(rows "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^[ \t]*(#.*)?$")
    continue()
  endif()
  if(NOT line MATCHES "${row_re}")
    message(FATAL_ERROR "${IN}:${number}: not a row (name alternative size crc32): ${line}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(alternative "${CMAKE_MATCH_2}")
  set(size "${CMAKE_MATCH_3}")
  set(crc "${CMAKE_MATCH_4}")
  foreach(value IN ITEMS "${size}" "${crc}")
    if(value MATCHES "^0[xX]" AND value MATCHES "^0[xX].........")
      message(FATAL_ERROR "${IN}:${number}: ${value} does not fit in 32 bits")
    endif()
  endforeach()
  if(alternative STREQUAL "-")
    set(alternative "nullptr")
  else()
    set(alternative "\"${alternative}\"")
  endif()
  string(APPEND rows "    {\"${name}\", ${alternative}, ${crc}u, ${size}u},\n")
endforeach()

file(WRITE "${OUT}.tmp"
  "// Generated at build time from the ROM-set description; do not edit.\n"
  "${rows}")
configure_file("${OUT}.tmp" "${OUT}" COPYONLY)
file(REMOVE "${OUT}.tmp")
