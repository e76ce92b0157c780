# Writes OUTPUT: the page SHELL with the program's script SCRIPT in place of {{{ SCRIPT }}}, so that
# the page is one file that needs nothing beside it.
#   cmake -DSHELL=shell.html -DSCRIPT=program.js -DOUTPUT=program.html -P InlineScript.cmake
file(READ "${SHELL}" page)
file(READ "${SCRIPT}" script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds </script, which would end the page's script early")
endif()
string(REPLACE "{{{ SCRIPT }}}" "<script>\n${script}\n</script>" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
