#pragma once
// A COM stream over a Win32 global memory block, for handing bytes to GDI+ and
// taking its encoded bytes back. Only platform code includes this.
#include <windows.h>
#include <objidl.h>

#include <string>

namespace duskpane::platform {

class GlobalMemoryStream {
public:
    GlobalMemoryStream() = default;
    ~GlobalMemoryStream() { release(); }
    GlobalMemoryStream(const GlobalMemoryStream&) = delete;
    GlobalMemoryStream& operator=(const GlobalMemoryStream&) = delete;

    // A block of the bytes' length allocated with `allocationFlags`, the bytes
    // copied in, and a stream over it. Releases whatever was held before.
    bool openFromBytes(const std::string& bytes, UINT allocationFlags);
    // An empty movable block that grows as the stream is written.
    bool openEmpty();
    IStream* stream() const { return stream_; }
    // The whole block, written or not; empty when nothing is held.
    std::string bytes() const;
    // Releases the stream, then frees the block: the stream never owns it.
    void release();

private:
    HGLOBAL block_ = nullptr;
    IStream* stream_ = nullptr;
};

}  // namespace duskpane::platform
