// SPDX-License-Identifier: MIT
#include "japanese_face.h"

QStringList platform_japanese_faces() {
    // The same face under its English name, which Windows lists outside a Japanese locale;
    // then the faces that every Windows 10 and 11 installs, closest in shape and width
    // first (MS UI Gothic is MS PGothic's design); Meiryo UI comes only with the Japanese
    // supplemental fonts.
    return {QStringLiteral("MS PGothic"), QStringLiteral("MS UI Gothic"),
            QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI")};
}
