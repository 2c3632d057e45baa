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

// The interface language of this run for one test, put back to English after it.
class Interface {
public:
    explicit Interface(bool greek) { platform::SetGreekInterface(greek); }
    ~Interface() { platform::SetGreekInterface(false); }
};

// Greek interface or Greek locale: Windows-1253; neither: Windows-1252. A Greek word
// then goes through unchanged, or is found out before it would become "????".
TEST(CodePageTest, TheGreekInterfaceOrTheLocaleChoosesTheCodePage) {
    const QString greekWord = QString::fromUtf8("Σωκράτης");
    const struct {
        bool greekInterface;
        const char* lang;
        bool greek;
    } cases[] = {
        {true, "C.UTF-8", true},
        {true, "en_US.UTF-8", true},
        {true, "el_GR.UTF-8", true},
        {false, "el_GR.UTF-8", true},
        {false, "C.UTF-8", false},
        {false, "en_US.UTF-8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.greekInterface ? "Greek" : "English") + " interface, " + c.lang);
        Locale locale(nullptr, nullptr, c.lang);
        Interface language(c.greekInterface);
        EXPECT_EQ(platform::IsGreekCodePage(), c.greek);
        const QByteArray bytes = platform::ToAnsi(greekWord);
        if (c.greek) {
            EXPECT_EQ(bytes, QByteArray("\xD3\xF9\xEA\xF1\xDC\xF4\xE7\xF2"));
            EXPECT_EQ(platform::FromAnsi(bytes), greekWord);
            EXPECT_EQ(platform::CannotHold(greekWord), QString());
        } else {
            EXPECT_EQ(bytes, QByteArray("????????"));
            EXPECT_EQ(platform::FromAnsi("\xD3\xF9\xEA"), QString::fromUtf8("Óùê"));
            EXPECT_EQ(platform::CannotHold(greekWord), QString::fromUtf8("Σωκράτης"));
        }
    }
}

// The characters a code page cannot hold, each once and in order; "?" itself, the
// stand-ins of undefined bytes and every character of the page are held.
TEST(CodePageTest, CannotHoldNamesWhatWouldBecomeAQuestionMark) {
    Locale locale(nullptr, nullptr, "en_US.UTF-8");
    const struct {
        const char* text;
        const char* missing;
    } western[] = {
        {"", ""},
        {"plain ASCII ?", ""},
        {"café € ÿ", ""},
        {"Ωa中bΩ😀c😀", "Ω中😀"},
        {"Σωσ", "Σωσ"},
    };
    for (const auto& c : western) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::CannotHold(QString::fromUtf8(c.text)), QString::fromUtf8(c.missing));
    }
    EXPECT_EQ(platform::CannotHold(QString(QChar(0xF781))), QString()) << "an undefined byte's stand-in";
    EXPECT_EQ(platform::CannotHold(QString(QChar(0xD800))), QString(QChar(0xD800))) << "half a pair";
    Interface language(true);
    EXPECT_EQ(platform::CannotHold(QString::fromUtf8("Καλή μέρα € é")), QString::fromUtf8("é"));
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
