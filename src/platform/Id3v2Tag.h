#pragma once
// The ID3v2 tags a file may start with, as the exact-length reader and the media
// engine's choice of decoding chain both step over them.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// The bytes an ID3v2 tag at the start of the file takes (header, body and footer), or
// 0 when `head` does not start with one: "ID3", a major version the parsers know (2 to
// 4) and the body's size in synchsafe bytes; a footer (flag 0x10) adds ten bytes more.
inline uint64_t Id3v2TagBytes(const uint8_t* head, size_t size) {
    const uint8_t* p = head;
    if (!p || size < 10 || std::memcmp(p, "ID3", 3) != 0 || p[3] < 2 || p[3] > 4 || ((p[6] | p[7] | p[8] | p[9]) & 0x80))
        return 0;
    const uint64_t body = uint64_t(p[6]) << 21 | uint64_t(p[7]) << 14 | uint64_t(p[8]) << 7 | p[9];
    return 10 + body + ((p[5] & 0x10) ? 10 : 0);
}

// Where the audio begins after the ID3v2 tags at the start of a file: a tagger that
// puts a new tag in front of the old one leaves them one after the other, and a damaged
// or hostile file may hold thousands (each one as little as ten bytes). read(offset,
// buffer, n) reads up to n bytes at offset and returns how many it read; the tags' heads
// are read a block at a time, so a long run of them costs a few reads. count, when
// given, receives the number of tags. 0 when the file does not start with a tag.
template <class Read>
uint64_t Id3v2TagsBytes(Read&& read, unsigned* count = nullptr) {
    constexpr size_t kBlock = 4096;
    uint8_t block[kBlock];
    uint64_t blockAt = 0;
    size_t blockSize = 0;
    uint64_t at = 0;
    unsigned tags = 0;
    for (;;) {
        if (at < blockAt || at + 10 > blockAt + blockSize) {
            blockAt = at;
            blockSize = read(at, block, kBlock);
            if (blockSize < 10) break;
        }
        const size_t in = size_t(at - blockAt);
        const uint64_t bytes = Id3v2TagBytes(block + in, blockSize - in);
        if (bytes == 0) break;
        at += bytes;
        ++tags;
    }
    if (count) *count = tags;
    return at;
}

}  // namespace platform
