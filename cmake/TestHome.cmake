include_guard(GLOBAL)

# Every test runs with a home and XDG folders of the build's own: whatever a test, a toolkit or
# Wine writes for the user (caches, settings, menu entries, icons) lands there, and the user's own
# settings change no outcome. Each folder that adds tests defers a call of
# quendravo_give_tests_a_home() to its end, which comes also after a return().
set(QUENDRAVO_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${QUENDRAVO_TEST_HOME})
# A runtime folder of the build's own, for the tests that must not make or use the caller's.
set(QUENDRAVO_TEST_RUNTIME ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${QUENDRAVO_TEST_RUNTIME})
file(CHMOD ${QUENDRAVO_TEST_RUNTIME} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
function(quendravo_give_tests_a_home)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT
      HOME=${QUENDRAVO_TEST_HOME}
      XDG_CONFIG_HOME=${QUENDRAVO_TEST_HOME}/.config
      XDG_DATA_HOME=${QUENDRAVO_TEST_HOME}/.local/share
      XDG_CACHE_HOME=${QUENDRAVO_TEST_HOME}/.cache
      XDG_STATE_HOME=${QUENDRAVO_TEST_HOME}/.local/state)
  endif()
endfunction()
