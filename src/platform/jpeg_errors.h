#pragma once
// libjpeg reports errors by longjmp: a caller keeps a JpegErrorManager on its frame, points the
// library's error handler at JpegJumpBack and sets the jump before calling libjpeg. Messages are
// not printed.
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <csetjmp>

struct JpegErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

[[noreturn]] inline void JpegJumpBack(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}
inline void JpegSilent(j_common_ptr) {}
