# The laser overlays of the 1099-INT: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "INTB|22|INTB,INTB,INTB"
  "INTBI|22|INTB,INTI"
  "INTC|22|INTC,INTC,INTC")
