# Makes the web page's folder beside the module: the page's own files copied,
# the manifest made from the desktop file's names (one place for the
# program's name, description and icon), and the service worker given a
# cache name from a hash of every file it keeps, so that a changed page
# replaces the old cache on the next visit and an unchanged one keeps it.
#   cmake -DKALLA=webb -DPACKNING=packaging -DUT=BUILD/webb -P webb/sida.cmake
cmake_minimum_required(VERSION 3.16)

set(SIDFILER index.html sida.js ritning.js dialoger.js aret.js stil.css)
foreach(f IN LISTS SIDFILER)
  configure_file(${KALLA}/${f} ${UT}/${f} COPYONLY)
endforeach()
configure_file(${PACKNING}/se.lonvimra.lonvimra.svg ${UT}/se.lonvimra.lonvimra.svg COPYONLY)

# The names as the desktop file gives them, the Swedish ones where it has them.
file(STRINGS ${PACKNING}/se.lonvimra.lonvimra.desktop rader ENCODING UTF-8)
foreach(rad IN LISTS rader)
  if(rad MATCHES "^Name=(.*)$")
    set(NAMN "${CMAKE_MATCH_1}")
  elseif(rad MATCHES "^Comment\\[sv\\]=(.*)$")
    set(BESKRIVNING "${CMAKE_MATCH_1}")
  elseif(rad MATCHES "^Icon=(.*)$")
    set(IKON "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT NAMN OR NOT BESKRIVNING OR NOT IKON)
  message(FATAL_ERROR "${PACKNING}/se.lonvimra.lonvimra.desktop lacks Name, Comment[sv] or Icon")
endif()
configure_file(${KALLA}/lonvimra.webmanifest.in ${UT}/lonvimra.webmanifest @ONLY)

set(CACHADE index.html sida.js ritning.js dialoger.js aret.js stil.css lonvimra.webmanifest
    se.lonvimra.lonvimra.svg lonvimra-webb.js lonvimra-webb.wasm)
set(alla "")
set(lista "")
foreach(f IN LISTS CACHADE)
  file(SHA256 ${UT}/${f} h)
  string(APPEND alla "${f} ${h}\n")
  string(APPEND lista "  './${f}',\n")
endforeach()
string(SHA256 VERSION "${alla}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILER "${lista}")
configure_file(${KALLA}/sw.js.in ${UT}/sw.js @ONLY)
