// The Calc tab's controls, their captions, fonts and tool tips, and its layout: six equal columns
// and a display row over seven rows of keys.
#include "tools/calctab.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "forms/controls.h"
#include "forms/keytextbox.h"
#include "forms/pictures.h"
#include "shell/frmtray.h"

namespace tools {

CalcTab::CalcTab(shell::frmTray* tray) : QWidget(tray), m_tray(tray) {
    BuildControls();
    ConnectHandlers();
}

forms::CommandButton* CalcTab::Key(const QString& caption, double pointSize, const QString& toolTip) {
    auto* button = new forms::CommandButton(caption, this);
    if (pointSize > 0) {
        QFont f = button->font();
        f.setPointSizeF(pointSize);
        button->setFont(f);
    }
    if (!toolTip.isEmpty()) button->setToolTip(toolTip);
    return button;
}

void CalcTab::BuildControls() {
    Text7 = new forms::KeyTextBox(this);
    Text7->SetText(QStringLiteral("0"));
    Text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text7->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text7->setAttribute(Qt::WA_InputMethodEnabled, false);  // every character comes through KeyPress
    Text7->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    Text7->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont displayFont = Text7->font();
    displayFont.setPointSizeF(12);
    Text7->setFont(displayFont);

    const double digitSize = 13.5;
    forms::CommandButton** digits[] = {&Command10, &Command11, &Command12, &Command13, &Command14,
                                       &Command15, &Command16, &Command17, &Command18, &Command19};
    for (int d = 0; d < 10; ++d) *digits[d] = Key(QString::number(d), digitSize);
    // The operator keys are keypad keys too: as large as the digits.
    Command20 = Key(QStringLiteral(","), digitSize);
    Command21 = Key(QStringLiteral("+/-"));
    Command22 = Key(QString(), 0, QStringLiteral("Delete the last number entered"));
    Command22->setIcon(forms::BackspacePicture(palette().color(QPalette::ButtonText)));
    Command22->setAccessibleName(QStringLiteral("Backspace"));
    Command23 = Key(QStringLiteral("+"), digitSize);
    Command24 = Key(QStringLiteral("-"), digitSize);
    Command25 = Key(QStringLiteral("x"), digitSize);
    Command26 = Key(QString(QChar(0x00F7)), digitSize);
    Command34 = Key(QStringLiteral("x^y"), 12);  // as large as the function keys beside it
    Command27 = Key(QStringLiteral("="), digitSize, QStringLiteral("Get the result of the calculation"));
    QFont bold = Command27->font();
    bold.setBold(true);
    Command27->setFont(bold);
    Command9 = Key(QStringLiteral("CE"), 0, QStringLiteral("Clear the number field"));
    Command35 = Key(QStringLiteral("M"), 0, QStringLiteral("Save result to memory"));
    Command38 = Key(QStringLiteral("MR"), 0, QStringLiteral("Get result from memory"));
    Command39 = Key(QStringLiteral("MC"), 0, QStringLiteral("Clear memory"));
    Command38->setEnabled(false);
    Command39->setEnabled(false);

    const double functionSize = 12;
    Command7 = Key(QStringLiteral("sin"), functionSize);
    Command8 = Key(QStringLiteral("cos"), functionSize);
    Command28 = Key(QStringLiteral("tan"), functionSize);
    Command29 = Key(QStringLiteral("asin"), functionSize);
    Command41 = Key(QStringLiteral("acos"), functionSize);
    Command44 = Key(QStringLiteral("atan"), functionSize);
    Command30 = Key(QStringLiteral("Sqrt"), functionSize);
    Command31 = Key(QStringLiteral("Pi"), functionSize);
    Command32 = Key(QStringLiteral("%"), functionSize);
    Command33 = Key(QStringLiteral("x^2"), functionSize);
    Command36 = Key(QStringLiteral("e^x"), functionSize);
    Command37 = Key(QStringLiteral("ln"), functionSize);
    Command40 = Key(QStringLiteral("1/x"), functionSize);

    const struct { forms::CommandButton** button; const char* caption; const char* tip; } units[] = {
        {&Commandu1, "cm > in  ", "Transform centimeters into inches"},
        {&Commandu2, "  in > cm", "Transform inches into centimeters"},
        {&Commandu3, " g > oz", "Transform grams into ounces"},
        {&Commandu4, "oz > g  ", "Transform ounces into grams"},
        {&Commandu5, "kg > lb ", "Transform kilograms into pounds"},
        {&Commandu6, " lb > kg", "Transform pounds into kilograms"},
    };
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(6.75);
    for (const auto& u : units) {
        *u.button = Key(QString::fromLatin1(u.caption), 0, QString::fromLatin1(u.tip));
        (*u.button)->setFont(small);
    }
    // Small buttons, half a row high each.
    Command49 = Key(QStringLiteral("Clipboard  <="), 7, QStringLiteral("Copy result to clipboard (unless it's zero)"));
    Command50 = Key(QStringLiteral("Clipboard  =>"), 7, QStringLiteral("Get result from clipboard (unless it's zero)"));

    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Plain);
    Line8 = new forms::Line(Qt::Vertical, this);
    Line9 = new forms::Line(Qt::Vertical, this);
    const struct { forms::Label** label; const char* caption; const char* tip; } bases[] = {
        {&Label9, "D", "Decimal"}, {&Label10, "H", "Hexadecimal"}, {&Label11, "O", "Octal"}};
    for (const auto& b : bases) {
        *b.label = new forms::Label(QString::fromLatin1(b.caption), this);
        (*b.label)->setAlignment(Qt::AlignCenter);
        (*b.label)->setToolTip(QString::fromLatin1(b.tip));
        (*b.label)->setAutoFillBackground(false);
    }
    SetDisplayBase(CalcBase::Decimal);
    ShowBaseSelector(false);

    // Keys keep their place in the grid whatever their captions ask for.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void CalcTab::ConnectHandlers() {
    using forms::CommandButton;
    CommandButton* const digits[] = {Command10, Command11, Command12, Command13, Command14,
                                     Command15, Command16, Command17, Command18, Command19};
    for (int d = 0; d < 10; ++d) connect(digits[d], &CommandButton::Click, this, [this, d] { DigitKey(d); });
    const std::pair<CommandButton*, const char*> operators[] = {
        {Command23, "+"}, {Command24, "-"}, {Command25, "x"}, {Command26, "/"}, {Command34, "^"}};
    for (const auto& [button, op] : operators)
        connect(button, &CommandButton::Click, this, [this, op = QString::fromLatin1(op)] { OperatorKey(op); });
    connect(Command20, &CommandButton::Click, this, &CalcTab::Command20_Click);
    connect(Command21, &CommandButton::Click, this, &CalcTab::Command21_Click);
    connect(Command22, &CommandButton::Click, this, &CalcTab::Command22_Click);
    connect(Command27, &CommandButton::Click, this, &CalcTab::Command27_Click);
    connect(Command9, &CommandButton::Click, this, &CalcTab::Command9_Click);
    connect(Command35, &CommandButton::Click, this, &CalcTab::Command35_Click);
    connect(Command38, &CommandButton::Click, this, &CalcTab::Command38_Click);
    connect(Command39, &CommandButton::Click, this, &CalcTab::Command39_Click);
    connect(Text7, &forms::KeyTextBox::Change, this, &CalcTab::Text7_Change);
    connect(Text7, &forms::KeyTextBox::GotFocus, this, &CalcTab::Text7_GotFocus);
    connect(Text7, &forms::KeyTextBox::LostFocus, this, &CalcTab::Text7_LostFocus);
    connect(Text7, &forms::KeyTextBox::KeyPress, this, &CalcTab::Text7_KeyPress);
    connect(Text7, &forms::KeyTextBox::OLEDragDrop, this, &CalcTab::Text7_OLEDragDrop);

    const std::pair<CommandButton*, CalcFunction> functions[] = {
        {Command7, CalcFunction::Sin},      {Command8, CalcFunction::Cos},     {Command28, CalcFunction::Tan},
        {Command29, CalcFunction::Asin},    {Command41, CalcFunction::Acos},   {Command44, CalcFunction::Atan},
        {Command30, CalcFunction::Sqrt},    {Command32, CalcFunction::Percent}, {Command33, CalcFunction::Square},
        {Command36, CalcFunction::Exp},     {Command37, CalcFunction::Ln},     {Command40, CalcFunction::Reciprocal},
        {Commandu1, CalcFunction::CmToIn},  {Commandu2, CalcFunction::InToCm}, {Commandu3, CalcFunction::GToOz},
        {Commandu4, CalcFunction::OzToG},   {Commandu5, CalcFunction::KgToLb}, {Commandu6, CalcFunction::LbToKg},
    };
    for (const auto& [button, f] : functions)
        connect(button, &CommandButton::Click, this, [this, f = f] { FunctionKey(f); });
    connect(Command31, &CommandButton::Click, this, &CalcTab::Command31_Click);
    connect(Command49, &CommandButton::Click, this, &CalcTab::Command49_Click);
    connect(Command50, &CommandButton::Click, this, &CalcTab::Command50_Click);
    const std::pair<forms::Label*, CalcBase> bases[] = {
        {Label9, CalcBase::Decimal}, {Label10, CalcBase::Hexadecimal}, {Label11, CalcBase::Octal}};
    for (const auto& [label, base] : bases)
        connect(label, &forms::Label::Click, this, [this, base = base] { BaseLabel_Click(base); });
}

void CalcTab::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Arrange();
}

void CalcTab::Arrange() {
    // Twelve half columns and sixteen half rows: a key covers two of each, the small buttons one
    // half row, the display the half columns 3 to 12 of the top row.
    const double margin = 6, gap = 3;
    const double halfWidth = (width() - 2 * margin - 11 * gap) / 12;
    const double halfHeight = (height() - 2 * margin - 15 * gap) / 16;
    const auto place = [&](QWidget* w, double c0, double c1, double r0, double r1) {
        const double x0 = margin + c0 * (halfWidth + gap), x1 = margin + c1 * (halfWidth + gap) - gap;
        const double y0 = margin + r0 * (halfHeight + gap), y1 = margin + r1 * (halfHeight + gap) - gap;
        w->setGeometry(QRect(QPoint(qRound(x0), qRound(y0)), QPoint(qRound(x1) - 1, qRound(y1) - 1)));
    };
    const auto key = [&](QWidget* w, int row, int column) {
        place(w, 2 * (column - 1), 2 * column, 2 * row, 2 * row + 2);
    };

    place(Command49, 0, 3, 0, 1);
    place(Command50, 0, 3, 1, 2);
    place(Text7, 3, 12, 0, 2);

    QWidget* const rows[6][6] = {
        {Command35, Command38, Command39, Shape1, Command9, Command22},
        {Command7, Command8, Command28, Command29, Command41, Command44},
        {Command30, Command33, Command17, Command18, Command19, Command23},
        {Command31, Command34, Command14, Command15, Command16, Command24},
        {Command37, Command36, Command11, Command12, Command13, Command25},
        {Command40, Command32, Command10, Command20, Command21, Command26},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) key(rows[r][c], r + 1, c + 1);

    // The base selector: three labels in the frame of a key, split by two lines.
    const QRect frame = Shape1->geometry();
    const int third = frame.width() / 3;
    Label9->setGeometry(frame.x() + 1, frame.y() + 1, third - 1, frame.height() - 2);
    Label10->setGeometry(frame.x() + third + 1, frame.y() + 1, frame.width() - 2 * third - 1, frame.height() - 2);
    Label11->setGeometry(frame.x() + frame.width() - third + 1, frame.y() + 1, third - 2, frame.height() - 2);
    Line8->setGeometry(frame.x() + third - 1, frame.y() + 1, 2, frame.height() - 2);
    Line9->setGeometry(frame.x() + frame.width() - third - 1, frame.y() + 1, 2, frame.height() - 2);

    // The unit pairs share the bottom row left of "=", which starts halfway through column 4.
    const double pair = 7.0 / 3;
    forms::CommandButton* const unitPairs[3][2] = {{Commandu1, Commandu2}, {Commandu3, Commandu4}, {Commandu5, Commandu6}};
    for (int i = 0; i < 3; ++i) {
        place(unitPairs[i][0], i * pair, (i + 1) * pair, 14, 15);
        place(unitPairs[i][1], i * pair, (i + 1) * pair, 15, 16);
    }
    place(Command27, 7, 12, 14, 16);

    const int iconHeight = qBound(12, Command22->height() / 2, 32);
    Command22->setIconSize(QSize(iconHeight * 3 / 2, iconHeight));
}

QString CalcTab::Display() const { return Text7->Text(); }

void CalcTab::SetDisplay(const QString& text) {
    Text7->SetText(text);
    CaretToEnd();
}

void CalcTab::CaretToEnd() { Text7->moveCursor(QTextCursor::End); }

void CalcTab::SetDisplayBase(CalcBase base) {
    m_base = base;
    const QColor blue(0, 0, 255);
    const QColor text = palette().color(QPalette::ButtonText);
    const std::pair<forms::Label*, CalcBase> labels[] = {
        {Label9, CalcBase::Decimal}, {Label10, CalcBase::Hexadecimal}, {Label11, CalcBase::Octal}};
    for (const auto& [label, b] : labels) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, b == base ? blue : text);
        label->setPalette(p);
    }
}

void CalcTab::ShowBaseSelector(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, Label10, Label11, Shape1, Line8, Line9}) w->setVisible(shown);
    if (shown) {
        Shape1->raise();
        Line8->raise();
        Line9->raise();
        for (QWidget* w : std::initializer_list<QWidget*>{Label9, Label10, Label11}) w->raise();
    }
}

}  // namespace tools
