// colors.ini: every colour key, in the order the program applies them, as "&H" +
// eight hexadecimal digits of 0x00BBGGRR (red in the low byte).

#include "SkinArt.h"

namespace {
QString Value(const QColor& c)
{
    const uint v = uint(c.red()) | (uint(c.green()) << 8) | (uint(c.blue()) << 16);
    return QStringLiteral("&H") + QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}
}  // namespace

QString ColorsIni(const Palette& pal)
{
    const std::pair<const char*, QColor> keys[] = {
        {"menu", pal.menu},
        {"app_title", pal.appTitle},
        {"time", pal.time},
        {"trackNo", pal.trackNo},
        {"mp3_inf", pal.mp3Info},
        {"track_title", pal.trackTitle},
        {"album", pal.album},
        {"progress_back", pal.progressBack},
        {"volume_back", pal.volumeBack},
        {"volume_fore", pal.volumeFore},
        {"list_back", pal.listBack},
        {"list_fore", pal.listFore},
        {"list_buttons_fore", pal.listButtonsFore},
        {"form_list_back", pal.formListBack},
    };
    QString text = QStringLiteral("; Tindrel skin colours: &H00BBGGRR, red in the low byte\r\n[colors]\r\n");
    for (const auto& [key, color] : keys)
        text += QLatin1String(key) + QLatin1Char('=') + Value(color) + QStringLiteral("\r\n");
    return text;
}
