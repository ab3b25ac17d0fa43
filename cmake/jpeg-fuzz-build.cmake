# Loaded into libjpeg-turbo's own build for fuzzing (scripts/setup): its Huffman encoder, whose
# macro-expanded bit writers take the optimiser with UBSan's checks some eighty CPU seconds at
# -O1 against seven unoptimised, is compiled without optimisation, with the same sanitizers and
# coverage. The fuzz targets only decode: a JPEG they load keeps its bytes, so they never run it.
set_source_files_properties(jchuff.c PROPERTIES COMPILE_OPTIONS -O0)
