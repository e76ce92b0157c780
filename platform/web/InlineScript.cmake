# Writes OUTPUT: the page SHELL with the program's script SCRIPT in place of {{{ SCRIPT }}} and the
# fragment FONT, the face the page carries, in place of {{{ FONT }}}, so that the page is one file
# that needs nothing beside it.
#   cmake -DSHELL=shell.html -DSCRIPT=program.js -DFONT=page-font.html -DOUTPUT=program.html
#         -P InlineScript.cmake
file(READ "${SHELL}" page)
file(READ "${SCRIPT}" script)
file(READ "${FONT}" font)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds </script, which would end the page's script early")
endif()
string(REPLACE "{{{ FONT }}}" "${font}" page "${page}")
string(REPLACE "{{{ SCRIPT }}}" "<script>\n${script}\n</script>" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
