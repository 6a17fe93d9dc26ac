#include "lists/statuslabel.h"

#include <QHBoxLayout>

namespace lists {

StatusLabel::StatusLabel(forms::Label* label, forms::Line* left, forms::Line* right)
    : m_label(label), m_left(left), m_right(right) {
    Hide();
}

void StatusLabel::ShowWord(const QString& word) {
    m_label->SetCaption(word);
    Show();
}

void StatusLabel::ShowLength(qsizetype length) {
    SetLength(length);
    Show();
}

void StatusLabel::SetLength(qsizetype length) { m_label->SetCaption(QStringLiteral("L: %1").arg(length)); }

void StatusLabel::Show() {
    m_label->show();
    m_left->show();
    m_right->show();
}

void StatusLabel::Hide() {
    m_label->hide();
    m_left->hide();
    m_right->hide();
}

bool StatusLabel::IsVisible() const { return !m_label->isHidden(); }

forms::Label* StatusLabel::MakeLabel(QWidget* parent, const QString& toolTip) {
    auto* label = new forms::Label(parent);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(8.25);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(toolTip);
    label->setAutoFillBackground(true);
    return label;
}

QHBoxLayout* StatusLabel::SeparatorRow(forms::Line* separator) const {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(separator, 1);
    row->addWidget(m_left);
    row->addWidget(m_label);
    row->addWidget(m_right);
    m_label->setMinimumWidth(52);
    // Hidden, the label and its lines keep their room: the list below never jumps when they show.
    for (QWidget* w : {static_cast<QWidget*>(m_left), static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_right)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Empty or not, the label is one line high: its text never changes the row's height either.
    m_label->setFixedHeight(m_label->fontMetrics().height());
    return row;
}

}  // namespace lists
