// Starts a program on the current X display and reports, as one line of numbers:
//   milliseconds from exec until its top-level window is mapped and shows a probe colour,
//   the program's resident memory in KiB once shown, and its process id.
// The program is left running; the caller measures its idle CPU and ends it.
//
// usage: startwatch RRGGBB X Y -- program [args...]
//   (X, Y) is a pixel inside the window that shows RRGGBB once the window is painted.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

unsigned long PixelAt(Display *display, int x, int y) {
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return ~0UL;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: startwatch RRGGBB X Y -- program [args...]\n");
        return 2;
    }
    const unsigned long probe = std::strtoul(argv[1], nullptr, 16);
    const int probeX = std::atoi(argv[2]);
    const int probeY = std::atoi(argv[3]);

    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startwatch: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program outlives this watcher; it must not hold the caller's output open.
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        close(devNull);
        execv(argv[5], argv + 5);
        _exit(127);
    }

    const auto deadline = start + std::chrono::seconds(30);
    Window window = 0;
    while (window == 0 && Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
                    attributes.width > 100 && attributes.height > 100) {
                    window = event.xmap.window;
                }
            }
        }
        if (window == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    if (window == 0) {
        std::fprintf(stderr, "startwatch: no window mapped within 30 s\n");
        return 1;
    }
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    while (PixelAt(display, x + probeX, y + probeY) != probe) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "startwatch: the window never showed %06lx at %d,%d\n", probe,
                         probeX, probeY);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double shownMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Let the first frame's allocations settle before reading the resident size.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("%.1f %ld %d\n", shownMs, ResidentKiB(pid), static_cast<int>(pid));
    XCloseDisplay(display);
    return 0;
}
