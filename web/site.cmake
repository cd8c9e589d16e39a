# The browser build's site: the page, the game's wasm and JS, the packed assets and font, the web app
# manifest and its icons, all in one folder (build folder/site) that any static file server can serve.
# Included from the top-level CMakeLists.txt when configured through emcmake.
set(DEEPLINE_SITE ${CMAKE_BINARY_DIR}/site)

set_target_properties(deepline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${DEEPLINE_SITE})
set(DEEPLINE_SETTINGS_JS ${CMAKE_SOURCE_DIR}/platform/backend/web/settings_storage.js)
target_link_options(deepline PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
  -sEXPORTED_FUNCTIONS=_main,_deepline_button_center,_deepline_control_text
  "--pre-js=${DEEPLINE_SETTINGS_JS}")
set_property(TARGET deepline APPEND PROPERTY LINK_DEPENDS ${DEEPLINE_SETTINGS_JS})

# Assets, font, sounds and sprite atlas, packed apart from the code so changing a scene does not relink the game.
# Only what the game reads goes in: not the art's sources (the atlas is made from them), the font's
# character list, the READMEs, the drawing demo or the example scene. The atlas goes in with a palette (shrink_atlas.py).
find_program(DEEPLINE_EMSCRIPTEN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(DEEPLINE_FILE_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
file(GLOB_RECURSE DEEPLINE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(DEEPLINE_WEB_ATLAS ${CMAKE_BINARY_DIR}/web-art/atlas.png)
add_custom_command(OUTPUT ${DEEPLINE_WEB_ATLAS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-art
  COMMAND ${DEEPLINE_EMSCRIPTEN_PYTHON} ${CMAKE_SOURCE_DIR}/web/shrink_atlas.py ${DEEPLINE_ATLAS_IMAGE} ${DEEPLINE_WEB_ATLAS}
  DEPENDS ${DEEPLINE_ATLAS_IMAGE} ${CMAKE_SOURCE_DIR}/web/shrink_atlas.py
  COMMENT "Putting the sprite atlas in a palette for the page")
add_custom_command(OUTPUT ${DEEPLINE_SITE}/deepline.data ${DEEPLINE_SITE}/deepline-data.js
  COMMAND ${DEEPLINE_EMSCRIPTEN_PYTHON} ${DEEPLINE_FILE_PACKAGER} ${DEEPLINE_SITE}/deepline.data
          --preload ${CMAKE_SOURCE_DIR}/assets@/assets ${DEEPLINE_FONT}@/fonts/deepline.ttf
          ${DEEPLINE_SOUNDS_DIR}@/sounds
          ${DEEPLINE_WEB_ATLAS}@/art/atlas.png ${DEEPLINE_ATLAS_INDEX}@/art/atlas.json
          --exclude ${CMAKE_SOURCE_DIR}/assets/art ${CMAKE_SOURCE_DIR}/assets/fonts */README.md
                    ${CMAKE_SOURCE_DIR}/assets/scenes/Demo.json ${CMAKE_SOURCE_DIR}/assets/scenes/Example.json
          --js-output=${DEEPLINE_SITE}/deepline-data.js
  DEPENDS ${DEEPLINE_ASSET_FILES} ${DEEPLINE_FONT} ${DEEPLINE_SOUNDS} ${DEEPLINE_WEB_ATLAS} ${DEEPLINE_ATLAS_INDEX}
  COMMENT "Packing the assets, the font, the sounds and the sprite atlas for the page")

# The page's own files, and the icons drawn from a small script.
set(DEEPLINE_PAGE_FILES index.html page.js recording.js page.css manifest.webmanifest)
set(DEEPLINE_PAGE_OUTPUTS)
foreach(name ${DEEPLINE_PAGE_FILES})
  add_custom_command(OUTPUT ${DEEPLINE_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${name} ${DEEPLINE_SITE}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${name})
  list(APPEND DEEPLINE_PAGE_OUTPUTS ${DEEPLINE_SITE}/${name})
endforeach()
set(DEEPLINE_ICONS ${DEEPLINE_SITE}/icons/icon-192.png ${DEEPLINE_SITE}/icons/icon-512.png)
add_custom_command(OUTPUT ${DEEPLINE_ICONS}
  COMMAND ${DEEPLINE_EMSCRIPTEN_PYTHON} ${CMAKE_SOURCE_DIR}/web/make_icons.py ${DEEPLINE_SITE}/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/web/make_icons.py
  COMMENT "Drawing the web app's icons")
add_custom_target(deepline_site ALL
  DEPENDS ${DEEPLINE_SITE}/deepline.data ${DEEPLINE_PAGE_OUTPUTS} ${DEEPLINE_ICONS})

# Last, once everything is in: the compressed copies and the offline worker (finish_site.py).
add_custom_command(OUTPUT ${DEEPLINE_SITE}/sw.js
  COMMAND ${DEEPLINE_EMSCRIPTEN_PYTHON} ${CMAKE_SOURCE_DIR}/web/finish_site.py ${DEEPLINE_SITE} ${CMAKE_SOURCE_DIR}/web/sw.js
  DEPENDS deepline ${DEEPLINE_SITE}/deepline.data ${DEEPLINE_PAGE_OUTPUTS} ${DEEPLINE_ICONS}
          ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/finish_site.py
  COMMENT "Compressing the site and writing its offline worker")
add_custom_target(deepline_site_finish ALL DEPENDS ${DEEPLINE_SITE}/sw.js)
add_dependencies(deepline_site_finish deepline deepline_site)
