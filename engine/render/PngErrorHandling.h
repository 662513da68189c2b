#pragma once

#include <png.h>

#include <string>

namespace stage::png_errors {

// libpng's call-backs for a reader or writer whose error pointer is the std::string that takes
// the message: an error is recorded and unwinds to the caller's setjmp; warnings are dropped.
inline void record(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

inline void ignore(png_structp, png_const_charp) {}

}  // namespace stage::png_errors
