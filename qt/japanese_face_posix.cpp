// SPDX-License-Identifier: MIT
#include "japanese_face.h"

QStringList platform_japanese_faces() {
    return {}; // a Linux desktop's faces are the free ones that every platform tries
}
