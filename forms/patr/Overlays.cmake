# The laser overlays of the 1099-PATR: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "PATB|22|PATB,PATB,PATB"
  "PATBI|22|PATB,PATI"
  "PATC|22|PATC,PATC,PATC")
