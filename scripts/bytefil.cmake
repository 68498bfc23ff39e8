# Writes a C++ source holding a file's bytes, so that data the programs need
# are built into them and no file beside the program can go missing:
#   cmake -DIN=file -DUT=source.cpp -DNAMN=identifier -P bytefil.cmake
# The source defines lönvimra::inbyggt::NAMN (the bytes) and NAMNStorlek.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" siffror)
math(EXPR storlek "${siffror} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
# Sixteen bytes a line, so that no line of the source is megabytes long
# (CMake's expressions know no counted repeat).
string(REPEAT "0x..," 16 sexton)
string(REGEX REPLACE "(${sexton})" "\\1\n" hex "${hex}")
file(WRITE "${UT}.tmp"
  "// Generated from ${IN}; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace lönvimra::inbyggt {\n"
  "extern const unsigned char ${NAMN}[];\n"
  "extern const std::size_t ${NAMN}Storlek;\n"
  "const unsigned char ${NAMN}[] = {\n${hex}0x00};\n"
  "const std::size_t ${NAMN}Storlek = ${storlek};\n"
  "}  // namespace lönvimra::inbyggt\n")
file(RENAME "${UT}.tmp" "${UT}")
