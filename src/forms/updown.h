#pragma once
// An up-down control: an up and a down arrow, one above the other. The arrows never take the focus,
// so a click on them leaves it where it is (on the list they move entries of).
#include <QWidget>

class QToolButton;

namespace forms {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& upName, const QString& downName, QWidget* parent = nullptr);

signals:
    void UpClick();
    void DownClick();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace forms
