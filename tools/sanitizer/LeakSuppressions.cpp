// System libraries keep allocations until exit that are not ours to report: fontconfig its
// configuration, and the display stack (D-Bus, X11, SDL and GL drivers) its connections.
// Weak, so that a program with suppressions of its own keeps them.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libSDL2\n"
           "leak:libGLX\n"
           "leak:libEGL\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n";
}
