# The browser build (emcmake, from scripts/web): the C libraries come from the prefix that
# scripts/web-deps builds with emscripten (CMAKE_PREFIX_PATH), the header-only ones from links
# to the system's headers in that prefix. Defines the targets the desktop build finds.
set(GATEFALL_WEB_PREFIX "${CMAKE_PREFIX_PATH}")
option(GATEFALL_WEB_PROFILING "Name the game's functions in the wasm, for a profile of the page" OFF)
# The browser's own exceptions: a call that may throw costs nothing until it does, where the
# emulated ones cross into JavaScript around every such call.
set(GATEFALL_WEB_FLAGS -fwasm-exceptions)
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/libcxx_compat.h")

function(gatefall_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS")
  add_library(${target} INTERFACE IMPORTED)
  set(paths)
  foreach(lib IN LISTS arg_LIBS)
    set(path "${GATEFALL_WEB_PREFIX}/lib/lib${lib}.a")
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "${path} is missing: build the browser's libraries with scripts/web-deps")
    endif()
    list(APPEND paths "${path}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GATEFALL_WEB_PREFIX}/include"
                                             INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()

gatefall_web_library(SQLite::SQLite3 LIBS sqlite3)
gatefall_web_library(OpenSSL::Crypto LIBS crypto)
gatefall_web_library(nlohmann_json::nlohmann_json)
gatefall_web_library(glm::glm)
gatefall_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath)
set_property(TARGET PkgConfig::BULLET APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${GATEFALL_WEB_PREFIX}/include/bullet")
gatefall_web_library(PkgConfig::SDL2 LIBS SDL2_ttf SDL2_image SDL2 freetype png16 z)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${GATEFALL_WEB_PREFIX}/include/SDL2")
set(SDL2_FOUND TRUE)

add_compile_options(${GATEFALL_WEB_FLAGS})
add_link_options(${GATEFALL_WEB_FLAGS})

# The fonts the renderer opens, cut to the letters the game shows (tools/web_fonts.py, with
# Debian's python3-fonttools, which another python3 on the PATH may not see). Each is preloaded
# at the path the renderer opens, a collection's first face standing in for the collection.
find_program(GATEFALL_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(GATEFALL_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                       /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
                       /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)

# The page: gatefall.html with its .js, .wasm and the assets and fonts preloaded in .data; after
# the link, the app manifest, icons, offline worker and compressed copies (tools/web_package.py).
function(gatefall_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/engine/platform/web")
  set(fontDir "${CMAKE_CURRENT_BINARY_DIR}/fonts")
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(fonts)
  set(cutFonts)
  foreach(font IN LISTS GATEFALL_WEB_FONTS)
    get_filename_component(name "${font}" NAME_WE)
    list(APPEND cutFonts "${fontDir}/${name}.ttf")
    list(APPEND fonts "SHELL:--preload-file ${fontDir}/${name}.ttf@${font}")
  endforeach()
  file(GLOB_RECURSE letterSources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.tsv" "${CMAKE_SOURCE_DIR}/assets/*.json"
                                                    "${CMAKE_SOURCE_DIR}/game/*.cpp" "${CMAKE_SOURCE_DIR}/game/*.h")
  add_custom_command(OUTPUT ${cutFonts}
    COMMAND ${GATEFALL_DEBIAN_PYTHON} "${CMAKE_SOURCE_DIR}/tools/web_fonts.py" "${fontDir}" ${GATEFALL_WEB_FONTS}
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/web_fonts.py" ${letterSources} VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${cutFonts})
  add_dependencies(${target} ${target}_fonts)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMINIFY_HTML=0  # this emscripten calls its HTML minifier wrongly
    # SDL's browser audio calls these from its JavaScript, where the linker does not see them
    # (read from a file: their names start with $, which the shell would take).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json"
    -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/page.js" "SHELL:--js-library ${web}/web_audio.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${fonts})
  if(GATEFALL_WEB_PROFILING)
    target_link_options(${target} PRIVATE --profiling-funcs)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/page.js" "${web}/web_audio.js"
                                                           "${web}/library_funcs.json" ${cutFonts})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${GATEFALL_DEBIAN_PYTHON} "${CMAKE_SOURCE_DIR}/tools/web_package.py" "$<TARGET_FILE_DIR:${target}>"
    VERBATIM)
endfunction()
