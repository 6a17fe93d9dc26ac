#include "shell/mltooltip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QToolTip>
#include <climits>
#include <optional>

namespace shell {
namespace {

constexpr int kFrame = 1;  // width of the tip's frame, on every side
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

bool ToolTipWindowProc(QLabel* window, QEvent* event);
void ToolTipHookProc(QObject* object, QEvent* event);

// Sees every event of the application while installed: notes who asks for each tip, and takes
// the next tool-tip window over while none is.
class ToolTipHook : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        ToolTipHookProc(object, event);
        return false;
    }
};

// Sits on the taken-over tool-tip window.
class ToolTipTakeover : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

struct State {
    ToolTipHook* hook = nullptr;          // the filter object; made once
    ToolTipTakeover* takeover = nullptr;  // the filter object; made once
    bool watching = false;                // the hook sits on the application
    bool hookSet = false;                 // waiting for the next tool-tip window
    QPointer<QLabel> window;              // the tool-tip window taken over
    QMetaObject::Connection windowGone;
    QPointer<QObject> asker;              // what got the last tip request, until the tip hides
    std::optional<QFont> font;
    int maxWidth = INT_MAX;
    bool placing = false;                 // our own geometry change is under way
};

State& S() {
    static State state;
    return state;
}

bool ToolTipTakeover::eventFilter(QObject* object, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::Move:
        break;
    default:
        return false;
    }
    // ~QWidget still sends some of these, when the window is no longer a QLabel: qobject_cast
    // sees that where a plain cast would not.
    auto* window = qobject_cast<QLabel*>(object);
    if (!window || window != S().window) return false;
    return ToolTipWindowProc(window, event);
}

QFont TipFont() { return S().font ? *S().font : QToolTip::font(); }

// A tip as drawn. A control's tip: its mark cut off, "&&" drawn as one "&" (a lone "&" marks an
// access key, as in a caption). The tray icon's tip shows its text as it is: rich text (the form
// in which the tray keeps markup-like text literal) as the plain text it stands for. In both,
// CR LF and a lone CR break lines.
struct DrawnTip {
    Qt::Alignment alignment;
    int flags;
    QString text;
};

DrawnTip Drawn(const QString& text, bool asItIs) {
    DrawnTip d;
    if (asItIs) {
        d = {Qt::AlignLeft, kTextFlags, text};
        if (Qt::mightBeRichText(text)) {
            QTextDocument document;
            document.setHtml(text);
            d.text = document.toPlainText();
        }
    } else {
        ToolTipMark mark = ParseToolTipMark(text);
        d = {mark.alignment, kTextFlags | Qt::TextShowMnemonic, std::move(mark.text)};
    }
    d.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    d.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return d;
}

// The tip on show is the tray icon's when the tray icon asked for it.
DrawnTip DrawnOf(const QLabel* window) {
    return Drawn(window->text(), qobject_cast<QSystemTrayIcon*>(S().asker.data()) != nullptr);
}

QSize Measure(const DrawnTip& tip, const QFont& font, int maxWidth) {
    const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, maxWidth, 0), tip.flags, tip.text);
    return {r.width() + 2 * kFrame + 2, r.height() + 2 * kFrame + 2};
}

void CreateToolTipFont() { S().font = QToolTip::font(); }

void Watch() {
    if (!S().hook) S().hook = new ToolTipHook;
    qApp->installEventFilter(S().hook);
    S().watching = true;
}

void Unwatch() {
    if (S().watching && qApp) qApp->removeEventFilter(S().hook);
    S().watching = false;
    S().hookSet = false;
    S().asker = nullptr;
}

// Qt makes a new tool-tip window for each tip after the last one was hidden (it deletes the
// hidden one), so when ours goes we watch for the next one.
void WindowDestroyed() {
    QObject::disconnect(S().windowGone);
    S().window = nullptr;
    if (!QCoreApplication::closingDown() && qApp) S().hookSet = true;
}

void TakeOver(QLabel* window) {
    if (!S().takeover) S().takeover = new ToolTipTakeover;
    S().window = window;
    window->installEventFilter(S().takeover);
    S().windowGone = QObject::connect(window, &QObject::destroyed, S().takeover, &WindowDestroyed);
    CreateToolTipFont();
    window->update();
}

void ToolTipHookProc(QObject* object, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        // Delivered to the widget under the cursor, then up its parents until one takes it; the
        // last one shows its tip. The XEmbed tray icon passes the request on to its
        // QSystemTrayIcon before it shows the icon's tip.
        S().asker = object;
        return;
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Show:
        break;
    default:
        return;
    }
    if (!S().hookSet || !object->isWidgetType() || S().window) return;
    auto* w = static_cast<QWidget*>(object);
    if (!IsToolTipWindow(w)) return;
    S().hookSet = false;
    TakeOver(static_cast<QLabel*>(w));
}

void PaintToolTip(QLabel* window) {
    const DrawnTip tip = DrawnOf(window);
    const QPalette& pal = window->palette();
    const QRect r = window->rect();
    QPainter p(window);
    p.fillRect(r, pal.brush(QPalette::ToolTipBase));
    p.setPen(QPen(pal.color(QPalette::ToolTipText), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setFont(TipFont());
    const int inset = kFrame + 1;
    p.drawText(r.adjusted(inset, inset, -inset, -inset), int(tip.alignment) | tip.flags, tip.text);
}

// Size from the text, left edge centred on the cursor and kept on its screen; y as Qt placed it.
void PlaceToolTip(QLabel* window) {
    const QSize size = Measure(DrawnOf(window), TipFont(), S().maxWidth);
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, INT_MAX / 2, INT_MAX / 2);
    const int x = PlaceToolTipX(cursor.x(), size.width(), area.left(), area.left() + area.width());
    if (window->size() != size) window->resize(size);
    if (window->x() != x) window->move(x, window->y());
}

bool ToolTipWindowProc(QLabel* window, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        PaintToolTip(window);
        return true;
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        CreateToolTipFont();
        return false;
    case QEvent::Hide:
        S().asker = nullptr;
        return false;
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::Move:
        if (!S().placing) {
            S().placing = true;
            PlaceToolTip(window);
            S().placing = false;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace

bool IsToolTipWindow(const QWidget* w) {
    if (!w || !w->isWindow() || !qobject_cast<const QLabel*>(w)) return false;
    return qstrcmp(w->metaObject()->className(), "QTipLabel") == 0 ||
           w->objectName() == QLatin1String("qtooltip_label");
}

QWidget* ToolTipWindow() { return S().window; }

bool ToolTipWatchSet() { return S().hookSet; }

bool InstallToolTips() {
    if (S().hookSet || S().window || !qApp) return false;
    QLabel* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (IsToolTipWindow(w)) {
            found = static_cast<QLabel*>(w);
            break;
        }
    }
    Watch();
    if (found)
        TakeOver(found);
    else
        S().hookSet = true;
    S().maxWidth = INT_MAX;
    return true;
}

void RemoveToolTips() {
    Unwatch();
    QObject::disconnect(S().windowGone);
    if (S().window) {
        S().window->removeEventFilter(S().takeover);
        S().window->update();
    }
    S().window = nullptr;
    S().font.reset();
}

void SetToolTipMaxWidth(int pixels) { S().maxWidth = pixels; }

int ToolTipMaxWidth() { return S().maxWidth; }

ToolTipMark ParseToolTipMark(const QString& text) {
    const QString head = text.left(3).toLower();
    if (head == QLatin1String("<c>")) return {Qt::AlignHCenter, text.mid(3)};
    if (head == QLatin1String("<r>")) return {Qt::AlignRight, text.mid(3)};
    return {Qt::AlignLeft, text};
}

QSize MeasureToolTip(const QString& text, const QFont& font, int maxWidth) {
    return Measure(Drawn(text, false), font, maxWidth);
}

int PlaceToolTipX(int cursorX, int width, int screenLeft, int screenRight) {
    int x = cursorX - width / 2;
    if (x < screenLeft) x = screenLeft;
    if (x + width > screenRight) x = screenRight - width;
    return x;
}

}  // namespace shell
