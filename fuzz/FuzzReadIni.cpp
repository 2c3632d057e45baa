// ReadIni on any file. The first line of the input names the section and the key
// ("section=key"); the file is the whole input, so they may or may not be in it. The
// file read once (every section, or only the section asked for) answers as the lookup
// that reads it each time.
#include "FuzzInput.h"
#include "common/ReadIni.h"
#include "platform/Ini.h"

#include <QList>
#include <QString>

#include <optional>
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
        const std::optional<platform::IniDocument> whole = platform::IniDocument::load(path);
        FuzzCheck(whole && ReadIni(s, k, fallback, *whole) == value, "the whole file read once answers the same");
        const std::optional<platform::IniDocument> one =
            platform::IniDocument::load(path, platform::InputFile::List, s, [](QStringView) { return true; });
        FuzzCheck(one && ReadIni(s, k, fallback, *one) == value, "the section read once answers the same");
    }
    return 0;
}
