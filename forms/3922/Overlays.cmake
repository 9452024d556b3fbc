# The laser overlays of the 3922: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "3922B|22|3922B,3922B,3922B"
  "3922BI|22|3922B,3922I"
  "3922C|22|3922C,3922C,3922C")
