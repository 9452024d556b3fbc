# The laser overlays of the 1099-K: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "KB|33|KB,KB"
  "KBI|33|KB,KI"
  "KC|33|KC,KC")
