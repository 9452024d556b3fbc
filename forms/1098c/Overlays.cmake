# The laser overlays of the 1098-C: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "1098CB|33|T98CB,T98CB"
  "1098CC|33|T98CC,T98CC"
  "1098CCI|33|T98CC,T98CI"
  "1098CD|33|T98CD,T98CD")
