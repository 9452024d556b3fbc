# The laser overlays of the 5498-ESA: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "5498EB|22|5498ESAB,5498ESAB,5498ESAB"
  "5498EBI|22|5498ESAB,5498ESAI"
  "5498EC|22|5498ESAC,5498ESAC,5498ESAC")
