#include "dialogs/numberfield.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <cmath>

#include "forms/choices.h"
#include "forms/controls.h"
#include "forms/textbox.h"
#include "shell/readnumber.h"

namespace dialogs {

NumberField::NumberField(const QString& caption, int lower_, int upper_, int designNumber, QWidget* parent)
    : QObject(parent),
      label(new forms::Label(parent)),
      text(new forms::LineTextBox(parent)),
      scroll(new forms::VScrollBar(-upper_, -lower_, -designNumber, parent)),
      lower(lower_),
      upper(upper_) {
    label->setText(caption);
    label->setBuddy(text);  // the text box is named by its label for assistive technology
    text->setAccessibleName(caption);
    scroll->setAccessibleName(caption);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setMaxLength(1 << 20);
    text->setFixedWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    scroll->setFixedHeight(text->sizeHint().height());
    connect(text, &forms::LineTextBox::Change, this, &NumberField::Text_Change);
    connect(text, &forms::LineTextBox::LostFocus, this, &NumberField::Text_LostFocus);
    connect(scroll, &forms::VScrollBar::Change, this, &NumberField::Scroll_Change);
}

double NumberField::Number() const {
    bool ok = true;
    const double v = shell::ReadNumber(text->Text(), &ok);
    return ok ? v : 0;
}

int NumberField::NumberInRange() const {
    const double v = std::nearbyint(Number());
    return int(std::clamp(v, double(lower), double(upper)));
}

QString NumberField::Text() const { return text->Text(); }
void NumberField::SetText(const QString& t) { text->SetText(t); }
int NumberField::ScrollValue() const { return scroll->Value(); }

void NumberField::SetScrollNumber(double number) {
    const double v = std::nearbyint(-number);  // the current rounding mode: halves to the even one
    if (v >= scroll->minimum() && v <= scroll->maximum()) scroll->SetValue(int(v));
}

void NumberField::Text_Change() {
    if (m_crossRule) m_crossRule();
    const double v = Number();
    if (v >= lower && v <= upper) SetScrollNumber(v);
}

void NumberField::Text_LostFocus() {
    const double v = Number();
    text->SetText(shell::NumberText(v));
    if (v < lower) text->SetText(QString::number(lower));
    else if (v > upper) text->SetText(QString::number(upper));
}

void NumberField::Scroll_Change() {
    if (Number() != -scroll->Value()) text->SetText(QString::number(-scroll->Value()));
}

void NumberField::AddToGrid(QGridLayout* grid, int row) {
    grid->addWidget(label, row, 0);
    auto* box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(text);
    box->addWidget(scroll);
    grid->addLayout(box, row, 1, Qt::AlignRight);
}

}  // namespace dialogs
