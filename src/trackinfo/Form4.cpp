#include "trackinfo/Form4.h"

#include "common/Globals.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "trackinfo/FrameDetails.h"
#include "trackinfo/Genres.h"
#include "trackinfo/ID3Tag.h"
#include "trackinfo/RichTag.h"
#include "trackinfo/TrackDetails.h"
#include "trackinfo/TrackTags.h"
#include "trackinfo/TrackInfoRules.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <limits>

namespace {
constexpr int kWidthTwips = 6945;
constexpr int kHeightTwips = 4155;
// The property holding an edit box's typing limit.
constexpr const char* kLimitProperty = "typingLimit";
constexpr const char* kId3v1LimitProperty = "id3v1TypingLimit";   // the limit for an MP3 file

// The design's Greek texts and the English ones, by label number (0: none).
struct FixedText {
    int label;
    const char* greek;
    const char* english;
};
constexpr FixedText kLabelTexts[] = {
    {1, "Τίτλος :", "Title:"},        {2, "Καλλιτέχνης :", "Artist:"},
    {3, "Album :", "Album:"},         {4, "Έτος:", "Year:"},
    {5, "Σχόλια :", "Comments:"},     {6, "Μέγεθος Αρχείου:", "File Size:"},
    {11, "Κατηγορία :", "Category:"},
};
}  // namespace

Form4::Form4(const QStringList& paths, const QStringList& lines, int index, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildControls();
    // 1: the texts of the language of this run.
    if (!g::GreekInterface) MAKE_english();
    FitCaptions();
    // 4: the main window's icon is the application's.
    setWindowIcon(QApplication::windowIcon());
    // 5: the playlist's paths and display lines, same index.
    const qsizetype count = qMin(paths.size(), lines.size());
    for (qsizetype i = 0; i < count; ++i) {
        Combo1_->addItem(paths[i]);
        Combo2_->addItem(lines[i]);
    }
    // 7: the entry asked for.
    if (index >= 0 && index < count) {
        Combo2_->setCurrentIndex(index);
        Combo1_->setCurrentIndex(index);
    } else {
        Combo2_->setCurrentIndex(-1);
        Combo1_->setCurrentIndex(-1);
    }
    // 8: the genres, in code order.
    const QString designText = Text1_->currentText();
    Text1_->addItems(GenreNames());
    Text1_->setCurrentIndex(-1);
    Text1_->setEditText(designText);
    // 9
    ShowTrackInfo();
}

Form4::~Form4() = default;

void Form4::buildControls() {
    setFixedSize(TwipsRect(0, 0, kWidthTwips, kHeightTwips).size());

    Text7_ = new QLineEdit(this);
    Text7_->setObjectName("Text7");
    Text7_->setGeometry(TwipsRect(120, 120, 6735, 325));
    Text7_->setReadOnly(true);
    QPalette face = Text7_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    Text7_->setPalette(face);

    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName("Frame1");
    Frame1_->setGeometry(TwipsRect(120, 540, 4675, 3495));
    Frame2_ = new QGroupBox(this);
    Frame2_->setObjectName("Frame2");
    Frame2_->setGeometry(TwipsRect(4920, 540, 1935, 3495));

    // Combo1 holds the paths under Combo2 and is never operated by the user.
    Combo1_ = new QComboBox(Frame1_);
    Combo1_->setObjectName("Combo1");
    Combo1_->setGeometry(TwipsRect(120, 200, 4455, 315));
    Combo1_->hide();
    Combo2_ = new QComboBox(Frame1_);
    Combo2_->setObjectName("Combo2");
    Combo2_->setGeometry(TwipsRect(120, 200, 4455, 315));
    connect(Combo2_, &QComboBox::activated, this, [this] { ShowTrackInfo(); });

    // The left group's captions: black text on no background of their own.
    const auto addLabel = [this](QWidget* frame, int number, const QRect& place) {
        auto* label = new QLabel(frame);
        label->setObjectName(QStringLiteral("Label%1").arg(number));
        label->setGeometry(place);
        Labels_[number] = label;
        return label;
    };
    const int rows[] = {600, 960, 1320, 1680, 2040};
    for (int i = 0; i < 5; ++i) {
        QLabel* label = addLabel(Frame1_, i + 1, TwipsRect(120, rows[i], 1200, 285));
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
    }
    QLabel* genreLabel = addLabel(Frame1_, 11, TwipsRect(120, 2400, 1200, 285));
    QPalette black = genreLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    genreLabel->setPalette(black);

    Text2_ = addField(Frame1_, 600, 3255, kTitleTypingLimit);
    Text3_ = addField(Frame1_, 960, 3255, kTitleTypingLimit);
    Text4_ = addField(Frame1_, 1320, 3255, kTitleTypingLimit);
    Text5_ = addField(Frame1_, 1680, 675, kYearTypingLimit);
    Text6_ = addField(Frame1_, 2040, 3255, kCommentTypingLimit);
    const char* fieldNames[] = {"Text2", "Text3", "Text4", "Text5", "Text6"};
    QLineEdit* fields[] = {Text2_, Text3_, Text4_, Text5_, Text6_};
    for (int i = 0; i < 5; ++i) fields[i]->setObjectName(fieldNames[i]);

    // The genre: chosen from the drop-down list only; the text part takes no keys.
    Text1_ = new QComboBox(Frame1_);
    Text1_->setObjectName("Text1");
    Text1_->setGeometry(TwipsRect(1320, 2400, 3255, 315));
    Text1_->setEditable(true);
    Text1_->setInsertPolicy(QComboBox::NoInsert);
    Text1_->setEditText(QStringLiteral("Text1"));
    Text1_->installEventFilter(this);
    Text1_->lineEdit()->installEventFilter(this);

    Command4_ = new QPushButton(Frame1_);
    Command4_->setObjectName("Command4");
    Command4_->setGeometry(TwipsRect(200, 3000, 1215, 375));
    Command4_->setAutoDefault(false);
    connect(Command4_, &QPushButton::clicked, this, &Form4::Command4_Click);
    Command3_ = new QPushButton(Frame1_);
    Command3_->setObjectName("Command3");
    Command3_->setGeometry(TwipsRect(3300, 3000, 1215, 375));
    Command3_->setAutoDefault(false);
    connect(Command3_, &QPushButton::clicked, this, &QWidget::close);

    const int detailRows[] = {600, 840, 1200, 1440, 1680};
    for (int i = 0; i < 5; ++i) addLabel(Frame2_, 6 + i, TwipsRect(120, detailRows[i], 1695, 255));

    for (const FixedText& t : kLabelTexts) Labels_[t.label]->setText(QString::fromUtf8(t.greek));
    Command4_->setText(QStringLiteral("Αποθήκευση"));
    Command3_->setText(QStringLiteral("OK"));
}

QLineEdit* Form4::addField(QWidget* frame, int top, int width, int limit) {
    auto* field = new QLineEdit(frame);
    field->setGeometry(TwipsRect(1320, top, width, 285));
    field->setProperty(kLimitProperty, limit);
    field->setProperty(kId3v1LimitProperty, limit);
    field->installEventFilter(this);
    return field;
}

void Form4::MAKE_english() {
    for (const FixedText& t : kLabelTexts) Labels_[t.label]->setText(QString::fromUtf8(t.english));
    Command4_->setText(QStringLiteral("Save"));
    Command3_->setText(QStringLiteral("OK"));
}

// The captions of the left group end where the text boxes begin; a caption wider than
// its label (the Greek "Καλλιτέχνης :" in the usual desktop font) is drawn in a smaller
// size of the same font rather than cut off.
void Form4::FitCaptions() {
    constexpr double kSmallestPoints = 6.0;
    for (const FixedText& t : kLabelTexts) {
        QLabel* label = Labels_[t.label];
        QFont font = label->font();
        if (font.pointSizeF() <= 0) continue;   // a pixel-sized font: left as it is
        while (QFontMetrics(font).horizontalAdvance(label->text()) > label->contentsRect().width() &&
               font.pointSizeF() - 0.5 >= kSmallestPoints)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        if (font != label->font()) label->setFont(font);
    }
}

QLabel* Form4::Label(int i) const { return i >= 1 && i <= 11 ? Labels_[i] : nullptr; }

bool Form4::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The genre box discards every key (focus may still move on with Tab).
    if ((watched == Text1_ || watched == Text1_->lineEdit()) &&
        (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !field->property(kLimitProperty).isValid()) return QDialog::eventFilter(watched, event);
    if (type == QEvent::FocusIn) {
        // After the focus change has settled (a click would place the cursor).
        QTimer::singleShot(0, field, &QLineEdit::selectAll);
    } else if (type == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only characters count as typed (arrows, Delete and shortcuts do not).
        if (typed.size() == 1 && (typed[0].isPrint() || typed[0] == QChar(8)) &&
            DiscardsTypedCharacter(int(field->text().size()), field->hasSelectedText(), typed[0],
                                   field->property(kLimitProperty).toInt()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form4::ShowTrackInfo() {
    // 1-2: the path of the entry chosen; it is the one shown from now on.
    Combo1_->setCurrentIndex(Combo2_->currentIndex());
    const QString path = Combo1_->currentText();
    Text7_->setText(path);
    SelectedEntry = static_cast<int16_t>(Combo2_->currentIndex());
    // 3
    ShowFrameDetails();
    // 4: a file that has no 128 bytes to read leaves the fields as they were.
    const std::optional<ID3TagRecord> record = ReadID3Tag(path);
    if (!record) return;
    // 5
    Text2_->setText(TagFieldText(record->Title));
    Text3_->setText(TagFieldText(record->Artist));
    Text4_->setText(TagFieldText(record->Album));
    Text5_->setText(TagFieldText(record->Year));
    Text6_->setText(TagFieldText(record->Comment));
    // 6: a blank genre (what a file without a tag gives) shows as that blank.
    const QString genre = record->Genre == QStringLiteral(" ") ? record->Genre : GenreName(record->Genre);
    const int inList = Text1_->findText(genre, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (inList >= 0) Text1_->setCurrentIndex(inList);
    Text1_->setEditText(genre);
    ShowRichFields(path, *record);
}

void Form4::ShowRichFields(const QString& path, const ID3TagRecord& record) {
    const bool id3v1File = HasId3v1Tagging(path);
    setTypingLimits(id3v1File);
    const std::optional<RichTag> rich = ReadRichTag(path);
    if (id3v1File && !rich) return;   // the ID3v1 fields alone, as shown above
    const RichTagFields f = id3v1File ? DialogFields(record, rich) : rich ? rich->fields : RichTagFields{};
    Text2_->setText(f.title);
    Text3_->setText(f.artist);
    Text4_->setText(f.album);
    Text5_->setText(f.year);
    Text6_->setText(f.comment);
    const QString genre = f.genre.isEmpty() ? QStringLiteral(" ") : f.genre;
    const int inList = Text1_->findText(genre, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (inList >= 0) Text1_->setCurrentIndex(inList);
    Text1_->setEditText(genre);
}

void Form4::setTypingLimits(bool id3v1Sizes) {
    for (QLineEdit* field : {Text2_, Text3_, Text4_, Text5_, Text6_})
        field->setProperty(kLimitProperty, id3v1Sizes ? field->property(kId3v1LimitProperty).toInt()
                                                      : std::numeric_limits<int>::max());
}

void Form4::ShowFrameDetails() {
    const std::optional<FrameDetails> d = ReadTrackDetails(Combo1_->currentText());
    if (!d) return;
    Labels_[7]->setText(QString::number(d->size) + QStringLiteral(" bytes."));
    Labels_[8]->setText(d->bitrate);
    Labels_[9]->setText(d->frequency);
    Labels_[10]->setText(d->mode);
}

void Form4::Command4_Click() {
    const ID3TagRecord record = RecordFromFields(Text2_->text(), Text3_->text(), Text4_->text(), Text5_->text(),
                                                 Text6_->text(), Text1_->currentText());
    // A character the code page has no byte for would be written as "?" into the ID3v1
    // tag: nothing is written, and the user is told which characters stand in the way.
    const QString path = Combo1_->currentText();
    if (HasId3v1Tagging(path)) {
        if (const QString lost = CharactersTheTagCannotHold(record); !lost.isEmpty()) {
            ShowMessage(CannotHoldMessage(lost, g::GreekInterface), MessageButtons::Ok, MessageIcon::None, this);
            return;
        }
    }
    // The richer tag gets the same fields (a blank genre is none).
    const RichTagFields fields{Text2_->text().trimmed(), Text3_->text().trimmed(), Text4_->text().trimmed(),
                               Text5_->text().trimmed(), Text6_->text().trimmed(), Text1_->currentText().trimmed(), {}};
    if (!SaveTrackTags(path, record, fields)) {
        ShowMessage(g::GreekInterface ? QStringLiteral("Αδύνατη η αποθηκεύση.") : QStringLiteral("No saved."),
                    MessageButtons::Ok, MessageIcon::None, this);
        return;
    }
    const QString line = SavedDisplayLine(SelectedEntry, Text3_->text(), Text2_->text());
    if (SelectedEntry >= 0 && SelectedEntry < Combo2_->count()) Combo2_->setItemText(SelectedEntry, line);
    emit lineSaved(SelectedEntry, line);
}

void Form4::placeFor(int mainTop) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize s = screen->geometry().size();
    const QPoint twips = TrackInfoPlace(mainTop * 15, s.width() * 15, s.height() * 15, kWidthTwips, kHeightTwips);
    move(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0));
}
