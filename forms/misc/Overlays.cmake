# The laser overlays of the 1099-MISC: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "MISB|33|MISB,MISB"
  "MISBI|33|MISB,MISI"
  "MISC|33|MISC,MISC"
  "MIS1|33|MIS1,MIS1"
  "MIS2|33|MIS2,MIS2")
