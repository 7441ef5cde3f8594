// SPDX-License-Identifier: MIT
#include "japanese_face.h"

QStringList japanese_face_substitutes() {
    QStringList faces;
#ifdef Q_OS_WIN
    // The same face under its English name, which Windows lists outside a Japanese locale;
    // then the faces that every Windows 10 and 11 installs, closest in shape and width
    // first (MS UI Gothic is MS PGothic's design); Meiryo UI comes only with the Japanese
    // supplemental fonts.
    faces << QStringLiteral("MS PGothic") << QStringLiteral("MS UI Gothic")
          << QStringLiteral("Yu Gothic UI") << QStringLiteral("Meiryo UI");
#endif
    // The free faces of a Linux desktop, which Wine finds there too.
    faces << QStringLiteral("IPAPGothic") << QStringLiteral("Noto Sans CJK JP")
          << QStringLiteral("VL PGothic");
    return faces;
}
