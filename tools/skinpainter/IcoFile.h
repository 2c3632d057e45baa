#pragma once
// Writes an ICO file holding several sizes of one picture. Qt's own "ico" writer
// stores a single image; a program icon needs several, so the container is written
// here: 32-bit images with alpha (and an AND mask that marks the fully transparent
// pixels, for readers that ignore alpha), and PNG for 256-pixel images. Sizes up to
// 256 x 256.

#include <QImage>
#include <QList>
#include <QString>

bool WriteIco(const QString& path, const QList<QImage>& images);
