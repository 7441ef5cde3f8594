// SPDX-License-Identifier: MIT
#include "japanese_face.h"

QStringList japanese_face_substitutes() {
    QStringList faces = platform_japanese_faces();
    // The free faces of a Linux desktop, which Wine finds there too.
    faces << QStringLiteral("IPAPGothic") << QStringLiteral("Noto Sans CJK JP")
          << QStringLiteral("VL PGothic");
    return faces;
}
