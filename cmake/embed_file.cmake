# Turns a binary file into a C++ source holding its exact bytes, so that the
# native and the Windows builds embed the same data without a resource compiler.
# Called as: cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include \"assets/embedded.h\"\n"
  "namespace duskpane::assets {\n"
  "static const unsigned char data[] = {\n${bytes}0};\n"
  "const EmbeddedFile ${SYMBOL}{data, ${byteCount}};\n"
  "}\n")
