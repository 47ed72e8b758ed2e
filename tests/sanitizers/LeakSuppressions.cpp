// SPDX-License-Identifier: MIT
// Leaks inside system libraries that Qt's X11 platform loads, not in this program.
// LeakSanitizer asks the program itself for them, so no suppressions file, and no path to
// one, is involved.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
