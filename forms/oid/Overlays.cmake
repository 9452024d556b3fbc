# The laser overlays of the 1099-OID: each overlay's name, the lines of one
# form's slot and the image source of each slot (tools/CMakeLists.txt draws them).
list(APPEND fw_overlays
  "OIDB|22|OIDB,OIDB,OIDB"
  "OIDBI|22|OIDB,OIDI"
  "OIDC|22|OIDC,OIDC,OIDC")
