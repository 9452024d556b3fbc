# The laser overlays of the 1099-R: each overlay's name, the lines of one form's
# slot ("x" the columns of a slot when two stand across, "@8" the four-up page of
# 8 lines an inch) and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "RB|33|RB,RB"
  "RC|33|RC,RC"
  "RD|33|RD,RD"
  "R1|33|R1,R1"
  "R2|33|R2,R2"
  "R4UP|44x41.9@8|R4UP2,R4UP2,R4UPC,R4UPB")
