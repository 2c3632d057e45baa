#pragma once
// The track information dialog: for one playlist entry at a time it shows the full
// path, the ID3v1 tag fields (title, artist, album, year, comment, genre), the file
// size and the MPEG frame details, and Save writes the edited tag back. Another entry
// is picked in Combo2. A fixed-size tool window (no minimise or maximise box, no
// taskbar button), 6945 x 4155 twips, not modal; it is deleted when it closes.
//
// It is given the playlist as it stands when it opens (the paths and the display
// lines, same index) and the entry to show. It leaves the other windows, DialogOpen
// and the playlist itself to its opener: Save reports the new display line through
// lineSaved().
//
// Controls, by their design names: Text7 (path), Frame1 with Combo2 (display lines),
// Combo1 (paths, hidden under Combo2), Label1..Label5 / Text2..Text6 (title, artist,
// album, year, comment), Label11 / Text1 (genre, a combo box with a text part that
// takes no typing), Command4 (Save), Command3 (OK); Frame2 with Label6 (size caption),
// Label7 (size), Label8 (bitrate), Label9 (frequency), Label10 (mode).
// Texts are Greek, or English when created while GreekInterface is false. GUI thread.

#include <QDialog>
#include <QStringList>
#include <cstdint>

struct ID3TagRecord;

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Form4 : public QDialog {
    Q_OBJECT
public:
    // The load sequence: texts, the two lists, entry index selected in both, the genre
    // list, then ShowTrackInfo(). An index outside the lists selects nothing.
    Form4(const QStringList& paths, const QStringList& lines, int index, QWidget* parent = nullptr);
    ~Form4() override;

    // The playlist index shown (the position selected in Combo2).
    int16_t SelectedEntry = 0;

    // Shows the entry selected in Combo2 (its Click action; also the end of the load).
    void ShowTrackInfo();
    // Size and frame details of the shown path (nothing for a file under 256 bytes).
    void ShowFrameDetails();
    // Save: writes the tag; on success the new display line replaces Combo2's item and
    // is signalled, on failure a message says so and the edits stay.
    void Command4_Click();
    // Places the dialog by its rule for a main window whose top is mainTop pixels.
    void placeFor(int mainTop);

    QLineEdit* Text7() const { return Text7_; }
    QComboBox* Combo1() const { return Combo1_; }
    QComboBox* Combo2() const { return Combo2_; }
    QComboBox* Text1() const { return Text1_; }
    QLineEdit* Text2() const { return Text2_; }
    QLineEdit* Text3() const { return Text3_; }
    QLineEdit* Text4() const { return Text4_; }
    QLineEdit* Text5() const { return Text5_; }
    QLineEdit* Text6() const { return Text6_; }
    QLabel* Label(int i) const;   // Label1..Label11 by number; nullptr for others
    QPushButton* Command3() const { return Command3_; }
    QPushButton* Command4() const { return Command4_; }

signals:
    // Save wrote the tag of entry index; line is its new display line.
    void lineSaved(int index, const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void MAKE_english();
    // Shrinks the font of a caption that does not fit its label.
    void FitCaptions();
    QLineEdit* addField(QWidget* frame, int top, int width, int limit);
    // The fields of a file's richer tag (an MP3 file's ID3v1 fields filled in from its
    // ID3v2 or APE tag; a FLAC, Ogg, Opus or M4A file's own tag) and the typing limits
    // for it: the ID3v1 field sizes only for a file of ID3v1 tagging.
    void ShowRichFields(const QString& path, const ID3TagRecord& record);
    void setTypingLimits(bool id3v1Sizes);

    QLineEdit* Text7_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QComboBox* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    QLineEdit* Text6_ = nullptr;
    QLabel* Labels_[12] = {};
    QPushButton* Command3_ = nullptr;
    QPushButton* Command4_ = nullptr;
};
