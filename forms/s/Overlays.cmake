# The laser overlays of the 1099-S: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "SB|22|SB,SB,SB"
  "SBI|22|SB,SI"
  "SC|22|SC,SC,SC")
