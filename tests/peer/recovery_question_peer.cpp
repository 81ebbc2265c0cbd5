// Shows the real recovery question and leaves it the way a user can without
// choosing a button: with Escape, or with the close box (the message a window
// manager sends for it). Ends with 0 when the answer keeps the copy
// (wxID_CANCEL), 3 for Recover, 4 for Delete, 5 when the question did not
// end within 20 seconds (shown or not).
//   tss_recovery_question_peer escape|close|wait
#include "model/app_identity.h"
#include "ui/recovery_offer.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/time.h>
#include <wx/timer.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The shown top-level window with the given title, or None.
Window FindWindow(Display* display, const char* title)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

void PressEscape(Display* display, Window window)
{
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_Escape);
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
}

void CloseBox(Display* display, Window window)
{
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.window = window;
    message.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.format = 32;
    message.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string way = argv[1];
    // Key events sent to a window arrive as core events, which the toolkit
    // reads only when told to.
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    InitAppIdentity();
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;

    const wxLongLong deadline = wxGetLocalTimeMillis() + 20000;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxGetLocalTimeMillis() > deadline)
            std::exit(5);
        const Window box = FindWindow(display, TheAppIdentity().displayName.c_str());
        if (box == None)
            return;
        if (way == "escape")
            PressEscape(display, box);
        else if (way == "close")
            CloseBox(display, box);
        XFlush(display);
    });
    timer.Start(200);

    RecoveryCopy copy;
    const int answer = AskAboutLeftCopy(copy);
    timer.Stop();
    XCloseDisplay(display);
    return answer == wxID_CANCEL ? 0 : answer == wxID_YES ? 3 : answer == wxID_NO ? 4 : 6;
}
