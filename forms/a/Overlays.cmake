# The laser overlays of the 1099-A: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "AB|22|AB,AB,AB"
  "ABI|22|AB,AI"
  "AC|22|AC,AC,AC")
