// wine_desktop_keeper: started by scripts/wine-env when it starts a Wine state, with its output in
// a file of the state. It has the state's desktop made (Wine starts the desktop's own process,
// explorer.exe, for the first program that needs the desktop), says so on its output, and stays
// attached to the desktop until the state stops, so that no test program starts that process
// (why that matters: keep_desktop in scripts/wine-env).
#include <windows.h>

#include <cstdio>

int main()
{
    if (!GetDesktopWindow()) {
        std::fprintf(stderr, "wine_desktop_keeper: no desktop (error %lu)\n", GetLastError());
        return 1;
    }
    std::puts("desktop ready");
    std::fflush(stdout);
    Sleep(INFINITE);
}
