# The laser overlays of the 1099-H: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "HB|22|HB,HB,HB"
  "HBI|22|HB,HI"
  "HC|22|HC,HC,HC")
