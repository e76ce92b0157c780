# The program's page, as scripts/build web makes it, in Debian's headless chromium through
# WebDriver: each test opens the one HTML file from file:// in a browser of its own.
find_program(QUENDRAVO_CHROMIUM chromium)
find_program(QUENDRAVO_CHROMEDRIVER chromedriver)
# Debian's python3-selenium installs into the system's interpreter, whatever python3 is first.
set(QUENDRAVO_SYSTEM_PYTHON /usr/bin/python3)
execute_process(COMMAND ${QUENDRAVO_SYSTEM_PYTHON} -c "import selenium"
                RESULT_VARIABLE selenium_missing OUTPUT_QUIET ERROR_QUIET)
if(NOT QUENDRAVO_CHROMIUM OR NOT QUENDRAVO_CHROMEDRIVER OR selenium_missing)
  message(WARNING "chromium, chromium-driver or python3-selenium missing: no tests of the page "
                  "(scripts/bootstrap web installs them)")
else()
  set(QUENDRAVO_WEB_PAGE ${CMAKE_SOURCE_DIR}/build-web/program/app/quendravo.html CACHE FILEPATH
      "The page the browser tests open; scripts/build web makes it")
  foreach(case window keyboard counts nested error missing statistics touch zoom)
    add_test(NAME web.${case}
      COMMAND ${QUENDRAVO_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/web.py ${case}
              --page ${QUENDRAVO_WEB_PAGE} --pictures ${QUENDRAVO_PICTURE_DIR}
              --artifacts ${CMAKE_BINARY_DIR}/e2e-artifacts)
    set_tests_properties(web.${case} PROPERTIES TIMEOUT 90 LABELS web)
  endforeach()
endif()
