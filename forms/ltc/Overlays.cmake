# The laser overlays of the 1099-LTC: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "LTCB|22|LTCB,LTCB,LTCB"
  "LTCBI|22|LTCB,LTCBI"
  "LTCC|22|LTCC,LTCC,LTCC"
  "LTCD|22|LTCD,LTCD,LTCD")
