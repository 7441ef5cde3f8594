// SPDX-License-Identifier: MIT
// The faces that stand in for the window's Japanese face where it is not installed.
#pragma once

#include <QStringList>

// Installed faces to try in its place, best first: those of the platform the program runs
// on, then the free faces that a Linux desktop (or Wine) has.
QStringList japanese_face_substitutes();

// The platform's own faces, best first (japanese_face_win.cpp, japanese_face_posix.cpp;
// ui/CMakeLists.txt picks one).
QStringList platform_japanese_faces();
