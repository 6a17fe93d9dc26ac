#include "forms/form.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>
#include <cmath>

#include "forms/twips.h"
#include "platform/display.h"

namespace forms {

namespace {
// A form as assistive technology sees it: the toolkit would present a plain widget window as a filler.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(Form* form) : QAccessibleWidget(form) {}
    QAccessible::Role role() const override { return static_cast<const Form*>(object())->AccessibleRole(); }
};

QAccessibleInterface* AccessibleFormFactory(const QString&, QObject* object) {
    auto* form = qobject_cast<Form*>(object);
    return form && form->isWindow() ? new AccessibleForm(form) : nullptr;
}
}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    static const bool installed = (QAccessible::installFactory(AccessibleFormFactory), true);
    Q_UNUSED(installed);
}

void Form::SetWindowState(forms::WindowState state) {
    m_state = state;
    Form_Resize();
}

void Form::Show() {
    if (isHidden() || m_state == forms::WindowState::Minimized) {
        m_state = forms::WindowState::Normal;
        Form_Resize();
        // After an iconify by a window manager the toolkit still holds the window as an icon: it comes back normal.
        if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
}

void Form::ShowWithoutStateChange() { show(); }

QRect Form::OuterGeometry() const {
    // The window manager's frame, as it reports it: the toolkit knows it only while the window is shown,
    // and not always then.
    const auto frame = platform::FrameExtents(this);
    return frame ? geometry().marginsAdded(*frame) : frameGeometry();
}

int Form::LeftTwips() const { return int(std::lround(OuterGeometry().x() * TwipsPerPixelX())); }
int Form::TopTwips() const { return int(std::lround(OuterGeometry().y() * TwipsPerPixelY())); }
int Form::WidthTwips() const { return int(std::lround(OuterGeometry().width() * TwipsPerPixelX())); }
int Form::HeightTwips() const { return int(std::lround(OuterGeometry().height() * TwipsPerPixelY())); }

void Form::MoveTwips(int left, int top) {
    const QPoint outer(TwipsToPixelsX(left), TwipsToPixelsY(top));
    const auto frame = platform::FrameExtents(this);
    if (!frame) {
        move(outer);  // the toolkit places the frame
        return;
    }
    // The inner window goes inside the frame whose corner is left, top.
    const QPoint inner = outer + QPoint(frame->left(), frame->top());
    if (QWindow* w = windowHandle()) w->setPosition(inner);
    else setGeometry(QRect(inner, size()));
}

void Form::SetSizeTwips(int width, int height) { setFixedSize(TwipsToPixelsX(width), TwipsToPixelsY(height)); }

bool Form::Unload(int mode) {
    if (m_unloaded) return true;
    bool cancel = false;
    Form_QueryUnload(mode, cancel);
    if (cancel) return false;
    m_unloaded = true;
    Form_Unload();
    hide();
    return true;
}

void Form::ApplyWindowHints() {
    if (m_titleButtons != TitleButtons::Any)
        platform::OfferFixedBorder(this, m_titleButtons == TitleButtons::CloseOnly);
}

void Form::ChangeWindowFlags(Qt::WindowFlags flags) {
    QWindow* w = windowHandle();
    constexpr Qt::WindowFlags stacking = Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint;
    const bool restack = w && ((w->flags() ^ flags) & stacking);
    if (w && (isVisible() || !restack)) {
        // In place, so a shown window's stacking changes at once. The toolkit then gives the window a new X
        // window at its next appearance, after showEvent: the form replaces it itself once it is hidden.
        if (restack) m_replaceNativeWindow = true;
        overrideWindowFlags(flags);
        w->setFlags(flags);
    } else {
        // A hidden window takes a new stacking with a new X window, made with the new flags.
        if (w) destroy();
        m_replaceNativeWindow = false;
        overrideWindowFlags(flags);
    }
    ApplyWindowHints();
}

void Form::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible || !m_replaceNativeWindow || !windowHandle()) return;
    m_replaceNativeWindow = false;
    destroy();
}

void Form::showEvent(QShowEvent* e) {
    ApplyWindowHints();  // before the window is mapped, so the window manager reads them at once
    QWidget::showEvent(e);
}

void Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A window manager that iconifies a window without a minimise button anyway: that is the window's own
    // minimise, which hides it until it is shown again.
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized) || m_titleButtons == TitleButtons::Any ||
        m_unloaded)
        return;
    if (m_state != forms::WindowState::Minimized) SetWindowState(forms::WindowState::Minimized);
}

void Form::closeEvent(QCloseEvent* e) {
    // The close box: the window decides in QueryUnload; the program's own unloads go through Unload().
    e->ignore();
    // A window without a close box closes only by its own buttons: a close box that the window manager
    // draws anyway does what Esc does.
    if (m_titleButtons == TitleButtons::None) PressCancel();
    else Unload(vbFormControlMenu);
}

bool Form::PressCancel() {
    if (!m_cancel || !m_cancel->isEnabled()) return false;
    m_cancel->click();
    return true;
}

void Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && PressCancel()) return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_default && m_default->isEnabled()) {
        m_default->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace forms
