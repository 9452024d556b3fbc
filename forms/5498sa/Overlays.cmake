# The laser overlays of the 5498-SA: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "5498SB|22|5498SAB,5498SAB,5498SAB"
  "5498SBI|22|5498SAB,5498SAI"
  "5498SC|22|5498SAC,5498SAC,5498SAC")
