/*
 * Decodes the main window's pictures on a worker thread and hands them over at most once.
 */
#include "skin/SkinPrefetch.h"

namespace {
SkinPrefetch* running = nullptr;   // the prefetch of this run, while it exists
}  // namespace

SkinPrefetch::SkinPrefetch(std::function<QString()> chooseFolder) {
    thread_ = std::thread([this, choose = std::move(chooseFolder)] {
        folder_ = SkinFolderPath(choose());
        images_ = ReadSkinImages(folder_, false);
    });
    running = this;
}

SkinPrefetch::~SkinPrefetch() {
    // The worker writes this object's members, so it must finish before they are destroyed.
    if (thread_.joinable()) thread_.join();
    if (running == this) running = nullptr;
}

std::optional<SkinImages> TakePrefetchedSkinPictures(const QString& folder) {
    if (!running || running->taken_) return std::nullopt;
    // After the join the worker's writes to folder_ and images_ are complete and visible here
    // without a lock.
    if (running->thread_.joinable()) running->thread_.join();
    running->taken_ = true;
    if (running->folder_ != SkinFolderPath(folder)) {
        running->images_ = SkinImages();   // not needed: the memory goes now
        return std::nullopt;
    }
    return std::move(running->images_);
}
