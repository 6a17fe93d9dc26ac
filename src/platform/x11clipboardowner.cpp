#include "platform/x11clipboardowner.h"

#include <QCoreApplication>
#include <cstdint>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include "platform/display.h"

namespace platform {

namespace {
// XFixes' SelectionNotify as the toolkit hands it to native event filters (the X protocol's own layout).
struct WireSelectionNotify {
    std::uint8_t responseType;
    std::uint8_t subtype;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t owner;
    std::uint32_t selection;
    std::uint32_t timestamp;
    std::uint32_t selectionTimestamp;
};
}  // namespace

std::unique_ptr<X11ClipboardOwner> X11ClipboardOwner::Create(std::function<void(unsigned long)> learnt) {
    Display* display = MainDisplay();
    int fixesEvents = 0, fixesErrors = 0;
    if (!display || !QCoreApplication::instance() || !XFixesQueryExtension(display, &fixesEvents, &fixesErrors))
        return nullptr;
    std::unique_ptr<X11ClipboardOwner> owner(new X11ClipboardOwner(display, fixesEvents, std::move(learnt)));
    QCoreApplication::instance()->installNativeEventFilter(owner.get());
    return owner;
}

X11ClipboardOwner::X11ClipboardOwner(Display* display, int fixesEvents, std::function<void(unsigned long)> learnt)
    : m_display(display),
      m_clipboard(XInternAtom(display, "CLIPBOARD", False)),
      m_fixesEvents(fixesEvents),
      m_learnt(std::move(learnt)) {}

bool X11ClipboardOwner::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_window || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const WireSelectionNotify*>(message);
    // The window an XFixes notice comes to is the one the toolkit asked for them with: its clipboard window.
    if ((event->responseType & 0x7f) == m_fixesEvents + XFixesSelectionNotify && event->selection == m_clipboard)
        Learn(event->window);
    return false;  // the toolkit handles this one as always
}

void X11ClipboardOwner::Learn(unsigned long window) {
    m_window = window;
    XFixesSelectSelectionInput(m_display, window, m_clipboard, 0);
    XFlush(m_display);
    if (m_learnt) m_learnt(window);
}

bool X11ClipboardOwner::Take() {
    if (!m_window) return false;
    XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
    return XGetSelectionOwner(m_display, m_clipboard) == m_window;
}

bool X11ClipboardOwner::Empty() {
    if (XGetSelectionOwner(m_display, m_clipboard) == None) return true;
    XSetSelectionOwner(m_display, m_clipboard, None, CurrentTime);
    return XGetSelectionOwner(m_display, m_clipboard) == None;
}

}  // namespace platform
