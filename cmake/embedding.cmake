# embed_asset(<symbol> <file>) appends a generated source to DUSKPANE_EMBEDDED_SOURCES.
function(embed_asset symbol file)
  set(input "${PROJECT_SOURCE_DIR}/${file}")
  set(output "${PROJECT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P "${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake"
    DEPENDS "${input}" "${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake"
    VERBATIM)
  set(DUSKPANE_EMBEDDED_SOURCES ${DUSKPANE_EMBEDDED_SOURCES} "${output}" PARENT_SCOPE)
endfunction()
