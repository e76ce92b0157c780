# The program's page, as scripts/build web makes it, in three browser engines: headless chromium
# and WebKitGTK (on an Xvfb of its own) through WebDriver, Firefox through the WebDriver BiDi it
# carries. Each test opens the one HTML file from file:// in a browser of its own.
# Debian's python3-selenium and python3-websocket install into the system's interpreter, whatever
# python3 is first.
set(QUENDRAVO_SYSTEM_PYTHON /usr/bin/python3)
set(QUENDRAVO_WEB_PAGE ${CMAKE_SOURCE_DIR}/build-web/program/app/quendravo.html CACHE FILEPATH
    "The page the browser tests open; scripts/build web makes it")
set(web_cases window keyboard focus assistive counts nested error pictures missing statistics cards touch zoom keys
    panes phone tablet pauses)
# Firefox and WebKitGTK take longer to start and to paint the page first.
set(web_timeout_chromium 90)
set(web_timeout_firefox 120)
set(web_timeout_webkit 120)
# WebKitGTK has no headless mode: its cases start an X server, as the end-to-end cases do, and the
# quick preset leaves them out with those.
set(web_labels_chromium web)
set(web_labels_firefox web)
set(web_labels_webkit web e2e)
foreach(engine chromium firefox webkit)
  # engines.py knows where each engine's browser and driver are, and says what of them is missing.
  execute_process(COMMAND ${QUENDRAVO_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/engines.py
                          --missing ${engine}
                  OUTPUT_VARIABLE missing OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE unusable)
  if(unusable)
    if(NOT missing)
      set(missing "${QUENDRAVO_SYSTEM_PYTHON}")
    endif()
    message(WARNING "${missing} missing: no tests of the page in ${engine} "
                    "(scripts/bootstrap web installs them)")
    continue()
  endif()
  foreach(case ${web_cases})
    add_test(NAME web.${engine}.${case}
      COMMAND ${QUENDRAVO_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/web.py ${case} --engine ${engine}
              --page ${QUENDRAVO_WEB_PAGE} --pictures ${QUENDRAVO_PICTURE_DIR}
              --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts --version ${PROJECT_VERSION})
    set_tests_properties(web.${engine}.${case} PROPERTIES
      TIMEOUT ${web_timeout_${engine}} LABELS "${web_labels_${engine}}")
  endforeach()
  # A short run of the monkey: random input for 10 seconds, and the page still whole after it.
  add_test(NAME web.${engine}.monkey-smoke
    COMMAND ${QUENDRAVO_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/monkey 10 --engine ${engine}
            --seed 29 --page ${QUENDRAVO_WEB_PAGE} --pictures ${QUENDRAVO_PICTURE_DIR}
            --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts)
  set_tests_properties(web.${engine}.monkey-smoke PROPERTIES
    TIMEOUT 240 LABELS "${web_labels_${engine}}")
  # As a caller whose desktop session has gone would run it.
  add_test(NAME web.${engine}.window.foreign-session
    COMMAND ${QUENDRAVO_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/web.py window --engine ${engine}
            --page ${QUENDRAVO_WEB_PAGE} --pictures ${QUENDRAVO_PICTURE_DIR}
            --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts --version ${PROJECT_VERSION})
  set_tests_properties(web.${engine}.window.foreign-session PROPERTIES
    TIMEOUT ${web_timeout_${engine}} LABELS "${web_labels_${engine}}"
    ENVIRONMENT "${QUENDRAVO_FOREIGN_SESSION}")
endforeach()
