# Writes a C++ source that holds a file's bytes, so the program carries them without a toolkit's
# resource system:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=Name -P EmbedFile.cmake
# defines `const std::span<const unsigned char> Name`.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
  "// Made at build time from ${INPUT}.\n"
  "#include <span>\n\n"
  "namespace {\nconst unsigned char Bytes[] = {${bytes}};\n}\n\n"
  "extern const std::span<const unsigned char> ${SYMBOL};\n"
  "const std::span<const unsigned char> ${SYMBOL}(Bytes);\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
