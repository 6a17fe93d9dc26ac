#pragma once
// A top-level window with the life cycle the program's windows follow: Load, QueryUnload,
// Resize and Unload events, a window state in which "minimised" means hidden, geometry in twips,
// and a Cancel button that Esc presses.
#include <QAccessible>
#include <QWidget>

class QPushButton;

namespace forms {

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Why a window is being closed: 0 = its close box or system menu; 1 = by the program itself;
// 2 = the session ends; 3 = the task is ended from outside.
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    forms::WindowState WindowState() const { return m_state; }
    // Setting the state raises Resize at once (a minimised window hides itself there).
    void SetWindowState(forms::WindowState state);
    // Shows the window as the user asks for it. A hidden window comes back in the normal state and
    // Resize places it; a window already shown stays where it is and is only raised and activated.
    void Show();
    // Maps the window without touching its state, as a change of its stacking does.
    void ShowWithoutStateChange();

    // The outer window's geometry: the frame's where a window manager draws one.
    QRect OuterGeometry() const;
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;
    int HeightTwips() const;
    // Moves the window's outer corner (its frame's, where a window manager draws one) to left, top.
    void MoveTwips(int left, int top);
    void SetSizeTwips(int width, int height);

    void SetCancelButton(QPushButton* button) { m_cancel = button; }
    // Enter presses the default button, wherever the focus is in the window.
    void SetDefaultButton(QPushButton* button) { m_default = button; }

    // A fixed border with the close box only, or with no button at all in its title bar: window managers
    // offer no minimise and no maximise. The hints are set again before every appearance and after every
    // change of the window's flags. A window manager that iconifies such a window anyway sets its state to
    // minimised, as the program's minimise does. Where a window manager draws a close box on a window that
    // has none, its click does what Esc does there.
    enum class TitleButtons { Any, CloseOnly, None };
    void SetTitleButtons(TitleButtons buttons) { m_titleButtons = buttons; }
    void ApplyWindowHints();

    // Changes the window's flags (its stacking): a shown window takes them in place, at once; a hidden one
    // with a new X window, which carries the hints before it maps.
    void ChangeWindowFlags(Qt::WindowFlags flags);
    // Hiding also lets go of an X window that the toolkit would replace at the next appearance.
    void setVisible(bool visible) override;

    // The role in which assistive technology presents the window, with its caption as its name: a dialog,
    // unless the window says it is a frame (the main window).
    QAccessible::Role AccessibleRole() const { return m_accessibleRole; }
    void SetAccessibleRole(QAccessible::Role role) { m_accessibleRole = role; }

    // Runs QueryUnload with `mode`, then, unless cancelled, Unload. Returns false when cancelled.
    bool Unload(int mode = vbFormCode);
    bool IsUnloaded() const { return m_unloaded; }

protected:
    virtual void Form_QueryUnload(int /*mode*/, bool& /*cancel*/) {}
    virtual void Form_Resize() {}
    virtual void Form_Unload() {}

    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Clicks the Cancel button, where the window has one and it is enabled (what Esc does).
    bool PressCancel();

    forms::WindowState m_state = forms::WindowState::Normal;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_default = nullptr;
    bool m_unloaded = false;
    TitleButtons m_titleButtons = TitleButtons::Any;
    QAccessible::Role m_accessibleRole = QAccessible::Dialog;
    // The toolkit replaces a window's X window when it maps it next after a change of its stacking, past
    // the hints of showEvent: the form replaces it itself while the window is hidden.
    bool m_replaceNativeWindow = false;
};

}  // namespace forms
