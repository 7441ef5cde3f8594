// SPDX-License-Identifier: MIT
#include "window_icon.h"

#include <QImage>
#include <QPixmap>

QIcon window_icon() {
    QIcon icon;
    for (const TIconImage& image : window_icon_images()) {
        // The image only points at the pixels compiled in; already in the format Qt gives
        // such a pixmap on a 24- or 32-bit screen, it becomes one without being converted.
        const QImage pixels(
            reinterpret_cast<const uchar*>(image.pixels), image.size, image.size, image.size * 4,
            image.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}
