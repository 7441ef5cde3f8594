// SPDX-License-Identifier: MIT
// Where the program looks for a library it loads by name while it runs. The static Qt
// still loads a few by bare name: thai.dll for Thai line breaking, the first time Thai
// text reaches a field, and opengl32sw.dll as the software OpenGL fallback. Windows'
// default search for such a name goes through the program's own folder, the current
// folder and every folder on PATH, so a file of that name dropped into Downloads or into
// a PATH folder another user can write would run inside zumat. main() calls this first:
//
//     limit_library_search();
//
// On Windows the search then covers the system folder only (library_search_win.cpp); the
// libraries Qt needs from the system are there, and Qt loads its own by full path. Where
// libraries are found through the dynamic linker's fixed paths, it does nothing
// (library_search_posix.cpp). ui/CMakeLists.txt picks the file.
#pragma once

void limit_library_search();
