# The laser overlays of the 1098-T: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "1098TB|22|T98TB,T98TB,T98TB"
  "1098TBI|22|T98TB,T98TI"
  "1098TC|22|T98TC,T98TC,T98TC")
