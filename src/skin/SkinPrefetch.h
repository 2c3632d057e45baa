#pragma once
// The main window's skin pictures decoded on a thread of their own at start, while the
// windows are built, so that the skin loader finds them decoded. Only the first main-window read of the run takes them, and only when
// it reads the folder that was read ahead; every other read decodes as before.

#include "skin/SkinFolder.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <thread>

class SkinPrefetch {
public:
    // Starts the reading. chooseFolder runs on the reading thread and names the skin
    // folder (as ReadSkinFolder takes it); one prefetch at a time.
    explicit SkinPrefetch(std::function<QString()> chooseFolder);
    // Waits for the reading, so that no thread outlives the application object.
    ~SkinPrefetch();

    SkinPrefetch(const SkinPrefetch&) = delete;
    SkinPrefetch& operator=(const SkinPrefetch&) = delete;

private:
    friend std::optional<SkinImages> TakePrefetchedSkinPictures(const QString& folder);
    std::thread thread_;
    QString folder_;   // as SkinFolderPath gives it; set by the thread
    SkinImages images_;
    bool taken_ = false;
};

// The main window's pictures read ahead, when they were read from folder (waiting for
// the reading to end); nothing when there is no prefetch or it read another folder.
// The first call ends the prefetch, whatever its folder: later calls give nothing.
// GUI thread only.
std::optional<SkinImages> TakePrefetchedSkinPictures(const QString& folder);
