# The laser overlays of the 1099-B: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "BB|33|BB,BB"
  "BBI|33|BB,BI"
  "BC|33|BC,BC")
