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
    // The run of tags over the whole input as a file: it ends inside the input or just
    // past a tag that claims more, and every read stays inside the input.
    unsigned count = 0;
    const uint64_t run = platform::Id3v2TagsBytes(
        [data, size](uint64_t offset, uint8_t* out, size_t n) -> size_t {
            if (offset >= size) return 0;
            const size_t got = n < size - size_t(offset) ? n : size - size_t(offset);
            std::memcpy(out, data + offset, got);
            return got;
        },
        &count);
    FuzzCheck((run == 0) == (count == 0), "a run of tags has tags");
    FuzzCheck(count == 0 || tag != 0 || n < 10, "a run starts with the first tag");
    FuzzCheck(uint64_t(count) * 10 <= run, "every tag takes ten bytes at least");
    const DecodeChain after = platform::DecodeChainAfterTag(head.data(), head.size());
    FuzzCheck(after == DecodeChain::None || after == DecodeChain::MpegAudio, "only MPEG audio follows a tag");
    return 0;
}
