#pragma once
// Windows metafiles (.wmf), the fourth kind of picture an offer may have: read with the
// metafile player of libwmf and drawn with QPainter (lines, shapes, fills, text, bitmaps).
//
//   if (platform::isWmf(head)) image = platform::readWmf(path, QSize(25, 25));
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace platform {

// Whether the first bytes of a file are those of a metafile (placeable or plain).
bool isWmf(const QByteArray& head);

// Draws the metafile on white: at `size` when one is given (its proportions not kept),
// else at its own size (96 dots to the inch, at most 4000 pixels a side). Nothing when the
// file cannot be read or played.
std::optional<QImage> readWmf(const QString& path, const QSize& size = QSize());

}  // namespace platform
