// ReadIni over real files: first match, case, blanks, the three line ends, the default
// for a missing file, section or key, the 254/255-character limit and the text
// encodings of the file.

#include "TestEnv.h"
#include "common/ReadIni.h"
#include "platform/Ini.h"

#include <gtest/gtest.h>

namespace {

// One lookup and its answer. The file is held as raw bytes so that lone CRs, a byte-order mark or
// a byte that is not valid UTF-8 can be given exactly.
struct IniCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

class ReadIniTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so the tests do not share an environment.
    TestEnv env;
};

TEST_F(ReadIniTest, LookupRules) {
    // An expected "DEF" means the lookup fell back to the default, while "" means the key was
    // found but reads as empty. At the limit, 254 characters come back whole and 255 give "",
    // neither cut short nor replaced by the default. The count is of characters after trimming:
    // 254 Greek letters take 508 bytes and still fit, as do 254 letters with three blanks on
    // either side. Blanks inside quotes survive, so the quotes must come off after the trimming.
    const std::vector<IniCase> cases = {
        {"plain", "[colors]\nback=255\n", "colors", "back", "255"},
        {"section and key ignore case", "[Colors]\nBACK=1\n", "cOLORS", "Back", "1"},
        {"blanks around the value dropped", "[s]\nk =  \t a b \t \n", "s", "k", "a b"},
        {"blanks around key and section", "  [ s ]  \n  k  = v\n", "s", "k", "v"},
        {"key with a blank", "[s]\nSkin Name=x\n", "s", "skin name", "x"},
        {"first key wins", "[s]\nk=1\nk=2\n", "s", "k", "1"},
        {"key in the first matching section only", "[s]\na=1\n[S]\nk=2\n", "s", "k", "DEF"},
        {"later section found", "[t]\nk=1\n[s]\nk=2\n", "s", "k", "2"},
        {"keys before any section are not in it", "k=0\n[s]\nj=1\n", "s", "k", "DEF"},
        {"value holding '='", "[s]\nk=a=b\n", "s", "k", "a=b"},
        {"empty value is not the default", "[s]\nk=\n", "s", "k", ""},
        {"surrounding quotes dropped", "[s]\nk=\" a \"\n", "s", "k", " a "},
        {"comment line", "[s]\n;k=1\nk=2\n", "s", "k", "2"},
        {"CR LF", "[s]\r\na=1\r\nk=2\r\n", "s", "k", "2"},
        {"lone CR", "[s]\ra=1\rk=2\r", "s", "k", "2"},
        {"lone CR keeps lines apart", "[s]\rk=1\rj=2", "s", "k", "1"},
        {"mixed ends, no final end", "[s]\na=1\r\nb=2\rk=3", "s", "k", "3"},
        {"missing section", "[t]\nk=1\n", "s", "k", "DEF"},
        {"missing key", "[s]\nj=1\n", "s", "k", "DEF"},
        {"empty file", "", "s", "k", "DEF"},
        {"254 characters read", "[s]\nk=" + QByteArray(254, 'v') + "\n", "s", "k", QString(254, 'v')},
        {"255 characters read as empty", "[s]\nk=" + QByteArray(255, 'v') + "\n", "s", "k", ""},
        {"longer reads as empty", "[s]\nk=" + QByteArray(1000, 'v') + "\n", "s", "k", ""},
        {"limit counts the trimmed value", "[s]\nk=   " + QByteArray(254, 'v') + "   \n", "s", "k", QString(254, 'v')},
        {"UTF-8 file", "[s]\nk=Καλημέρα\n", "s", "k", QString::fromUtf8("Καλημέρα")},
        {"254 Greek letters", "[s]\nk=" + QString(254, QChar(0x03B1)).toUtf8() + "\n", "s", "k",
         QString(254, QChar(0x03B1))},
        {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "1"},
        {"ANSI file", "[s]\nk=caf\xE9\n", "s", "k", QString::fromUtf8("café")},
    };
    // LC_ALL overrides the other locale variables, so the table runs under one setting whatever
    // the machine uses.
    qputenv("LC_ALL", "en_US.UTF-8");
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = env.writeFile("case.ini", c.file);
        EXPECT_EQ(ReadIni(c.section, c.key, "DEF", path), c.expected);
        // A file read once answers exactly as a lookup that reads it each time.
        const std::optional<platform::IniDocument> doc = platform::IniDocument::load(path);
        // An assertion, because the next line dereferences the document. It also requires the
        // empty file to load as a document, not as a failure.
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(ReadIni(c.section, c.key, "DEF", *doc), c.expected);
    }
    qunsetenv("LC_ALL");
}

// Neither path gives a file to read, and both must yield the caller's own default rather than an
// empty text.
TEST_F(ReadIniTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(ReadIni("s", "k", "fallback", env.root() + "/none.ini"), "fallback");
    EXPECT_EQ(ReadIni("s", "k", "fallback", env.root()), "fallback") << "a folder is no file";
}

}  // namespace
