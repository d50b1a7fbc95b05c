# The browser build's output in the build folder: ninefold.js and ninefold.wasm, our own
# page (emscripten's generated page is not used), and a subset of Noto Sans CJK (face JP)
# holding what the game's texts use, Latin, kana and every Hangul syllable.
set(page_dir ${CMAKE_CURRENT_SOURCE_DIR}/ninefold/web)
set_target_properties(ninefold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
target_link_options(ninefold PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal -lwebsocket.js
  -sEXPORTED_RUNTIME_METHODS=FS)

find_program(NINEFOLD_PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(NINEFOLD_CJK_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc CACHE FILEPATH
    "The Noto Sans CJK collection the web build's font is cut from")
set(font_out ${CMAKE_BINARY_DIR}/NotoSansCJK-Regular.otf)
set(chars ${CMAKE_BINARY_DIR}/font-chars.txt)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${font_out}
  COMMAND ${Python3_EXECUTABLE} ${page_dir}/font_chars.py ${chars} ${PROJECT_SOURCE_DIR}/src
  COMMAND ${NINEFOLD_PYFTSUBSET} ${NINEFOLD_CJK_FONT} --font-number=0 --text-file=${chars}
          "--unicodes=U+0020-007E,U+00A0-017F,U+2000-206F,U+3000-30FF,U+FF00-FFEF,U+AC00-D7A3"
          --layout-features=* --output-file=${font_out}
  DEPENDS ${page_dir}/font_chars.py ${text_sources} ${NINEFOLD_CJK_FONT}
  COMMENT "Cutting the web build's font"
  VERBATIM)

set(page_outputs ${font_out})
foreach(file index.html shell.js)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_dir}/${file} ${CMAKE_BINARY_DIR}/${file}
    DEPENDS ${page_dir}/${file}
    VERBATIM)
  list(APPEND page_outputs ${CMAKE_BINARY_DIR}/${file})
endforeach()
add_custom_target(ninefold-page ALL DEPENDS ${page_outputs})
add_dependencies(ninefold ninefold-page)
