// Which files take a fixed decoding chain, from their first bytes alone. A file wrongly
// given a chain can preroll on a false frame sync and play noise (the chain's fallback
// to playbin only catches a failed preroll), so the rules lean towards playbin.

#include "platform/engine/DecodeChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using platform::DecodeChain;

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as RIFF stores its numbers: 44100 (0xAC44) goes in as 44 AC. The casts cut to
// eight bits, so the order holds on any host.
void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// The low half goes first, which keeps all four bytes little-endian: 100000 (0x000186A0) becomes
// A0 86 01 00.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}
// Leaves out the terminating zero; one more byte would shift every field after an id.
void PutText(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

// A RIFF WAVE head: the chunks given (id, body size, body bytes or zeros) in order.
struct Chunk {
    // Exactly four characters, hence the blank in "fmt "; a shorter id would misalign the size
    // behind it.
    const char* id;
    // Goes into the chunk header as given, and the body is made to fit it, not the other way
    // round.
    uint32_t size;
    Bytes body;
};
Bytes Wave(const std::vector<Chunk>& chunks) {
    Bytes b;
    PutText(b, "RIFF");
    // Not the real length of these short heads; the cases that expect PcmWave do so in spite of
    // that.
    Put32(b, 100000);
    PutText(b, "WAVE");
    for (const Chunk& c : chunks) {
        PutText(b, c.id);
        Put32(b, c.size);
        Bytes body = c.body;
        // Fills with zeros or cuts to the declared size, plus a pad byte when that is odd: the
        // LIST chunk of 5 takes 6 bytes while its header still says 5. The same cut leaves 18 of
        // the 40 bytes in the "cut short" case.
        body.resize(c.size + (c.size & 1));
        b.insert(b.end(), body.begin(), body.end());
    }
    return b;
}
// Gives 16 bytes for a plain tag and 40 for 0xFFFE; subTag counts only in the latter. The other
// fields stay the same for every tag, so cases differ by tag and chunk size alone.
Bytes Format(uint16_t tag, uint16_t subTag = 0) {
    Bytes f;
    Put16(f, tag);
    Put16(f, 2);        // channels
    Put32(f, 44100);    // rate
    Put32(f, 176400);   // byte rate
    Put16(f, 4);        // block
    Put16(f, 16);       // bits
    if (tag == 0xFFFE) {
        Put16(f, 22);   // extension size
        Put16(f, 16);   // valid bits
        Put32(f, 3);    // channel mask
        // Lands at offset 24 (16 + 2 + 2 + 4), the first two bytes of the GUID.
        Put16(f, subTag);
        // Bytes 26 to 39 become zeros, so the extensible cases expect a verdict from the sub tag
        // alone.
        f.resize(40);   // the rest of the GUID
    }
    return f;
}

DecodeChain Of(const Bytes& b) { return platform::DecodeChainOf(b.data(), b.size()); }

}  // namespace

// In FF FB 90, FB holds the last sync bits, version 11 (MPEG-1) and layer 01 (III); 90 holds bit
// rate index 9 and sample rate index 0. Each refused header breaks one field: EB has version 01,
// F0 has bit rate index 15, 9C has sample rate index 3, and D8 lacks the sync bits.
TEST(DecodeChain, MpegFrameHeadersAtTheStart) {
    const struct { const char* what; Bytes head; DecodeChain chain; } cases[] = {
        {"MPEG-1 layer III, 128 kbit/s, 44100 Hz", {0xFF, 0xFB, 0x90, 0x64}, DecodeChain::MpegAudio},
        {"MPEG-2 layer III, 64 kbit/s, 22050 Hz", {0xFF, 0xF3, 0x80, 0xC4}, DecodeChain::MpegAudio},
        {"MPEG-2.5 layer III", {0xFF, 0xE3, 0x40, 0xC4}, DecodeChain::MpegAudio},
        {"MPEG-1 layer II", {0xFF, 0xFD, 0x90, 0x04}, DecodeChain::MpegAudio},
        {"AAC in ADTS (layer bits 00)", {0xFF, 0xF1, 0x50, 0x80}, DecodeChain::None},
        {"reserved version", {0xFF, 0xEB, 0x90, 0x64}, DecodeChain::None},
        {"free-format bit rate", {0xFF, 0xFB, 0x00, 0x64}, DecodeChain::None},
        {"invalid bit rate", {0xFF, 0xFB, 0xF0, 0x64}, DecodeChain::None},
        {"reserved sample rate", {0xFF, 0xFB, 0x9C, 0x64}, DecodeChain::None},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0}, DecodeChain::None},
        {"three bytes only", {0xFF, 0xFB, 0x90}, DecodeChain::None},
        {"empty", {}, DecodeChain::None},
        {"an ID3v2 tag is not looked through here", {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20}, DecodeChain::None},
    };
    for (const auto& c : cases) EXPECT_EQ(Of(c.head), c.chain) << c.what;
    // The length claims four bytes, so the pointer itself must be checked before any read.
    EXPECT_EQ(platform::DecodeChainOf(nullptr, 4), DecodeChain::None);
}

TEST(DecodeChain, WaveFilesByTheirFormatChunk) {
    const struct { const char* what; Bytes head; DecodeChain chain; } cases[] = {
        {"integer PCM", Wave({{"fmt ", 16, Format(1)}, {"data", 8, {}}}), DecodeChain::PcmWave},
        {"float PCM", Wave({{"fmt ", 16, Format(3)}}), DecodeChain::PcmWave},
        {"extensible, PCM inside", Wave({{"fmt ", 40, Format(0xFFFE, 1)}}), DecodeChain::PcmWave},
        {"extensible, float inside", Wave({{"fmt ", 40, Format(0xFFFE, 3)}}), DecodeChain::PcmWave},
        {"extensible, something else inside", Wave({{"fmt ", 40, Format(0xFFFE, 2)}}), DecodeChain::None},
        {"extensible cut short", Wave({{"fmt ", 18, Format(0xFFFE, 1)}}), DecodeChain::None},
        {"ADPCM needs a decoder", Wave({{"fmt ", 20, Format(2)}}), DecodeChain::None},
        {"A-law needs a decoder", Wave({{"fmt ", 18, Format(6)}}), DecodeChain::None},
        {"an odd-sized chunk first (padded)", Wave({{"LIST", 5, {}}, {"fmt ", 16, Format(1)}}), DecodeChain::PcmWave},
        {"data before its format", Wave({{"data", 8, {}}, {"fmt ", 16, Format(1)}}), DecodeChain::None},
        {"format chunk too small", Wave({{"fmt ", 14, Format(1)}}), DecodeChain::None},
        {"no format among the first bytes", Wave({{"junk", 2000, {}}, {"fmt ", 16, Format(1)}}), DecodeChain::None},
        {"not WAVE", [] { Bytes b = Wave({{"fmt ", 16, Format(1)}}); std::memcpy(b.data() + 8, "AVI ", 4); return b; }(),
         DecodeChain::None},
    };
    for (const auto& c : cases) {
        Bytes head = c.head;
        // The junk case depends on this limit lying below 2044 bytes, where its format chunk ends
        // (12 + 8 + 2000 + 8 + 16).
        if (head.size() > platform::kDecodeChainHeadBytes) head.resize(platform::kDecodeChainHeadBytes);
        EXPECT_EQ(Of(head), c.chain) << c.what;
    }
    // A head cut anywhere inside the format chunk says no more than None.
    const Bytes whole = Wave({{"fmt ", 16, Format(1)}});
    // Stops at 35 of 36 bytes: the full head, which ends with the format chunk, would give
    // PcmWave.
    for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(platform::DecodeChainOf(whole.data(), n), DecodeChain::None) << n << " bytes";
}

// Size bytes carry seven bits each, so 0, 0, 1, 0 means 128; the header adds 10 and a footer (flag
// 0x10) another 10, giving 148. A size byte with its top bit set, such as 0x80, makes the result
// 0, the answer for no usable tag.
TEST(DecodeChain, Id3v2TagsAndWhatFollowsThem) {
    const struct { const char* what; Bytes head; uint64_t bytes; } tags[] = {
        {"version 3, 20 bytes", {'I', 'D', '3', 3, 0, 0x00, 0, 0, 0, 20}, 30},
        {"version 4 with a footer", {'I', 'D', '3', 4, 0, 0x10, 0, 0, 1, 0}, 10 + 128 + 10},
        {"largest size", {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, 10 + 0x0FFFFFFF},
        {"size not synchsafe", {'I', 'D', '3', 3, 0, 0, 0, 0, 0x80, 0}, 0},
        {"unknown version", {'I', 'D', '3', 5, 0, 0, 0, 0, 0, 20}, 0},
        {"header cut short", {'I', 'D', '3', 3, 0, 0, 0, 0, 0}, 0},
        {"no tag", {0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& t : tags) EXPECT_EQ(platform::Id3v2TagBytes(t.head.data(), t.head.size()), t.bytes) << t.what;

    const Bytes frame{0xFF, 0xFB, 0x90, 0x64};
    // The same bytes give PcmWave at the start of a file, so the None below comes from the tag
    // rule and not from a bad head.
    const Bytes wave = Wave({{"fmt ", 16, Format(1)}});
    EXPECT_EQ(platform::DecodeChainAfterTag(frame.data(), frame.size()), DecodeChain::MpegAudio);
    // Behind a tag only MPEG audio takes the chain: a tagged WAVE goes to playbin.
    EXPECT_EQ(platform::DecodeChainAfterTag(wave.data(), wave.size()), DecodeChain::None);
    EXPECT_EQ(platform::DecodeChainAfterTag(nullptr, 4), DecodeChain::None);
}

// Tags one after another are stepped over together, however many there are; reads
// stay inside the file's bytes and come a block at a time.
TEST(DecodeChain, Id3v2TagsOneAfterAnother) {
    const Bytes empty{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    const Bytes padded = [] {   // a version 4 tag of 5,000 bytes: more than a block
        Bytes b{'I', 'D', '3', 4, 0, 0, 0, 0, 0x27, 0x06};   // 0x27 << 7 | 0x06 = 4,998
        b.resize(10 + 4998);
        return b;
    }();
    const Bytes frame{0xFF, 0xFB, 0x90, 0x64};
    auto join = [](std::initializer_list<Bytes> parts, int times = 1) {
        Bytes b;
        for (int i = 0; i < times; ++i)
            for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
        return b;
    };
    Bytes piled = join({empty}, 5000);
    piled.insert(piled.end(), frame.begin(), frame.end());
    const struct {
        const char* what;
        Bytes file;
        uint64_t bytes;
        unsigned count;
    } cases[] = {
        {"no tag", frame, 0, 0},
        {"one tag", join({empty, frame}), 10, 1},
        {"two tags", join({empty, empty, frame}), 20, 2},
        {"5,000 empty tags", piled, 50000, 5000},
        {"a tag longer than a block between two", join({empty, padded, empty, frame}), 10 + 5008 + 10, 3},
        {"a tag of an unknown version ends the run", join({empty, {'I', 'D', '3', 5, 0, 0, 0, 0, 0, 0}}), 10, 1},
        {"a tag that claims more than the file", {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 0}, 10 + 128, 1},
    };
    for (const auto& c : cases) {
        int reads = 0;
        auto read = [&](uint64_t offset, uint8_t* out, size_t n) -> size_t {
            ++reads;
            if (offset >= c.file.size()) return 0;
            const size_t got = std::min<size_t>(n, c.file.size() - size_t(offset));
            std::memcpy(out, c.file.data() + offset, got);
            return got;
        };
        unsigned count = 99;
        EXPECT_EQ(platform::Id3v2TagsBytes(read, &count), c.bytes) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_LE(reads, int(c.file.size() / 4096) + 3) << c.what;
    }
}

// None has no elements, and null says so; a chain added to the enum needs its own line here.
TEST(DecodeChain, EveryChainHasItsElements) {
    EXPECT_NE(platform::DecodeChainElements(DecodeChain::MpegAudio), nullptr);
    EXPECT_NE(platform::DecodeChainElements(DecodeChain::PcmWave), nullptr);
    EXPECT_EQ(platform::DecodeChainElements(DecodeChain::None), nullptr);
}

namespace {

// A damaged ID3v2 header whose tag would run past the end of the file: the chain
// without the tag demuxer when a frame follows within the first bytes.
TEST(DecodeChain, PastABrokenTagTheFirstFrameIsFound) {
    Bytes head{'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 'T', 'I', 'T', '2', 0xFF, 0xFB, 0x90, 0x64};
    EXPECT_EQ(platform::DecodeChainPastBrokenTag(head.data(), head.size()), DecodeChain::MpegAudioPastBrokenTag);
    EXPECT_NE(platform::DecodeChainElements(DecodeChain::MpegAudioPastBrokenTag), nullptr);
    EXPECT_EQ(std::string(platform::DecodeChainElements(DecodeChain::MpegAudioPastBrokenTag)).find("id3demux"),
              std::string::npos);
    head.resize(14);   // no frame in the bytes looked at
    EXPECT_EQ(platform::DecodeChainPastBrokenTag(head.data(), head.size()), DecodeChain::None);
    // The tag header's own bytes are no frame.
    const Bytes only{'I', 'D', '3', 3, 0, 0, 0xFF, 0xFB, 0x90, 0x64};
    EXPECT_EQ(platform::DecodeChainPastBrokenTag(only.data(), only.size()), DecodeChain::None);
    EXPECT_EQ(platform::DecodeChainPastBrokenTag(nullptr, 20), DecodeChain::None);
}

}  // namespace
