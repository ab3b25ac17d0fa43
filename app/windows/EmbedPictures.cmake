# Writes a stored layout with its pictures, read from PICTURES at build time:
#   "@picture <class> <file>@"  the data of a published picture: the graphic's class name,
#                               the file's 32-bit size and the file itself;
#   "@bitmap <file>@"           the data of a published bitmap: the size and the file.
# Run as cmake -DTEMPLATE=<layout> -DPICTURES=<folder> -DOUTPUT=<file> -P EmbedPictures.cmake

# A byte as two hex digits.
function(hex_byte value out)
  math(EXPR value "${value}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${value}" 2 -1 value)
  string(LENGTH "${value}" digits)
  if(digits EQUAL 1)
    set(value "0${value}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The file, preceded by its size as a 32-bit little-endian number, in hex.
function(sized_file_hex path out)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${TEMPLATE}: picture ${path} does not exist")
  endif()
  file(SIZE "${path}" size)
  file(READ "${path}" bytes HEX)
  set(sizeHex "")
  foreach(shift 0 8 16 24)
    hex_byte("(${size} >> ${shift}) & 255" byte)
    string(APPEND sizeHex "${byte}")
  endforeach()
  set(${out} "${sizeHex}${bytes}" PARENT_SCOPE)
endfunction()

# Binary data as the text form writes it: in braces, 32 bytes a line.
function(binary_value hex out)
  string(TOUPPER "${hex}" hex)
  string(REPEAT "[0-9A-F]" 64 line)
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  set(${out} "{\n${hex}}" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" layout)
string(REGEX MATCHALL "@(picture [A-Za-z]+|bitmap) [A-Za-z0-9._-]+@" references "${layout}")
list(REMOVE_DUPLICATES references)
foreach(reference IN LISTS references)
  string(REGEX REPLACE "@(.*)@" "\\1" words "${reference}")
  string(REPLACE " " ";" words "${words}")
  list(GET words -1 fileName)
  sized_file_hex("${PICTURES}/${fileName}" data)
  list(GET words 0 kind)
  if(kind STREQUAL "picture")
    list(GET words 1 graphicClass)
    string(LENGTH "${graphicClass}" classLength)
    hex_byte("${classLength}" classLengthHex)
    string(HEX "${graphicClass}" classHex)
    set(data "${classLengthHex}${classHex}${data}")
  endif()
  binary_value("${data}" value)
  string(REPLACE "${reference}" "${value}" layout "${layout}")
endforeach()
file(WRITE "${OUTPUT}" "${layout}")
