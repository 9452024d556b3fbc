# The laser overlays of the 1099-SA: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "SAB|22|SAB,SAB,SAB"
  "SABI|22|SAB,SAI"
  "SAC|22|SAC,SAC,SAC")
