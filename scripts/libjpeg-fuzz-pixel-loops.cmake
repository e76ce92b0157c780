# Read by libjpeg-turbo's own build for fuzzing, right after its project(). Its per-pixel loops
# (colour conversion, inverse DCT, upsampling, quantisation) compare samples against clamps, not
# the input's structure, and tracing those comparisons took more than half of every input's time.
# Their branches are still counted.
set_source_files_properties(
  jdcolor.c jdsample.c jdmerge.c jidctint.c jidctfst.c jidctflt.c jidctred.c jquant1.c jquant2.c
  PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
