# The laser overlays of the W-2G: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws
# them). Copy A has its overlay too; the instructions go with copy C.
list(APPEND fw_overlays
  "W2GA|22|W2GA,W2GA,W2GA"
  "W2GB|22|W2GB,W2GB,W2GB"
  "W2GC|22|W2GC,W2GC,W2GC"
  "W2GCI|22|W2GC,W2GI"
  "W2GD|22|W2GD,W2GD,W2GD"
  "W2G1|22|W2G1,W2G1,W2G1"
  "W2G2|22|W2G2,W2G2,W2G2")
