// tindrel-info: prints what the player reads from a file, as one JSON object on
// standard output.
//
//   tindrel-info tag FILE
//   tindrel-info settag FILE [--title T] [--artist A] [--album A] [--year Y]
//                            [--comment C] [--genre N]
//   tindrel-info title [--greek] FILE
//   tindrel-info details FILE
//   tindrel-info list FILE
//   tindrel-info sort FILE
//
// tag prints the ID3v1 fields as they stand, then "Shown": the title, artist, album and
// track number the player shows, each with the tag it comes from ("ID3v1", "ID3v2.4",
// "Vorbis comment", "MP4", ...), and "Rich": the richer tag's fields when there is one.
// settag writes the ID3v1 tag only.
//
// Exit status 0 on success; 1 with a message on standard error when a file cannot be
// read or a tag cannot be written; 2 for a bad command line.

#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"
#include "playlist/SortByTitle.h"
#include "playlist/TrackTitle.h"
#include "trackinfo/FrameDetails.h"
#include "trackinfo/ID3Tag.h"
#include "trackinfo/RichTag.h"
#include "trackinfo/TrackDetails.h"
#include "trackinfo/TrackTags.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>
#include <map>

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage: tindrel-info tag FILE\n"
    "       tindrel-info settag FILE [--title T] [--artist A] [--album A] [--year Y]\n"
    "                                [--comment C] [--genre N]\n"
    "       tindrel-info title [--greek] FILE\n"
    "       tindrel-info details FILE\n"
    "       tindrel-info list FILE\n"
    "       tindrel-info sort FILE\n";

// The flush pushes the buffered text out here, so that a write error it meets becomes exit status
// 1 instead of going unnoticed at exit. The compact form and the added newline give one line of
// output for a call.
int print(const QJsonObject& object) {
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : kFailed;
}

// Hands back the failure status so that a caller can report and leave in one statement, return
// fail(...). The message is converted to the locale's encoding because it may hold a file name.
int fail(const QString& message) {
    std::fprintf(stderr, "tindrel-info: %s\n", message.toLocal8Bit().constData());
    return kFailed;
}

// Without a message only the usage text appears, which serves for a wrong number of arguments; a
// message names the offending option or command first.
int usage(const QString& message = QString()) {
    if (!message.isEmpty()) std::fprintf(stderr, "tindrel-info: %s\n", message.toLocal8Bit().constData());
    std::fputs(kUsageText, stderr);
    return kUsage;
}

// A readable regular file, or the reason it is not.
QString unreadableReason(const QString& path) {
    // The order of the tests picks the message: exists() follows links, so a dangling link reads
    // as "no such file", and a folder is named as not regular before its permissions matter. An
    // empty result means that no obstacle was found.
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("%1: no such file").arg(path);
    if (!info.isFile()) return QStringLiteral("%1: not a regular file").arg(path);
    if (!info.isReadable()) return QStringLiteral("%1: cannot be read").arg(path);
    return QString();
}

// The genre goes out as the number from genreCode(), not as text, which matches the number that
// --genre takes.
QJsonObject tagObject(const ID3TagRecord& r) {
    return QJsonObject{{"Tag", r.Tag},         {"Title", r.Title},     {"Artist", r.Artist},
                       {"Album", r.Album},     {"Year", r.Year},       {"Comment", r.Comment},
                       {"Genre", r.genreCode()}};
}

QJsonObject shownField(const ShownField& f) { return QJsonObject{{"text", f.text}, {"source", f.source}}; }

// The ID3v1 fields as they stand, then what the player shows of each field and the tag
// it comes from, and the richer tag when the file has one.
QJsonObject tagObject(const std::optional<ID3TagRecord>& id3v1, const std::optional<RichTag>& rich) {
    QJsonObject o = id3v1 ? tagObject(*id3v1) : QJsonObject{};
    const ShownTags shown = MergeShownTags(id3v1, rich);
    o["Shown"] = QJsonObject{{"Title", shownField(shown.title)},
                             {"Artist", shownField(shown.artist)},
                             {"Album", shownField(shown.album)},
                             {"Track", shownField(shown.track)}};
    if (rich) {
        const RichTagFields& f = rich->fields;
        o["Rich"] = QJsonObject{{"Format", rich->format}, {"Title", f.title},   {"Artist", f.artist},
                                {"Album", f.album},       {"Year", f.year},     {"Comment", f.comment},
                                {"Genre", f.genre},       {"Track", f.track}};
    }
    return o;
}

// Entries keep the order of the store, so after a sort the array itself shows the sorted order.
QJsonObject listObject(const PlaylistStore& store, bool recognised) {
    QJsonArray entries;
    for (int i = 0; i < store.count(); ++i)
        entries.append(QJsonObject{{"line", store.line(i)}, {"path", store.path(i)}});
    return QJsonObject{{"recognised", recognised}, {"entries", entries}};
}

int showTag(const QStringList& args) {
    if (args.size() != 1) return usage();
    const std::optional<ID3TagRecord> tag = ReadID3Tag(args[0]);
    const std::optional<RichTag> rich = ReadRichTag(args[0]);
    if (!tag && !rich) {
        const QString reason = unreadableReason(args[0]);
        return fail(reason.isEmpty() ? QStringLiteral("%1: shorter than 128 bytes").arg(args[0]) : reason);
    }
    return print(tagObject(tag, rich));
}

int setTag(const QStringList& args) {
    if (args.isEmpty()) return usage();
    const QString path = args[0];
    std::map<QString, QString> values;
    for (int i = 1; i < args.size(); i += 2) {
        static const QStringList kOptions{"--title", "--artist", "--album", "--year", "--comment", "--genre"};
        if (!kOptions.contains(args[i])) return usage(QStringLiteral("unknown option %1").arg(args[i]));
        if (i + 1 >= args.size()) return usage(QStringLiteral("%1 needs a value").arg(args[i]));
        values[args[i]] = args[i + 1];
    }

    // Fields not given are kept from the file; a file without a tag starts blank.
    ID3TagRecord r = ReadID3Tag(path).value_or(ID3TagRecord{});
    for (const auto& [option, value] : values) {
        if (option == "--title") r.Title = ID3TagRecord::fit(value, ID3TagRecord::kTitleWidth);
        else if (option == "--artist") r.Artist = ID3TagRecord::fit(value, ID3TagRecord::kArtistWidth);
        else if (option == "--album") r.Album = ID3TagRecord::fit(value, ID3TagRecord::kAlbumWidth);
        else if (option == "--year") r.Year = ID3TagRecord::fit(value, ID3TagRecord::kYearWidth);
        else if (option == "--comment") r.Comment = ID3TagRecord::fit(value, ID3TagRecord::kCommentWidth);
        else if (option == "--genre") {
            bool ok = false;
            const int code = value.toInt(&ok);
            if (!ok || code < 0 || code > 255) return usage(QStringLiteral("--genre takes a number from 0 to 255"));
            r.setGenreCode(code);
        }
    }
    if (!WriteID3Tag(path, r)) return fail(QStringLiteral("%1: the tag could not be written").arg(path));
    const std::optional<ID3TagRecord> written = ReadID3Tag(path);
    if (!written) return fail(QStringLiteral("%1: the tag could not be read back").arg(path));
    return print(tagObject(written, ReadRichTag(path)));
}

int showTitle(const QStringList& args) {
    bool greek = false;
    QStringList rest = args;
    // The switch counts only in front of the path: FILE --greek leaves two arguments and --greek
    // alone leaves none, and both end in the usage text.
    if (!rest.isEmpty() && rest[0] == "--greek") {
        greek = true;
        rest.removeFirst();
    }
    if (rest.size() != 1) return usage();
    return print(QJsonObject{{"title", TrackTitle(rest[0], greek)}});
}

int showDetails(const QStringList& args) {
    if (args.size() != 1) return usage();
    const QString reason = unreadableReason(args[0]);
    if (!reason.isEmpty()) return fail(reason);
    const std::optional<FrameDetails> d = ReadTrackDetails(args[0]);
    if (!d) return print(QJsonObject{});
    return print(QJsonObject{{"size", qint64(d->size)},
                             {"bitrate", d->bitrate},
                             {"frequency", d->frequency},
                             {"mode", d->mode},
                             {"line", d->line()}});
}

int showList(const QStringList& args, bool sorted) {
    if (args.size() != 1) return usage();
    const QString reason = unreadableReason(args[0]);
    if (!reason.isEmpty()) return fail(reason);
    // Whether a reader takes the file is what LoadList decides by the first line (and,
    // for a file without a header, by its name); the entries are what LoadList puts
    // into an empty playlist.
    PlaylistStore probe;
    const bool recognised =
        ReadM3UList(probe, args[0]) || ReadPLSList(probe, args[0]) || ReadPlainM3UList(probe, args[0]);
    PlaylistStore store;
    LoadList(store, args[0]);
    if (sorted) SortByTitle(store);
    return print(listObject(store, recognised));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // arguments() needs the application object above it. Its first item is the program name, so
    // that goes before the command is taken; what remains in args belongs to the command alone.
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    if (command == "tag") return showTag(args);
    if (command == "settag") return setTag(args);
    if (command == "title") return showTitle(args);
    if (command == "details") return showDetails(args);
    if (command == "list") return showList(args, false);
    if (command == "sort") return showList(args, true);
    return usage(QStringLiteral("unknown command %1").arg(command));
}
