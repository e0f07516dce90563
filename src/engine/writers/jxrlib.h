#pragma once
// jxrlib's header as this program includes it, and the RAII handle of its streams, for the JPEG XR
// writer and the preview's reader. Include it before FreeImage.h: FreeImage.h defines _WINDOWS_,
// which would widen jxrlib's GUID to 24 bytes and garble every pixel format handed to the library by
// value.
#include <memory>

extern "C" {
#include <JXRGlue.h>
}
#undef min  // jxrlib's macros would break any later standard header
#undef max

static_assert(sizeof(GUID) == 16, "jxrlib expects a 16-byte GUID");

struct JxrStreamCloser {
  void operator()(WMPStream* stream) const { stream->Close(&stream); }
};
using JxrStream = std::unique_ptr<WMPStream, JxrStreamCloser>;
