# Writes a C++ source that holds a text file as a string: cmake -DINPUT=FILE -DOUTPUT=FILE.cpp
# -DNAMESPACE=ns -DNAME=name -P embed_text.cmake gives `std::string_view ns::name()`.
file(READ "${INPUT}" content)
string(FIND "${content}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the end mark of the string")
endif()
file(WRITE "${OUTPUT}.new"
  "// Written by embed_text.cmake from ${INPUT}.\n"
  "#include <string_view>\n"
  "namespace ${NAMESPACE} {\n"
  "std::string_view ${NAME}()\n{\n"
  "    static constexpr char text[] = R\"embedded(${content})embedded\";\n"
  "    return {text, sizeof text - 1};\n}\n}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
