// SPDX-License-Identifier: MIT
// What the window looks like before a key is pressed: its icon in every size, the window's
// Japanese font, and the context menu's font, which stays the desktop's.
#include "window_fixture.h"
#include "window_icon.h"

#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QPixmap>

namespace {

// The icon files the desktop uses, one per size the window icon has.
QString png_of(int size) {
    return QStringLiteral(ZUMAT_ICON_DIR "/zumat-%1.png")
        .arg(size == 32 ? QStringLiteral("32-16c") : QString::number(size));
}

// The image-format plugins mapped into this process, from /proc/self/maps.
QStringList loaded_image_plugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    }
    plugins.removeDuplicates();
    return plugins;
}

} // namespace

class TestIconAndFonts : public QObject {
    Q_OBJECT
    QFont desktop_menu_font;

private Q_SLOTS:
    // Before any window exists: the font a menu gets from the desktop.
    void initTestCase() { desktop_menu_font = QApplication::font("QMenu"); }

    // First of all, while nothing in this process has read an image yet: reading PNG files
    // would make Qt load every image-format plugin installed, whatever the format.
    void icon_is_built_without_any_image_plugin() {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs /proc/self/maps to see the plugins loaded");
        QCOMPARE(loaded_image_plugins(), QStringList());
        const QIcon icon = window_icon();
        for (const QSize& size : icon.availableSizes())
            QVERIFY(!icon.pixmap(size).isNull());
        QCOMPARE(loaded_image_plugins(), QStringList());
    }

    void icon_has_the_sizes_of_the_packaged_pngs() {
        const QList<QSize> expected{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
        QCOMPARE(window_icon().availableSizes(), expected);
    }

    void icon_has_the_pixels_of_the_packaged_pngs_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128})
            QTest::addRow("%d px", size) << size;
    }
    void icon_has_the_pixels_of_the_packaged_pngs() {
        QFETCH(int, size);
        const QImage png(png_of(size));
        QCOMPARE(png.size(), QSize(size, size));
        const QPixmap pixmap = window_icon().pixmap(QSize(size, size));
        QCOMPARE(pixmap.size(), QSize(size, size));
        // What the window system is handed: every pixel as 0xAARRGGBB.
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                 png.convertToFormat(QImage::Format_ARGB32));
    }

    // On a scaled screen the window system asks for other sizes, which Qt scales from the
    // nearest size: the icon must scale to the very pixels the PNG files scale to.
    void icon_scales_like_the_packaged_pngs_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("scale");
        for (const double scale : {1.5, 2.0}) {
            for (const int size : {16, 32, 48, 64, 128})
                QTest::addRow("%d px at %g", size, scale) << size << scale;
        }
    }
    void icon_scales_like_the_packaged_pngs() {
        QFETCH(int, size);
        QFETCH(double, scale);
        QIcon from_files;
        for (const int file_size : {16, 32, 48, 64, 128})
            from_files.addFile(png_of(file_size), QSize(file_size, file_size));
        const QImage expected = from_files.pixmap(QSize(size, size), scale).toImage();
        const QImage actual = window_icon().pixmap(QSize(size, size), scale).toImage();
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(actual.convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    }

    // The face named by the window's definition is not installed here: the window names
    // the installed substitute itself, at 12 pixels, and that face is what it gets.
    void window_font_is_the_installed_japanese_substitute() {
        WindowFixture f;
        QVERIFY(f.open());
        const QFont font = f.form->font();
        QCOMPARE(font.family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(f.form->ipaddr1->font(), font);
        QCOMPARE(f.form->b_calc->font(), font);
    }

    // The application takes the window's font (so that the fields need no other), but the
    // context menu, a window of its own, keeps the font it had from the desktop.
    void context_menu_keeps_the_desktop_font() {
        QVERIFY(desktop_menu_font.family() != QStringLiteral("IPAPGothic"));
        for (int window = 0; window < 2; ++window) {
            WindowFixture f;
            QVERIFY(f.open());
            QCOMPARE(QApplication::font(), f.form->font());
            const QFont menu_font = f.form->main_menu->font();
            QCOMPARE(menu_font.family(), desktop_menu_font.family());
            QCOMPARE(menu_font.pointSizeF(), desktop_menu_font.pointSizeF());
            QCOMPARE(menu_font.pixelSize(), desktop_menu_font.pixelSize());
            QCOMPARE(menu_font.weight(), desktop_menu_font.weight());
            QCOMPARE(menu_font.style(), desktop_menu_font.style());
            QCOMPARE(QFontInfo(menu_font).family(), QFontInfo(desktop_menu_font).family());
        }
    }
};

QTEST_MAIN(TestIconAndFonts)

#include "test_icon_and_fonts.moc"
