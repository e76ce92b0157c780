# The real program on a real X server of its own (Xvfb), driven through real input. Each test
# starts its own server, so they run in parallel and beside a desktop without touching it.
find_package(Python3 COMPONENTS Interpreter)
find_program(QUENDRAVO_XVFB Xvfb)
find_program(QUENDRAVO_XDOTOOL xdotool)
find_program(QUENDRAVO_IMPORT import)
find_program(QUENDRAVO_XCLIP xclip)
find_program(QUENDRAVO_DESKTOP_FILE_VALIDATE desktop-file-validate)

if(NOT Python3_Interpreter_FOUND OR NOT QUENDRAVO_XVFB OR NOT QUENDRAVO_XDOTOOL
   OR NOT QUENDRAVO_IMPORT OR NOT QUENDRAVO_XCLIP)
  message(WARNING "python3, Xvfb, xdotool, xclip or ImageMagick missing: no end-to-end tests "
                  "(scripts/bootstrap installs them)")
  return()
endif()

set(e2e_dir ${CMAKE_CURRENT_LIST_DIR})
set(e2e_artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts)

# What depends on the desktop runs on a bare X server and under a window manager (openbox).
set(desktop_cases window keyboard close-during-run close-when-idle keys-after-error-box error-boxes
    focus-cue statistics statistics-cards zoom)
find_program(QUENDRAVO_OPENBOX openbox)
function(add_desktop_test name case)
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py ${case} ${ARGN}
            --program $<TARGET_FILE:quendravo> --pictures ${QUENDRAVO_PICTURE_DIR}
            --artifacts ${e2e_artifacts})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60 LABELS e2e)
endfunction()
foreach(case ${desktop_cases})
  add_desktop_test(e2e.${case} ${case})
endforeach()
# Only a window manager draws a close box.
if(QUENDRAVO_OPENBOX)
  foreach(case ${desktop_cases} close-box)
    add_desktop_test(e2e.${case}.managed ${case} --managed)
  endforeach()
else()
  message(WARNING "openbox missing: the end-to-end tests run without a window manager only "
                  "(scripts/bootstrap installs it)")
endif()

# Broken and over-bound pictures reach the user as error boxes, and the program lives on.
add_desktop_test(e2e.hostile-pictures hostile-pictures)

add_test(NAME e2e.scaled
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py scaled --dpi 120
          --program $<TARGET_FILE:quendravo> --pictures ${QUENDRAVO_PICTURE_DIR}
          --artifacts ${e2e_artifacts})
set_tests_properties(e2e.scaled PROPERTIES TIMEOUT 60 LABELS e2e)

add_test(NAME e2e.small-font
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py small-font
          --fonts ${CMAKE_CURRENT_LIST_DIR}/../fonts/dejavu-only.conf
          --program $<TARGET_FILE:quendravo> --pictures ${QUENDRAVO_PICTURE_DIR}
          --artifacts ${e2e_artifacts})
set_tests_properties(e2e.small-font PROPERTIES TIMEOUT 60 LABELS e2e)

# What a screen reader hears, on an accessibility bus of the test's own.
find_program(QUENDRAVO_DBUS_DAEMON dbus-daemon)
if(QUENDRAVO_DBUS_DAEMON)
  add_test(NAME e2e.announce
    COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py announce
            --program $<TARGET_FILE:quendravo> --pictures ${QUENDRAVO_PICTURE_DIR}
            --artifacts ${e2e_artifacts})
  set_tests_properties(e2e.announce PROPERTIES TIMEOUT 60 LABELS e2e)
  add_test(NAME e2e.announce.foreign-session
    COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py announce
            --program $<TARGET_FILE:quendravo> --pictures ${QUENDRAVO_PICTURE_DIR}
            --artifacts ${e2e_artifacts})
  set_tests_properties(e2e.announce.foreign-session PROPERTIES TIMEOUT 60 LABELS e2e
    ENVIRONMENT "${QUENDRAVO_FOREIGN_SESSION}")
else()
  message(WARNING "dbus-daemon missing: no test of what a screen reader hears "
                  "(scripts/bootstrap installs it)")
endif()

add_test(NAME e2e.no-display
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py no-display --program $<TARGET_FILE:quendravo>
          --project-version ${PROJECT_VERSION})
set_tests_properties(e2e.no-display PROPERTIES TIMEOUT 60 LABELS e2e)

if(QUENDRAVO_DESKTOP_FILE_VALIDATE)
  add_test(NAME e2e.install
    COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py install
            --build ${CMAKE_BINARY_DIR} --cmake ${CMAKE_COMMAND} --project-version ${PROJECT_VERSION}
            --artifacts ${e2e_artifacts})
  set_tests_properties(e2e.install PROPERTIES TIMEOUT 60 LABELS e2e)
endif()

# A short run of the monkey: random clicks, keys and drags, the program must live and answer.
add_test(NAME e2e.monkey-smoke
  COMMAND ${e2e_dir}/monkey 10 --program $<TARGET_FILE:quendravo> --pictures ${QUENDRAVO_PICTURE_DIR}
          --artifacts ${e2e_artifacts})
set_tests_properties(e2e.monkey-smoke PROPERTIES TIMEOUT 90 LABELS e2e)

# The Windows build (the "windows" preset, which scripts/test builds first), under Wine, through the
# same cases: Wine owns its windows and draws their frames, so there is no managed variant.
set(QUENDRAVO_WINDOWS_BUILD "" CACHE PATH
    "The Windows build's folder; its program runs under Wine in the end-to-end tests")
find_program(QUENDRAVO_WINE64 wine64 PATHS /usr/lib/wine)
find_program(QUENDRAVO_MAKENSIS makensis)
if(NOT QUENDRAVO_WINDOWS_BUILD)
  return()
endif()
if(NOT QUENDRAVO_WINE64 OR NOT QUENDRAVO_MAKENSIS)
  message(WARNING "wine64 or makensis missing: the Windows build is not tested "
                  "(scripts/bootstrap windows installs them)")
  return()
endif()
set(wine_run
  --program ${QUENDRAVO_WINDOWS_BUILD}/app/quendravo.exe --pictures ${QUENDRAVO_PICTURE_DIR}
  --wine-prefix ${CMAKE_BINARY_DIR}/wine
  --box-reader ${QUENDRAVO_WINDOWS_BUILD}/tests/wine/read_message_box.exe
  --scroll-reader ${QUENDRAVO_WINDOWS_BUILD}/tests/wine/read_scroll_bar.exe
  --artifacts ${e2e_artifacts}/wine)
foreach(case ${desktop_cases})
  add_test(NAME e2e.wine.${case}
    COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py ${case} ${wine_run})
  set_tests_properties(e2e.wine.${case} PROPERTIES TIMEOUT 120 LABELS "e2e;wine")
endforeach()
add_test(NAME e2e.wine.window.foreign-session
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py window ${wine_run})
set_tests_properties(e2e.wine.window.foreign-session PROPERTIES TIMEOUT 120 LABELS "e2e;wine"
  ENVIRONMENT "${QUENDRAVO_FOREIGN_SESSION}")
# What a screen reader on Windows reads, through Wine's MSAA.
add_test(NAME e2e.wine.accessibility
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py accessibility ${wine_run}
          --msaa-reader ${QUENDRAVO_WINDOWS_BUILD}/tests/wine/read_accessibility.exe)
# What a screen reader, switch access or voice control on Windows does through MSAA.
add_test(NAME e2e.wine.assistive
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py assistive ${wine_run}
          --msaa-reader ${QUENDRAVO_WINDOWS_BUILD}/tests/wine/read_accessibility.exe)
add_test(NAME e2e.wine.hostile-pictures
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py hostile-pictures ${wine_run})
add_test(NAME e2e.wine.scaled
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py scaled --dpi 120 ${wine_run}
          --label-widener ${QUENDRAVO_WINDOWS_BUILD}/tests/wine/widen_labels.exe)
# The setup program and the Windows Installer package, each installed, started and uninstalled.
set(install_run ${wine_run} --project-version ${PROJECT_VERSION}
  --version-reader ${QUENDRAVO_WINDOWS_BUILD}/tests/wine/read_version.exe)
add_test(NAME e2e.wine.install
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py windows-install ${install_run})
set_tests_properties(e2e.wine.accessibility e2e.wine.assistive e2e.wine.hostile-pictures e2e.wine.scaled
  e2e.wine.install PROPERTIES TIMEOUT 120 LABELS "e2e;wine")
find_program(QUENDRAVO_WIXL wixl)
if(QUENDRAVO_WIXL)
  add_test(NAME e2e.wine.msi-install
    COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/e2e.py msi-install ${install_run})
  set_tests_properties(e2e.wine.msi-install PROPERTIES TIMEOUT 120 LABELS "e2e;wine")
else()
  message(WARNING "wixl missing: the Windows Installer package is not tested "
                  "(scripts/bootstrap windows installs it)")
endif()
# The user's real home, recorded before the first Wine case and compared after the last: Wine writes
# menu entries and icons for what it runs, and they must land in the tests' home.
add_test(NAME e2e.wine.real-home-recorded
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/real_home.py record ${CMAKE_BINARY_DIR}/real-home.json)
add_test(NAME e2e.wine.real-home-unchanged
  COMMAND ${Python3_EXECUTABLE} ${e2e_dir}/real_home.py compare ${CMAKE_BINARY_DIR}/real-home.json)
# Run alone, the comparison still needs its record.
set_tests_properties(e2e.wine.real-home-recorded PROPERTIES
  FIXTURES_SETUP "real_home;real_home_recorded")
set_tests_properties(e2e.wine.real-home-unchanged PROPERTIES
  FIXTURES_CLEANUP real_home FIXTURES_REQUIRED real_home_recorded)
get_property(wine_tests DIRECTORY PROPERTY TESTS)
list(FILTER wine_tests INCLUDE REGEX "^e2e\\.wine\\.")
list(FILTER wine_tests EXCLUDE REGEX "^e2e\\.wine\\.real-home-")
set_tests_properties(${wine_tests} PROPERTIES FIXTURES_REQUIRED real_home)
set_tests_properties(e2e.wine.real-home-recorded e2e.wine.real-home-unchanged PROPERTIES
  TIMEOUT 60 LABELS "e2e;wine")

# The tests pass whatever desktop session their caller has: some of each kind run again with the
# caller's display, Wayland display, session bus and runtime folder all gone.
foreach(case window keyboard statistics)
  add_desktop_test(e2e.${case}.foreign-session ${case})
  set_tests_properties(e2e.${case}.foreign-session PROPERTIES
    ENVIRONMENT "${QUENDRAVO_FOREIGN_SESSION}")
endforeach()
