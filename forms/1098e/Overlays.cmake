# The laser overlays of the 1098-E: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "1098EB|22|T98EB,T98EB,T98EB"
  "1098EBI|22|T98EB,T98EI"
  "1098EC|22|T98EC,T98EC,T98EC")
