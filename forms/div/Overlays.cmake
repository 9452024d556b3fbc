# The laser overlays of the 1099-DIV: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "DIVB|33|DIVB,DIVB"
  "DIVBI|33|DIVB,DIVI"
  "DIVC|33|DIVC,DIVC")
