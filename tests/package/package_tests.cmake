find_package(Python3 COMPONENTS Interpreter)

# The Windows program's archive for use without installing, when the Windows build is there (the
# setup program and the Windows Installer package are tested under Wine, in tests/e2e).
if(Python3_Interpreter_FOUND AND QUENDRAVO_WINDOWS_BUILD)
  add_test(NAME package.windows-zip
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/windows_zip.py
            --program ${QUENDRAVO_WINDOWS_BUILD}/app/quendravo.exe
            --pictures ${QUENDRAVO_PICTURE_DIR})
  set_tests_properties(package.windows-zip PROPERTIES TIMEOUT 60 LABELS package)
endif()

# The Debian package: built once from the build tree, then its contents, its metadata and what
# lintian says about it are checked side by side.
find_program(QUENDRAVO_DPKG_DEB dpkg-deb)
find_program(QUENDRAVO_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(QUENDRAVO_APPSTREAMCLI appstreamcli)
find_program(QUENDRAVO_LINTIAN lintian)
find_program(QUENDRAVO_DESKTOP_FILE_VALIDATE desktop-file-validate)

if(NOT Python3_Interpreter_FOUND OR NOT QUENDRAVO_DPKG_DEB OR NOT QUENDRAVO_DPKG_SHLIBDEPS
   OR NOT QUENDRAVO_APPSTREAMCLI OR NOT QUENDRAVO_LINTIAN OR NOT QUENDRAVO_DESKTOP_FILE_VALIDATE)
  message(WARNING "python3, dpkg-dev, appstream, lintian or desktop-file-utils missing: "
                  "no package tests (scripts/bootstrap installs them)")
  return()
endif()

set(package_script ${CMAKE_CURRENT_LIST_DIR}/debian_package.py)
set(package_out ${CMAKE_BINARY_DIR}/package-test)

add_test(NAME package.build
  COMMAND ${Python3_EXECUTABLE} ${package_script} build
          --build ${CMAKE_BINARY_DIR} --cpack ${CMAKE_CPACK_COMMAND} --out ${package_out})
set_tests_properties(package.build PROPERTIES
  FIXTURES_SETUP debian_package TIMEOUT 120 LABELS package)

add_test(NAME package.contents
  COMMAND ${Python3_EXECUTABLE} ${package_script} contents
          --out ${package_out} --version ${PROJECT_VERSION})
add_test(NAME package.lintian
  COMMAND ${Python3_EXECUTABLE} ${package_script} lintian --out ${package_out})
set_tests_properties(package.contents package.lintian PROPERTIES
  FIXTURES_REQUIRED debian_package TIMEOUT 120 LABELS package)
