#pragma once
// A skin folder read from disk: its fixed-name pictures and the colours of its
// colors.ini. Reading applies nothing; the skin loader of the main window applies what
// was found, in its own order, and leaves alone whatever is missing.
//
// Every file may be missing or unreadable: its picture is then null. A colour whose
// key or file is missing takes the key's default; a value that is empty or not a
// colour (see SkinColor.h) is empty, and the caller leaves that colour unchanged.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

// The pictures of a skin, with their file names beside them.
enum class SkinPicture {
    ListBack,    // list_back.bmp: the video window's background
    Main,        // main.bmp: the main window's background
    Rep,         // rep.bmp: keep-playing toggle, two rows
    Pl,          // pl.bmp: playlist toggle, two rows
    Progress,    // progress.bmp: the position bar's thumb
    CButtons,    // cButtons.bmp: six transport buttons, two rows
    Titlebar,    // titlebar.bmp: active caption over inactive caption
    ButtonUp,    // buttonUP.bmp: the playlist window's raised button
    ButtonDown,  // buttonDOWN.bmp: the playlist window's pressed button
    Ico0,        // 0.ico: volume icon, sound on
    Ico1,        // 1.ico: volume icon, muted
    Count
};
inline constexpr int kSkinPictureCount = static_cast<int>(SkinPicture::Count);
// The file name of each picture, in the enum's order (sized by its initialisers, so a
// picture added to the enum without its file name does not compile).
inline constexpr const char* kSkinPictureFiles[] = {
    "list_back.bmp", "main.bmp", "rep.bmp", "pl.bmp", "progress.bmp", "cButtons.bmp",
    "titlebar.bmp", "buttonUP.bmp", "buttonDOWN.bmp", "0.ico", "1.ico",
};
static_assert(std::size(kSkinPictureFiles) == kSkinPictureCount, "one file name for each SkinPicture");

// The keys of colors.ini (section "colors"), in the order they are applied.
enum class SkinColorKey {
    Menu, AppTitle, Time, TrackNo, Mp3Inf, TrackTitle, Album, ProgressBack,
    VolumeBack, VolumeFore, ListBack, ListFore, ListButtonsFore, FormListBack, Count
};
inline constexpr int kSkinColorCount = static_cast<int>(SkinColorKey::Count);
struct SkinColorKeyInfo {
    const char* key;
    const char* defaultValue;
};
// The key and default of each colour, in the enum's order (checked as the file names).
inline constexpr SkinColorKeyInfo kSkinColorKeys[] = {
    {"menu", "0"}, {"app_title", "0"}, {"time", "0"}, {"trackNo", "0"}, {"mp3_inf", "0"},
    {"track_title", "0"}, {"album", "0"}, {"progress_back", "0"}, {"volume_back", "0"},
    {"volume_fore", "12"}, {"list_back", "0"}, {"list_fore", "0"}, {"list_buttons_fore", "0"},
    {"form_list_back", "0"},
};
static_assert(std::size(kSkinColorKeys) == kSkinColorCount, "one key for each SkinColorKey");

// The folder of a skin path, ending in "/": the default skin under the application
// folder for an empty path, otherwise the path with "/" appended when missing.
QString SkinFolderPath(const QString& path);

struct SkinFolder {
    QString folder;   // as SkinFolderPath gives it
    std::array<QPixmap, kSkinPictureCount> pictures;
    std::array<std::optional<int32_t>, kSkinColorCount> colors;

    const QPixmap& picture(SkinPicture p) const { return pictures[static_cast<size_t>(p)]; }
    std::optional<int32_t> color(SkinColorKey k) const { return colors[static_cast<size_t>(k)]; }
};

// The pictures only the playlist and video windows paint: list_back, buttonUP and
// buttonDOWN. The main window paints every other one.
bool IsListWindowPicture(SkinPicture p);

enum class SkinPictures {
    All,          // every picture
    MainWindow,   // all but the list windows' (their slots stay null)
};

// Reads the pictures asked for and every colour of the skin at path (see
// SkinFolderPath). Never fails.
SkinFolder ReadSkinFolder(const QString& path, SkinPictures which = SkinPictures::All);

// Reads into skin the list windows' pictures, from its folder (what a MainWindow read
// left out).
void ReadListWindowPictures(SkinFolder& skin);

// One picture file of a skin, decoded; null when it is missing, unreadable or not a
// picture. Safe on any thread (the pictures become pixmaps on the GUI thread).
QImage ReadSkinImage(const QString& path);

// The pictures of a skin in SkinPicture's order.
using SkinImages = std::array<QImage, kSkinPictureCount>;

// The list windows' pictures (listWindows) or the main window's of the skin folder
// (as SkinFolderPath gives it), decoded; the other slots stay null. Safe on any thread.
SkinImages ReadSkinImages(const QString& folder, bool listWindows);
