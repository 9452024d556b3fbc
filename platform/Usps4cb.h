#pragma once
// The USPS Intelligent Mail barcode encoder with the call form of the USPS
// library: the 20-digit tracking code, the routing code of 0, 5, 9 or 11
// digits, and a buffer of 128 bytes that receives the 65 bars as the letters
// A (ascender), D (descender), F (full) and T (tracker), NUL-terminated.
// 0 is success; any other result leaves the buffer empty.
extern "C" int encodetr(const char* trackingCode, const char* routingCode, char* bars);
