# Installs the build into a fresh prefix and checks that a desktop finds everything a desktop
# program ships: the program, its starting copies, the menu entry and the icon in its XDG places.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/vellumax
          share/vellumax/Templates/ClipData.vlm share/vellumax/Templates/PadData.vlm share/vellumax/Templates/ToDoData.vlm
          share/applications/vellumax.desktop
          share/icons/hicolor/scalable/apps/vellumax.svg share/icons/hicolor/48x48/apps/vellumax.png)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/48x48/apps/vellumax.png" png LIMIT 24 HEX)
# The PNG signature, then the IHDR chunk: width and height 48 (0x30).
if(NOT png MATCHES "^89504e470d0a1a0a0000000d4948445200000030")
  message(FATAL_ERROR "the 48-pixel icon is not a 48-pixel PNG: ${png}")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/vellumax.desktop"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
message(STATUS "installed layout complete under ${PREFIX}")
