// ReadIni on any file. The first line of the input names the section and the key
// ("section=key"); the file is the whole input, so they may or may not be in it.
#include "FuzzInput.h"
#include "common/ReadIni.h"

#include <QList>
#include <QString>

#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzFile("file.ini", data, size);
    const QString first = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)).section('\n', 0, 0);
    const QString section = first.section('=', 0, 0).left(64);
    const QString key = first.section('=', 1).left(64);
    const QString fallback = QStringLiteral("~~~~");
    for (const auto& [s, k] : {std::pair{section, key}, std::pair{QStringLiteral("playlist"), QStringLiteral("File1")}}) {
        const QString value = ReadIni(s, k, fallback, path);
        FuzzCheck(value.toUcs4().size() <= 254, "a value is at most 254 characters");
    }
    return 0;
}
