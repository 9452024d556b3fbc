# The laser overlays of the 1099-CAP: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "CAPB|22|CAPB,CAPB,CAPB"
  "CAPBI|22|CAPB,CAPI"
  "CAPC|22|CAPC,CAPC,CAPC")
