# The laser overlays of the 1099-C: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "CB|22|CB,CB,CB"
  "CBI|22|CB,CI"
  "CC|22|CC,CC,CC")
