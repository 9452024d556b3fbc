# The laser overlays of the W-2: each overlay's name, the lines of one form's
# slot ("x" the columns of a slot when two stand across, "@8" the four-up page
# of 8 lines an inch) and the image sources of each slot, "+" joining a copy
# and its title strip (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "W2B|33|W2B+W2BBOT,W2B+W2BBOT"
  "W2C|33|W2C+W2CBOT,W2C+W2CBOT"
  "W2D|33|W2D+W2DBOT,W2D+W2DBOT"
  "W21|33|W21+W21BOT,W21+W21BOT"
  "W22|33|W22+W22BOT,W22+W22BOT"
  "W24UP|44x41.9@8|W24UPB,W24UP2,W24UPC,W24UP2")
