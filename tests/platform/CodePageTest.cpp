// The ANSI code page: which one the locale picks, Greek text through Windows-1253,
// "?" for what a code page cannot hold, and every byte surviving a read and a write.

#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

// Sets the three locale variables for one test and puts the old ones back.
class Locale {
public:
    Locale(const char* lcAll, const char* lcCtype, const char* lang) {
        set("LC_ALL", lcAll);
        set("LC_CTYPE", lcCtype);
        set("LANG", lang);
    }
    ~Locale() {
        for (const Saved& s : saved_) {
            if (s.wasSet) qputenv(s.name, s.value);
            else qunsetenv(s.name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    void set(const char* name, const char* value) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value) qputenv(name, value);
        else qunsetenv(name);
    }
    std::vector<Saved> saved_;
};

TEST(CodePageTest, LocaleChoosesTheCodePage) {
    const struct {
        const char *lcAll, *lcCtype, *lang;
        bool greek;
    } cases[] = {
        {"el_GR.UTF-8", nullptr, "en_US.UTF-8", true},
        {nullptr, "el_GR.UTF-8", "en_US.UTF-8", true},
        {nullptr, nullptr, "el_GR.UTF-8", true},
        {nullptr, nullptr, "el_CY", true},
        {"en_US.UTF-8", "el_GR.UTF-8", "el_GR.UTF-8", false},
        {"C", nullptr, "el_GR.UTF-8", false},
        {"", "", "el_GR.UTF-8", true},   // an empty variable is as good as unset
        {nullptr, nullptr, "de_DE.UTF-8", false},
        {nullptr, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lcCtype ? c.lcCtype : "-") + " / " +
                     (c.lang ? c.lang : "-"));
        Locale locale(c.lcAll, c.lcCtype, c.lang);
        EXPECT_EQ(platform::IsGreekCodePage(), c.greek);
    }
}

TEST(CodePageTest, GreekTextRoundTripsThroughWindows1253) {
    Locale locale(nullptr, nullptr, "el_GR.UTF-8");
    const QString text = QString::fromUtf8("Καλημέρα κόσμε! ΆΈΉΊΌΎΏ ΐΰϊϋ ς €");
    const QByteArray bytes = platform::ToAnsi(text);
    ASSERT_EQ(bytes.size(), text.size()) << "one byte a character";
    // Greek letters sit at their code point less 0x2D0 in Windows-1253.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x0388 && c <= 0x03CE) {
            EXPECT_EQ(uchar(bytes[i]), c - 0x2D0) << "at " << i;
        }
    }
    EXPECT_EQ(uchar(bytes.back()), 0x80) << "the euro sign";
    EXPECT_EQ(platform::FromAnsi(bytes), text);
    EXPECT_FALSE(bytes.contains('?'));
}

TEST(CodePageTest, UnrepresentableCharactersBecomeQuestionMarks) {
    Locale locale(nullptr, nullptr, "en_US.UTF-8");
    EXPECT_EQ(platform::ToAnsi(QString::fromUtf8("café €")), QByteArray("caf\xE9 \x80"));
    // Greek, Chinese, and one character outside the 16-bit range: one "?" each.
    EXPECT_EQ(platform::ToAnsi(QString::fromUtf8("Ωa中b😀c")), QByteArray("?a?b?c"));
    // Greek is representable in the Greek code page, Latin letters with accents are not.
    Locale greek(nullptr, nullptr, "el_GR.UTF-8");
    EXPECT_EQ(platform::ToAnsi(QString::fromUtf8("Ωé")), QByteArray("\xD9?"));
}

TEST(CodePageTest, EveryByteSurvivesAReadAndAWrite) {
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = char(b);
    for (const char* lang : {"en_US.UTF-8", "el_GR.UTF-8"}) {
        SCOPED_TRACE(lang);
        Locale locale(nullptr, nullptr, lang);
        const QString text = platform::FromAnsi(all);
        ASSERT_EQ(text.size(), 256);
        EXPECT_EQ(platform::ToAnsi(text), all);
    }
    // 0x81 is undefined in both; 0xAA is undefined only in Windows-1253.
    Locale western(nullptr, nullptr, "en_US.UTF-8");
    EXPECT_EQ(platform::FromAnsi("\x81\xAA"), QString(QChar(0xF781)) + QChar(0x00AA));
    Locale greek(nullptr, nullptr, "el_GR.UTF-8");
    EXPECT_EQ(platform::FromAnsi("\x81\xAA"), QString(QChar(0xF781)) + QChar(0xF7AA));
}

TEST(CodePageTest, DecodeTextPrefersUtf8) {
    Locale locale(nullptr, nullptr, "el_GR.UTF-8");
    EXPECT_EQ(platform::DecodeText(QString::fromUtf8("Καλή μέρα").toUtf8()), QString::fromUtf8("Καλή μέρα"));
    // Not valid UTF-8: read through the code page.
    EXPECT_EQ(platform::DecodeText("\xCA\xE1\xEB\xDE"), QString::fromUtf8("Καλή"));
    Locale western(nullptr, nullptr, "en_US.UTF-8");
    EXPECT_EQ(platform::DecodeText("caf\xE9"), QString::fromUtf8("café"));
    EXPECT_EQ(platform::DecodeText(""), QString());
}

}  // namespace
