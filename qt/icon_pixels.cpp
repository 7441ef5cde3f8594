// SPDX-License-Identifier: MIT
// Build tool: icon_pixels OUTPUT.cpp SIZE=FILE.png...
//
// Decodes the window icon's PNG files and writes them as C++ tables of pixels (see
// window_icon.h), so that the program builds its icon without reading an image file.
// Decoding with Qt's own PNG reader gives the very pixels the program showed when it read
// the files at run time.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int fail(const std::string& what) {
    std::fprintf(stderr, "icon_pixels: %s\n", what.c_str());
    return 1;
}

// Whether Qt gives the image's pixmap no alpha channel: the image has none, or every
// pixel of it is opaque (QPixmap::fromImage looks for such pixels).
bool is_opaque(const QImage& image) {
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return fail("usage: icon_pixels OUTPUT.cpp SIZE=FILE.png...");
    std::string tables;
    std::string list;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos)
            return fail("not SIZE=FILE: " + arg);
        const int size = std::atoi(arg.substr(0, eq).c_str());
        const QString file = QString::fromLocal8Bit(arg.substr(eq + 1));
        QImage image(file, "PNG");
        if (image.isNull() || image.width() != size || image.height() != size)
            return fail("not a " + std::to_string(size) + " px PNG image: " + arg);
        const bool opaque = is_opaque(image);
        image = image.convertToFormat(opaque ? QImage::Format_RGB32
                                             : QImage::Format_ARGB32_Premultiplied);

        const std::string name = "pixels_" + std::to_string(size);
        tables += "constexpr std::uint32_t " + name + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                char word[32];
                std::snprintf(word, sizeof word, "%s0x%08x,", x % 8 == 0 ? "\n    " : " ",
                              static_cast<unsigned>(line[x]));
                tables += word;
            }
        }
        tables += "\n};\n";
        list += "    {" + std::to_string(size) + ", " + (opaque ? "true" : "false") + ", " + name +
                "},\n";
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
        return fail(std::string("cannot write ") + argv[1]);
    std::fprintf(out,
                 "// Written by icon_pixels from the icon's PNG files at build time.\n"
                 "#include \"window_icon.h\"\n\n"
                 "namespace {\n\n%s\n"
                 "constexpr TIconImage images[] = {\n%s};\n\n"
                 "} // namespace\n\n"
                 "std::span<const TIconImage> window_icon_images() {\n"
                 "    return images;\n"
                 "}\n",
                 tables.c_str(), list.c_str());
    return std::fclose(out) == 0 ? 0 : fail(std::string("cannot write ") + argv[1]);
}
