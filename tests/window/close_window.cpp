// Asks the top-level X window named ARGV[1] to close, as a window manager's close button
// does (WM_DELETE_WINDOW), so a test can close the game's window under Xvfb, where no window
// manager runs. Exit 1 when no such window is found within ARGV[2] seconds (default 10).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Window findNamed(Display* display, Window window, const char* name) {
    char* title = nullptr;
    if (XFetchName(display, window, &title) != 0 && title != nullptr) {
        const bool same = std::strcmp(title, name) == 0;
        XFree(title);
        if (same) {
            return window;
        }
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            found = findNamed(display, children[i], name);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: close_window TITLE [SECONDS]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "close_window: no X display\n");
        return 2;
    }
    const int tenths = (argc > 2 ? std::atoi(argv[2]) : 10) * 10;
    Window window = 0;
    for (int i = 0; i <= tenths && window == 0; ++i) {
        window = findNamed(display, DefaultRootWindow(display), argv[1]);
        if (window == 0) {
            usleep(100000);
        }
    }
    if (window == 0) {
        std::fprintf(stderr, "close_window: no window named \"%s\"\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
