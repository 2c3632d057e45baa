/*
 * Holds the current skin, announces each load, and reads the list window's pictures later, at most
 * once per load.
 */
#include "skin/Skin.h"

Skin::Skin(QObject* parent) : QObject(parent) {}

void Skin::LOAD_SKIN(const QString& path, SkinPictures which) {
    current_ = ReadSkinFolder(path, which);
    listPending_ = which == SkinPictures::MainWindow;
    emit skinChanged(current_);
}

void Skin::completeListWindowPictures() {
    if (!listPending_) return;
    listPending_ = false;
    ReadListWindowPictures(current_);
}
