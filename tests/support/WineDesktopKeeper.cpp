// wine_desktop_keeper: started by scripts/wine-env when it starts a Wine state, with its output in
// a file of the state. It has the state's desktop made (Wine starts the desktop's own process,
// explorer.exe, for the first program that needs the desktop), says so on its output, and stays
// attached to the desktop until the state stops.
//
// Without it the first test program to show a window started the desktop's process, which took
// that program's error output for its own. Wine ends the desktop's process about a second after
// the last program using the desktop has ended; where it did not, ctest went on waiting for the
// program's output to end, and a test whose program had passed every test was ended at the time
// limit as hung. Kept attached, the desktop outlives every test program and its process holds no
// test's output. No test program starts it afresh either.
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
