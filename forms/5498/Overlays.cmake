# The laser overlays of Form 5498: each overlay's name, the lines of one form's
# slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "5498B|33|5498B,5498B"
  "5498BI|33|5498B,5498I"
  "5498C|33|5498C,5498C")
