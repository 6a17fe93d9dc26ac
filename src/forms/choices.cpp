#include "forms/choices.h"

#include "forms/scrollbarlook.h"

#include <QButtonGroup>

namespace forms {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::toggled, this, &CheckBox::Click);
}

OptionButton::OptionButton(const QString& caption, QButtonGroup* group, QWidget* parent)
    : QRadioButton(caption, parent) {
    setAutoExclusive(false);  // the group decides, whatever the parent holds
    group->setExclusive(true);
    group->addButton(this);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit Click();
    });
}

VScrollBar::VScrollBar(int min, int max, int value, QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(min, max);
    UseClearThumb(this);
    setSingleStep(1);
    setPageStep(5);
    setTracking(false);
    setValue(value);
    connect(this, &QScrollBar::valueChanged, this, &VScrollBar::Change);
}

ComboBox::ComboBox(const QStringList& entries, QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    addItems(entries);
    setCurrentIndex(-1);
}

}  // namespace forms
