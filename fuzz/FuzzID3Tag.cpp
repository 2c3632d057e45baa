// ReadID3Tag on any file; when it reads, writing the record back and reading again must
// give the same fields (every byte survives the code page) and a 128-byte tag.
#include "FuzzInput.h"
#include "trackinfo/ID3Tag.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzFile("track.mp3", data, size);
    const std::optional<ID3TagRecord> tag = ReadID3Tag(path);
    FuzzCheck(tag.has_value() == (size >= 128), "a file of 128 bytes or more reads, a shorter one does not");
    if (!tag) return 0;
    FuzzCheck(tag->Tag.size() == 3 && tag->Title.size() == 30 && tag->Artist.size() == 30 &&
                  tag->Album.size() == 30 && tag->Year.size() == 4 && tag->Comment.size() == 30 &&
                  tag->Genre.size() == 1,
              "every field has its width");

    const bool hadTag = size >= 128 && data[size - 128] == 'T' && data[size - 127] == 'A' && data[size - 126] == 'G';
    FuzzCheck(WriteID3Tag(path, *tag), "the write succeeds");
    FuzzCheck(QFileInfo(path).size() == qint64(hadTag ? size : size + 128), "the write keeps or adds 128 bytes");
    const std::optional<ID3TagRecord> again = ReadID3Tag(path);
    FuzzCheck(again.has_value() && again->Tag == "TAG", "the written tag reads back");
    FuzzCheck(again->Title == tag->Title && again->Artist == tag->Artist && again->Album == tag->Album &&
                  again->Year == tag->Year && again->Comment == tag->Comment && again->Genre == tag->Genre,
              "the fields read back unchanged");
    return 0;
}
