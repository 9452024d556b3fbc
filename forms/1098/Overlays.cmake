# The laser overlays of the 1098: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "1098B|22|T98B,T98B,T98B"
  "1098BI|22|T98B,T98I"
  "1098C|22|T98C,T98C,T98C")
