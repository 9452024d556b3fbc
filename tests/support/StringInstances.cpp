// Since C++20 every unit makes its own copy of std::string's members, and the
// linker keeps the first copy it meets: in a test program that was the test
// code's, unoptimised, which GoogleTest and the libraries under test then ran
// too. This unit is built optimised and linked before the test code.
#include <string>

template class std::basic_string<char>;
