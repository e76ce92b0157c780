# Writes the fuzzer's seeds into OUT: every picture of the folder PICTURES, and from each, made
# small (1/8) so that the search runs them whole and fast, the kinds of JPEG the decoder's bounds
# must hold for: baseline, progressive, arithmetic-coded (sequential and progressive), with a
# restart marker after every block row, with odd sampling factors, and grey.
#   cmake -DPICTURES=DIR -DOUT=DIR -P MakeSeeds.cmake
foreach(tool djpeg cjpeg jpegtran)
  find_program(${tool}_program ${tool} REQUIRED)
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(GLOB pictures "${PICTURES}/*.jpg")
list(LENGTH pictures count)
if(count EQUAL 0)
  message(FATAL_ERROR "no pictures in ${PICTURES}")
endif()

# Each variant: a name, and cjpeg's options for the small picture, or jpegtran's for the small
# baseline one.
set(variants
  "baseline|cjpeg -optimize"
  "progressive|jpegtran -progressive"
  "arithmetic|jpegtran -arithmetic"
  "arithmetic-progressive|jpegtran -arithmetic -progressive"
  "restarts|cjpeg -restart 1 -optimize"
  "sampling-2x1|cjpeg -sample 2x1,1x1,1x1"
  "sampling-1x2-3x1|cjpeg -sample 1x2,3x1,1x1"
  "sampling-4x2|cjpeg -sample 4x2,1x1,1x1 -progressive"
  "grey-restarts|cjpeg -grayscale -restart 2B")

foreach(picture ${pictures})
  get_filename_component(stem "${picture}" NAME_WE)
  file(COPY "${picture}" DESTINATION "${OUT}")
  set(small "${OUT}/${stem}.ppm")
  execute_process(COMMAND "${djpeg_program}" -scale 1/8 -outfile "${small}" "${picture}"
                  COMMAND_ERROR_IS_FATAL ANY)
  foreach(variant ${variants})
    string(REPLACE "|" ";" fields "${variant}")
    list(GET fields 0 name)
    list(GET fields 1 command)
    separate_arguments(options UNIX_COMMAND "${command}")
    list(POP_FRONT options tool)
    set(seed "${OUT}/${stem}-${name}.jpg")
    if(tool STREQUAL "jpegtran")
      set(input "${OUT}/${stem}-baseline.jpg")
    else()
      set(input "${small}")
    endif()
    execute_process(COMMAND "${${tool}_program}" ${options} -outfile "${seed}" "${input}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(REMOVE "${small}")
endforeach()
