// The skin's colours on the windows Qt draws itself: the contrast arithmetic, every
// text colour of the popup palette readable at the AA ratio for both shipped skins and
// for a skin with unreadable colours, and menus, message boxes and dialogs that take
// the palette when they are made and again when the skin changes.

#include "skin/SkinColor.h"
#include "skin/SkinFolder.h"
#include "skin/SkinPalette.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
const QString kSource = QStringLiteral(TINDREL_SOURCE_DIR);

// Every pair of the palette whose text must read on its background.
struct Pair {
    const char* name;
    QPalette::ColorRole back;
    QPalette::ColorRole fore;
};
constexpr Pair kTextPairs[] = {
    {"window text", QPalette::Window, QPalette::WindowText},
    {"field text", QPalette::Base, QPalette::Text},
    {"button text", QPalette::Button, QPalette::ButtonText},
    {"tool tip", QPalette::ToolTipBase, QPalette::ToolTipText},
    {"highlighted entry", QPalette::Highlight, QPalette::HighlightedText},
    {"link", QPalette::Window, QPalette::Link},
};

PopupColors ColorsOf(const QString& skinFolder)
{
    const SkinFolder skin = ReadSkinFolder(skinFolder);
    // A fallback no shipped skin may need: magenta shows at once if one is used.
    return PopupColorsFor(skin, {Qt::magenta, Qt::magenta, Qt::magenta});
}
}  // namespace

class SkinPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same grey") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
        // Reference values of the WCAG formula.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }
    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
    }

    // Both shipped skins: the palette's colours are the skin's own, and every text
    // reads on its background at the AA ratio.
    void shippedSkinsReadAtAA_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("default") << QStringLiteral("default");
        QTest::newRow("slate") << QStringLiteral("slate");
    }
    void shippedSkinsReadAtAA()
    {
        QFETCH(QString, skin);
        const QString folder = kSource + QStringLiteral("/skin/") + skin;
        const SkinFolder read = ReadSkinFolder(folder);
        const PopupColors colors = ColorsOf(folder);
        QCOMPARE(colors.background, SkinColorToQColor(*read.color(SkinColorKey::ListBack)));
        QCOMPARE(colors.text, SkinColorToQColor(*read.color(SkinColorKey::ListFore)));
        QCOMPARE(colors.highlight, SkinColorToQColor(*read.color(SkinColorKey::VolumeFore)));

        const QPalette p = PopupPalette(colors);
        QCOMPARE(p.color(QPalette::Window), colors.background);
        QCOMPARE(p.color(QPalette::Highlight), colors.highlight);
        // The shipped skins' text colour is used as it stands: no correction needed.
        QCOMPARE(p.color(QPalette::WindowText), colors.text);
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            for (const Pair& pair : kTextPairs) {
                const double ratio = ContrastRatio(p.color(group, pair.back), p.color(group, pair.fore));
                QVERIFY2(ratio >= kReadableContrast,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(skin, QLatin1String(pair.name)).arg(ratio)));
            }
    }

    // A skin whose colours do not read (grey on grey, a highlight the colour of the
    // text) still gives readable menus; the background and highlight stay its own.
    void unreadableSkinIsMadeReadable_data()
    {
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("highlight");
        QTest::newRow("mid grey on grey") << QColor(0x80, 0x80, 0x80) << QColor(0x90, 0x90, 0x90) << QColor(0x88, 0x88, 0x88);
        QTest::newRow("dark on dark") << QColor(0x10, 0x10, 0x18) << QColor(0x30, 0x30, 0x40) << QColor(0x20, 0x20, 0x30);
        QTest::newRow("light on light") << QColor(0xF0, 0xF0, 0xF0) << QColor(0xD0, 0xD0, 0xD0) << QColor(0xE0, 0xE0, 0xFF);
        QTest::newRow("text the same as the back") << QColor(0x33, 0x66, 0x99) << QColor(0x33, 0x66, 0x99) << QColor(0x33, 0x66, 0x99);
    }
    void unreadableSkinIsMadeReadable()
    {
        QFETCH(QColor, back);
        QFETCH(QColor, text);
        QFETCH(QColor, highlight);
        QVERIFY(ContrastRatio(back, text) < kReadableContrast);   // the fixture shows the fault
        const QPalette p = PopupPalette({back, text, highlight});
        QCOMPARE(p.color(QPalette::Window), back);
        QCOMPARE(p.color(QPalette::Highlight), highlight);
        for (const Pair& pair : kTextPairs)
            QVERIFY2(ContrastRatio(p.color(pair.back), p.color(pair.fore)) >= kReadableContrast, pair.name);
    }

    // Menus and dialogs take the skin's palette when they are made, and those that
    // exist take the next skin's when it changes; other windows keep theirs.
    void windowsFollowTheSkin()
    {
        const PopupColors dark = ColorsOf(kSource + QStringLiteral("/skin/default"));
        const PopupColors light = ColorsOf(kSource + QStringLiteral("/skin/slate"));
        QVERIFY(dark.background != light.background);
        SkinPopupPalette::instance().apply(dark);

        QWidget plain;
        const QColor plainBack = plain.palette().color(QPalette::Window);
        QMenu menu;
        menu.addAction(QStringLiteral("Entry"));
        QDialog dialog;
        auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
        menu.ensurePolished();
        dialog.ensurePolished();
        button->ensurePolished();
        QCOMPARE(menu.palette().color(QPalette::Window), dark.background);
        QCOMPARE(menu.palette().color(QPalette::WindowText), dark.text);
        QCOMPARE(menu.palette().color(QPalette::Highlight), dark.highlight);
        QCOMPARE(dialog.palette().color(QPalette::Window), dark.background);
        // The dialog's own controls inherit it.
        QCOMPARE(button->palette().color(QPalette::ButtonText), dialog.palette().color(QPalette::ButtonText));

        SkinPopupPalette::instance().apply(light);
        QCOMPARE(menu.palette().color(QPalette::Window), light.background);
        QCOMPARE(dialog.palette().color(QPalette::Window), light.background);
        QCOMPARE(button->palette().color(QPalette::Window), light.background);
        plain.ensurePolished();
        QCOMPARE(plain.palette().color(QPalette::Window), plainBack);
    }

    // A dialog that gave itself a background (the About box's blue) keeps it through
    // every skin; its text takes the skin's.
    void aDialogsOwnColoursStay()
    {
        const PopupColors dark = ColorsOf(kSource + QStringLiteral("/skin/default"));
        const PopupColors light = ColorsOf(kSource + QStringLiteral("/skin/slate"));
        SkinPopupPalette::instance().apply(dark);
        QDialog about;
        QPalette own = about.palette();
        own.setColor(QPalette::Window, Qt::blue);
        about.setPalette(own);
        about.ensurePolished();
        QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::blue));
        QCOMPARE(about.palette().color(QPalette::WindowText), dark.text);
        SkinPopupPalette::instance().apply(light);
        QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::blue));
        QCOMPARE(about.palette().color(QPalette::WindowText), light.text);
    }

    // A message box as the program shows it (a modal QMessageBox, its label inside).
    void messageBoxTakesThePalette()
    {
        const PopupColors dark = ColorsOf(kSource + QStringLiteral("/skin/default"));
        SkinPopupPalette::instance().apply(dark);
        QColor seenBack, seenLabel;
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    seenBack = box->palette().color(QPalette::Window);
                    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                        seenLabel = label->palette().color(QPalette::WindowText);
                    box->accept();
                }
        });
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tindrel"), QStringLiteral("Text"), QMessageBox::Ok);
        box.exec();
        QCOMPARE(seenBack, dark.background);
        QCOMPARE(seenLabel, dark.text);
    }
};

QTEST_MAIN(SkinPaletteTest)
#include "SkinPaletteTest.moc"
