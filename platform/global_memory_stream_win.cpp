/*
 * Keeps a global memory block and the COM stream over it as a pair that is opened and released
 * together.
 */
#include "platform/global_memory_stream.h"

#include <cstring>

namespace duskpane::platform {

bool GlobalMemoryStream::openFromBytes(const std::string& bytes, UINT allocationFlags) {
    release();
    block_ = GlobalAlloc(allocationFlags, bytes.size());
    if (!block_) return false;
    // A block of no bytes may give no pointer; there is nothing to copy then, and the stream is
    // still made.
    if (void* memory = GlobalLock(block_)) {
        std::memcpy(memory, bytes.data(), bytes.size());
        GlobalUnlock(block_);
    }
    if (FAILED(CreateStreamOnHGlobal(block_, FALSE, &stream_))) {
        // Cleared so that release() frees the block without calling through a pointer from the
        // failed call.
        stream_ = nullptr;
        release();
        return false;
    }
    return true;
}

bool GlobalMemoryStream::openEmpty() { return openFromBytes(std::string(), GMEM_MOVEABLE | GMEM_ZEROINIT); }

std::string GlobalMemoryStream::bytes() const {
    if (!block_) return std::string();
    std::string result;
    if (const void* memory = GlobalLock(block_)) {
        // GlobalSize may exceed the size asked for, as the allocator can round up, so the result
        // can end in padding.
        result.assign(static_cast<const char*>(memory), GlobalSize(block_));
        GlobalUnlock(block_);
    }
    return result;
}

void GlobalMemoryStream::release() {
    if (stream_) stream_->Release();
    stream_ = nullptr;
    if (block_) GlobalFree(block_);
    block_ = nullptr;
}

}  // namespace duskpane::platform
