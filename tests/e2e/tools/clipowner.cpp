// A clipboard owner for the end-to-end tests, doing what xclip cannot:
//   clipowner trickle TEXT MS   owns the CLIPBOARD and sends TEXT in pieces of one byte (INCR), one every MS ms
//   clipowner clear TEXT        owns the CLIPBOARD with TEXT; the line "clear" on stdin gives the clipboard up
//                               (owner None) while the program goes on running
//   clipowner manager -         a clipboard manager (owner of CLIPBOARD_MANAGER) that never answers
//   clipowner silent SELECTION  owns SELECTION (CLIPBOARD or PRIMARY) and never answers a request: a hung program
//   clipowner storm TEXT RATE   takes the CLIPBOARD anew RATE times a second, each time with "TEXT <n>" (n counting
//                               up from 1), and answers every read with the text of the moment
//   clipowner late TEXT MS      owns the CLIPBOARD with TEXT and answers each read of it MS ms late, in one piece
//   clipowner secret TEXT       owns the CLIPBOARD with TEXT marked secret as a password manager marks it (the
//                               x-kde-passwordManagerHint "secret"); prints "hint read" each time the hint is sent;
//                               the line "again" on stdin takes the clipboard anew (as a new copy would)
// Prints "owned" once it owns the clipboard and "cleared" after giving it up. Runs until killed (the clear and
// secret modes also until their stdin ends).
#include <poll.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
    bool active = false;
    Window requestor = 0;
    Atom property = 0;
    size_t sent = 0;
    bool waitingForDelete = false;
    Clock::time_point nextAt;
};

void Notify(Display* d, const XSelectionRequestEvent& r, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.property = property;
    reply.xselection.time = r.time;
    XSendEvent(d, r.requestor, False, NoEventMask, &reply);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: clipowner trickle TEXT MS | clipowner clear TEXT | clipowner manager - | "
                             "clipowner silent SELECTION | clipowner storm TEXT RATE | clipowner late TEXT MS | clipowner secret TEXT\n");
        return 2;
    }
    const std::string mode = argv[1];
    std::string text = argv[2];
    const int intervalMs = (mode == "trickle" || mode == "late") && argc > 3 ? std::atoi(argv[3]) : 0;
    const int stormRate = mode == "storm" && argc > 3 ? std::max(1, std::atoi(argv[3])) : 0;
    const std::string stormBase = text;
    long stormCount = 0;
    const auto stormStep = std::chrono::microseconds(stormRate ? 1000000 / stormRate : 0);
    Clock::time_point stormNext = Clock::now();
    if (stormRate) text = stormBase + " 0";
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const bool silent = mode == "manager" || mode == "silent";
    const Atom clipboard =
        XInternAtom(d, mode == "manager" ? "CLIPBOARD_MANAGER" : mode == "silent" ? argv[2] : "CLIPBOARD", False);
    const Atom targets = XInternAtom(d, "TARGETS", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    const Atom hint = XInternAtom(d, "x-kde-passwordManagerHint", False);
    const bool secret = mode == "secret";
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    // A time stamp for taking the selection, from a property change on our own window.
    XChangeProperty(d, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*>("clipowner"), 9);
    XEvent e;
    do XNextEvent(d, &e);
    while (e.type != PropertyNotify);
    XSetSelectionOwner(d, clipboard, w, e.xproperty.time);
    if (XGetSelectionOwner(d, clipboard) != w) return 1;
    std::printf("owned\n");
    std::fflush(stdout);

    Transfer t;
    XSelectionRequestEvent lateRequest{};  // a read the late mode answers at lateAt
    bool latePending = false;
    Clock::time_point lateAt;
    bool stdinOpen = mode == "clear" || secret;
    for (;;) {
        while (XPending(d) > 0) {
            XNextEvent(d, &e);
            if (e.type == SelectionRequest && silent) {
                // Takes the request and never answers it.
            } else if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                if (r.target == targets) {
                    const Atom offered[] = {targets, utf8, hint};
                    XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(offered), secret ? 3 : 2);
                    Notify(d, r, r.property);
                } else if (r.target == hint && secret) {
                    XChangeProperty(d, r.requestor, r.property, XA_STRING, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>("secret"), 6);
                    Notify(d, r, r.property);
                    std::printf("hint read\n");
                    std::fflush(stdout);
                } else if (r.target == utf8 && mode == "trickle") {
                    // Announce the size, then send a byte each time the requestor has taken the last one.
                    XSelectInput(d, r.requestor, PropertyChangeMask);
                    const long size = long(text.size());
                    XChangeProperty(d, r.requestor, r.property, incr, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&size), 1);
                    Notify(d, r, r.property);
                    t = Transfer{true, r.requestor, r.property, 0, true, {}};
                } else if (r.target == utf8 && mode == "late") {
                    lateRequest = r;
                    latePending = true;
                    lateAt = Clock::now() + std::chrono::milliseconds(intervalMs);
                } else if (r.target == utf8) {
                    XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
                    Notify(d, r, r.property);
                } else {
                    Notify(d, r, None);
                }
                XFlush(d);
            } else if (e.type == PropertyNotify && t.active && e.xproperty.window == t.requestor &&
                       e.xproperty.atom == t.property && e.xproperty.state == PropertyDelete && t.waitingForDelete) {
                t.waitingForDelete = false;
                t.nextAt = Clock::now() + std::chrono::milliseconds(intervalMs);
            }
        }
        if (t.active && !t.waitingForDelete && Clock::now() >= t.nextAt) {
            // One byte, or the empty piece that ends the transfer.
            const int n = t.sent < text.size() ? 1 : 0;
            XChangeProperty(d, t.requestor, t.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data() + t.sent), n);
            XFlush(d);
            t.sent += n;
            if (n == 0) t.active = false;
            else t.waitingForDelete = true;
        }
        if (latePending && Clock::now() >= lateAt) {
            XChangeProperty(d, lateRequest.requestor, lateRequest.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
            Notify(d, lateRequest, lateRequest.property);
            XFlush(d);
            latePending = false;
        }
        if (stormRate && Clock::now() >= stormNext) {
            text = stormBase + " " + std::to_string(++stormCount);
            XSetSelectionOwner(d, clipboard, w, CurrentTime);
            XFlush(d);
            stormNext += stormStep;
            if (stormNext < Clock::now()) stormNext = Clock::now() + stormStep;
        }
        int timeout = -1;
        if (stormRate)
            timeout = int(std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(stormNext - Clock::now()).count()));
        if (latePending)
            timeout = int(std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(lateAt - Clock::now()).count()) + 1);
        if (t.active && !t.waitingForDelete)
            timeout = int(std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(t.nextAt - Clock::now()).count()) + 1);
        pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {stdinOpen ? 0 : -1, POLLIN, 0}};
        if (poll(fds, 2, timeout) < 0) continue;
        if (fds[0].revents & (POLLHUP | POLLERR)) return 0;
        if (fds[1].revents) {
            char line[64] = {};
            const ssize_t n = read(0, line, sizeof line - 1);
            if (n <= 0) return 0;  // the test has gone
            if (std::strncmp(line, "clear", 5) == 0) {
                XSetSelectionOwner(d, clipboard, None, CurrentTime);
                XSync(d, False);
                std::printf("cleared\n");
                std::fflush(stdout);
            } else if (std::strncmp(line, "again", 5) == 0) {
                XSetSelectionOwner(d, clipboard, w, CurrentTime);
                XSync(d, False);
                std::printf("owned\n");
                std::fflush(stdout);
            }
        }
    }
}
