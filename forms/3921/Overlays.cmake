# The laser overlays of the 3921: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "3921B|22|3921B,3921B,3921B"
  "3921BI|22|3921B,3921I"
  "3921C|22|3921C,3921C,3921C"
  "3921D|22|3921D,3921D,3921D")
