#include "forms/form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <cmath>

#include "forms/twips.h"

namespace forms {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::SetWindowState(forms::WindowState state) {
    m_state = state;
    Form_Resize();
}

void Form::Show() {
    m_state = forms::WindowState::Normal;
    Form_Resize();
    show();
    raise();
    activateWindow();
}

void Form::ShowWithoutStateChange() { show(); }

int Form::LeftTwips() const { return int(std::lround(frameGeometry().x() * TwipsPerPixelX())); }
int Form::TopTwips() const { return int(std::lround(frameGeometry().y() * TwipsPerPixelY())); }
int Form::WidthTwips() const { return int(std::lround(frameGeometry().width() * TwipsPerPixelX())); }
int Form::HeightTwips() const { return int(std::lround(frameGeometry().height() * TwipsPerPixelY())); }

void Form::MoveTwips(int left, int top) { move(TwipsToPixelsX(left), TwipsToPixelsY(top)); }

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

void Form::closeEvent(QCloseEvent* e) {
    // The close box: the window decides in QueryUnload; the program's own unloads go through Unload().
    e->ignore();
    Unload(vbFormControlMenu);
}

void Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && m_cancel && m_cancel->isEnabled()) {
        m_cancel->click();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_default && m_default->isEnabled()) {
        m_default->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace forms
