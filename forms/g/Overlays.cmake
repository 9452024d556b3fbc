# The laser overlays of the 1099-G: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "GB|22|GB,GB,GB"
  "GBI|22|GB,GI"
  "GC|22|GC,GC,GC")
