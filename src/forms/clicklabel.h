#pragma once
// A label that raises Click when the left button is released over it. Like every label it takes
// no focus, so a click leaves the focus where it was.
#include "forms/controls.h"

namespace forms {

class ClickLabel : public Label {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& caption, QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_pressed = false;
};

}  // namespace forms
