#pragma once
// Check boxes, option buttons, vertical scroll bars and drop-down lists with the events the
// program's handlers use: a program write raises the same event as the user's action, at once,
// inside the writer, and only when the value changes.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>

class QButtonGroup;

namespace forms {

// Click follows every change of the tick, by the user or by SetValue.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void SetValue(bool ticked) { setChecked(ticked); }

signals:
    void Click();
};

// One of a group: selecting it deselects the others of its group and raises its Click.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QButtonGroup* group, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void Select() { setChecked(true); }

signals:
    void Click();
};

// A vertical scroll bar whose value grows downwards, as a Windows scroll bar's does: the upper
// arrow lowers it by the small change, a click in the trough moves it by the large change. A
// dragged thumb takes effect when it is released. Change follows every change of the value.
class VScrollBar : public QScrollBar {
    Q_OBJECT
public:
    VScrollBar(int min, int max, int value, QWidget* parent = nullptr);
    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }

signals:
    void Change();
};

// A drop-down list the user can't type into; ListIndex -1 means no entry is selected.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(const QStringList& entries, QWidget* parent = nullptr);
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }
};

}  // namespace forms
