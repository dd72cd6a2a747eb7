# The folders of app/ in their order (app/LAYERS, comments and blank lines left
# out): a library of one may link only libraries of itself and of the folders
# before it. The includes are checked by the test app_layers.
#
# In script mode it checks one library, so that a test can show the refusal:
#   cmake -DUGYV_SOURCE_ROOT=<root> -DNAME=<library> -DFOLDER=<folder below app/>
#         "-DDEPS=<libs>" -P cmake/AppLayers.cmake
file(STRINGS ${UGYV_SOURCE_ROOT}/app/LAYERS UGYV_APP_LAYERS REGEX "^[a-z]")

# Stops when the library name of app/<folder> links a library of a later app/
# folder, or its folder is not in app/LAYERS.
function(ugyv_check_app_layer name folder)
  string(REGEX REPLACE "/.*" "" own ${folder})
  list(FIND UGYV_APP_LAYERS ${own} own_layer)
  if(own_layer LESS 0)
    message(FATAL_ERROR "app/${own} is not in app/LAYERS: write it where it belongs")
  endif()
  foreach(dep ${ARGN})
    if(dep MATCHES "^app_([a-z]+)")
      list(FIND UGYV_APP_LAYERS ${CMAKE_MATCH_1} dep_layer)
      if(dep_layer GREATER own_layer)
        message(FATAL_ERROR "${name} (app/${folder}) links ${dep}: ${own} may not use ${CMAKE_MATCH_1}, "
                            "a later folder in app/LAYERS")
      endif()
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND FOLDER)
  ugyv_check_app_layer(${NAME} ${FOLDER} ${DEPS})
  message(STATUS "${NAME} (app/${FOLDER}) keeps to app/LAYERS")
endif()
