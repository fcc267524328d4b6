# Compiler settings shared by every target of the project.

# corvane_target_defaults(<target>): warnings as errors and, on Windows,
# the wide-character Win32 API.
function(corvane_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(WIN32)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                 _WIN32_WINNT=0x0601 WINVER=0x0601)
  endif()
endfunction()

# corvane_gui_program(<target>): a Windows program with a wide-character entry point.
function(corvane_windows_program target)
  corvane_target_defaults(${target})
  target_link_options(${target} PRIVATE -municode)
endfunction()

# Sections aligned to pages in the file as in memory, so the loader maps each
# image from its file instead of copying it into the process's private memory.
if(WIN32)
  add_link_options(-Wl,--file-alignment=0x1000)
endif()

# Wine maps an image from its file and Linux maps the cached pages around each
# page touched, so nearly all of a program's code stays resident from its start
# and counts as its private memory (no other process maps the file). The
# programs are built small: optimised for size (the few loops over pixels ask
# for speed themselves), without the functions nothing calls, and without
# symbols or debugging records, which nothing reads at run time. Not
# -fdata-sections: for Windows it puts zero-filled statics into the file's
# initialised data, where the configuration records' zero pages would be read
# from the file instead of staying untouched.
if(WIN32)
  set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
  add_compile_options(-ffunction-sections)
  add_link_options(-Wl,--gc-sections -s)
endif()

if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Put a target's output into the ready-to-copy program folder; the packages
# of that folder depend on every target listed in CORVANE_DIST_TARGETS.
function(corvane_install_to_dist target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CORVANE_DIST_DIR}"
                                             LIBRARY_OUTPUT_DIRECTORY "${CORVANE_DIST_DIR}")
  set_property(GLOBAL APPEND PROPERTY CORVANE_DIST_TARGETS ${target})
endfunction()

# CORVANE_PYTHON: the first python3 on PATH that has Pillow, which draws the
# skins and the program icon (a python3 of a version manager earlier on PATH
# may lack it).
if(NOT CORVANE_PYTHON)
  string(REPLACE ":" ";" corvane_path_dirs "$ENV{PATH}")
  foreach(dir IN LISTS corvane_path_dirs)
    if(NOT CORVANE_PYTHON AND EXISTS "${dir}/python3")
      execute_process(COMMAND "${dir}/python3" -c "import PIL" RESULT_VARIABLE has_pillow
                      OUTPUT_QUIET ERROR_QUIET)
      if(has_pillow EQUAL 0)
        set(CORVANE_PYTHON "${dir}/python3" CACHE FILEPATH "Python 3 with Pillow")
      endif()
    endif()
  endforeach()
  if(NOT CORVANE_PYTHON)
    message(FATAL_ERROR "No python3 with Pillow on PATH; scripts/setup installs Debian's python3-pil")
  endif()
endif()
