// SPDX-License-Identifier: MIT
// The window's icon, built from pixels compiled into the program: no image file is read
// and so no image-format plugin is loaded to show it.
#pragma once

#include <QIcon>

#include <cstdint>
#include <span>

// One size of the icon, decoded at build time (icon_pixels.cpp) from the PNG files in
// packaging/icons: size x size pixels, row by row, each 0xAARRGGBB. An opaque image is
// QImage::Format_RGB32, any other QImage::Format_ARGB32_Premultiplied: the formats Qt
// gives the pixmaps of such images, so the icon's pixmaps are the very ones the PNG files
// gave, also where Qt scales them for a scaled screen.
struct TIconImage {
    int size;
    bool opaque;
    const std::uint32_t* pixels;
};

// The icon's sizes, smallest first (generated at build time).
std::span<const TIconImage> window_icon_images();

// The icon with one pixmap per size of window_icon_images().
QIcon window_icon();
