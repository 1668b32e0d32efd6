# Run by CTest (tests/CMakeLists.txt): the engine's include root is its own. With the engine's
# include directories, its own headers compile, while game/, app/ and SDL headers cannot be
# included; and no engine source reaches around the root with a relative path.
#   -D CXX=<compiler> -D INCLUDES=<dir;dir> -D SOURCE_DIR=<repository> -D WORK_DIR=<scratch folder>
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})

function(probe header expect_ok)
  file(WRITE ${WORK_DIR}/probe.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${flags} ${WORK_DIR}/probe.cpp RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the engine's own header ${header} does not compile with its include root:\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "an engine file can include ${header}: the engine's include root must hold the engine alone")
  endif()
endfunction()

probe("engine/core/Runtime.h" TRUE)
probe("engine/ui/DrawList.h" TRUE)
foreach(header "game/core/GameContext.h" "game/assembly/GameApp.h" "app/Renderer.h" "SDL.h" "SDL2/SDL.h" "SDL_mixer.h"
               "SDL2/SDL_ttf.h")
  probe("${header}" FALSE)
endforeach()

file(GLOB_RECURSE sources ${SOURCE_DIR}/src/engine/*.h ${SOURCE_DIR}/src/engine/*.cpp)
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "\\.\\./" OR line MATCHES "[<\"](game|app)/" OR line MATCHES "SDL")
      message(FATAL_ERROR "${source}: ${line}: the engine includes only itself, the standard library and its own libraries")
    endif()
  endforeach()
endforeach()
message(STATUS "the engine's include root is its own")
