// The decoding chain's choice on any first bytes of a file, and on any bytes after an
// ID3v2 tag: no read outside them, and each answer stands on what the bytes say.
#include "FuzzInput.h"
#include "platform/engine/DecodeChain.h"

#include <cstring>
#include <vector>

using platform::DecodeChain;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t n = size < platform::kDecodeChainHeadBytes ? size : platform::kDecodeChainHeadBytes;
    // An exact-size copy, so that a read past the head is a read past the allocation.
    std::vector<uint8_t> head(data, data + n);
    const DecodeChain chain = platform::DecodeChainOf(head.data(), head.size());
    FuzzCheck(chain != DecodeChain::MpegAudio || (n >= 4 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0),
              "MPEG audio starts with a frame sync");
    FuzzCheck(chain != DecodeChain::PcmWave || (n >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
                                                std::memcmp(head.data() + 8, "WAVE", 4) == 0),
              "a WAVE starts with its RIFF header");
    FuzzCheck((chain == DecodeChain::None) == (platform::DecodeChainElements(chain) == nullptr),
              "every chain has its elements");
    const uint64_t tag = platform::Id3v2TagBytes(head.data(), head.size());
    FuzzCheck(tag == 0 || (n >= 10 && std::memcmp(head.data(), "ID3", 3) == 0 && tag >= 10),
              "a tag is only where its header is");
    const DecodeChain after = platform::DecodeChainAfterTag(head.data(), head.size());
    FuzzCheck(after == DecodeChain::None || after == DecodeChain::MpegAudio, "only MPEG audio follows a tag");
    return 0;
}
