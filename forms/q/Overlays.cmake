# The laser overlays of the 1099-Q: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "QB|22|QB,QB,QB"
  "QBI|22|QB,QI"
  "QC|22|QC,QC,QC")
