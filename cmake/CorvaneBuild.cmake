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

if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Put a target's output into the ready-to-copy program folder.
function(corvane_install_to_dist target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CORVANE_DIST_DIR}"
                                             LIBRARY_OUTPUT_DIRECTORY "${CORVANE_DIST_DIR}")
endfunction()
