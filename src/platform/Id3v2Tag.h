#pragma once
// The ID3v2 tag a file may start with, as the exact-length reader and the media
// engine's choice of decoding chain both step over it.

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

}  // namespace platform
