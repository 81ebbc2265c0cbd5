// A stand-in for a desktop's clipboard manager: takes the CLIPBOARD_MANAGER
// selection, creates READY_FILE, and waits for a program to ask it to keep the
// clipboard (a conversion to SAVE_TARGETS). It answers at once, creates
// SAVED_FILE and ends with 0; with no such request in 20 seconds it ends with 1.
//   tss_clipboard_manager READY_FILE SAVED_FILE
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    const Atom saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    if (XGetSelectionOwner(display, manager) != window)
        return 2;
    XSync(display, False);
    if (std::FILE* ready = std::fopen(argv[1], "w"))
        std::fclose(ready);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!XPending(display)) {
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            poll(&descriptor, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        const bool save = request.selection == manager && request.target == saveTargets;
        reply.xselection.property = save ? request.property : None;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XSync(display, False);
        if (save) {
            if (std::FILE* saved = std::fopen(argv[2], "w"))
                std::fclose(saved);
            XCloseDisplay(display);
            return 0;
        }
    }
    XCloseDisplay(display);
    return 1;
}
