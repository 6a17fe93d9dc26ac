#include "dialogs/frmstarthelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/logo.h"
#include "forms/choices.h"
#include "forms/controls.h"
#include "forms/textbox.h"
#include "shell/frmtray.h"
#include "shell/settings.h"

namespace dialogs {

QString frmStartHelp::IntroductionText() {
    static const char* const lines[] = {
        "INTRODUCTION",
        "",
        "\"Clip\" is the main thing: a powerful clipboard enhancement utility. It ",
        "automatically stores the last 100 clipboard entries and keeps them ",
        "ready in the Clip-List, only a mouse-click away.",
        "",
        "\"Pad\" is a list where you have up to 100 frequently typed texts ",
        "(passwords, source code, even Scripts...) right at your fingertips.",
        "",
        "\"Calc\" is a small calculator - great if you want to know the result of a ",
        "computation quickly.",
        "",
        "\"Timer\" is a utility that allows you to set a message that pops up on ",
        "the screen, after a certain time period or at a certain time.",
        "",
        "\"ToDo\" is a ToDo-List that allows you to enter 100 tasks and mark ",
        "them \"completed\" when you have finished.",
        "",
        "",
        "FURTHER INFORMATION",
        "",
        "If you want to get a more detailed feature overview or require information about how to use Vellumax, "
        "have a look at the Vellumax HTML help files. They are located in the \"Help\" folder in your Vellumax "
        "installation directory.",
    };
    QString text;
    for (const char* line : lines) text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    return text;
}

namespace {
forms::Label* Logo(QWidget* parent) {
    auto* l = new forms::Label(parent);
    l->setPixmap(MakerLogo(56));
    l->setToolTip(QStringLiteral("Click here if you want to know more about Dovrane..."));
    l->setAccessibleName(QStringLiteral("Dovrane"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

forms::Label* Title(QWidget* parent, const QString& caption, double points, bool bold) {
    auto* l = new forms::Label(parent);
    l->setText(caption);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(QStringLiteral("Click here if you want to know more about Vellumax..."));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
}  // namespace

frmStartHelp::frmStartHelp() : SecondaryWindow(QStringLiteral("General Starting Information on Vellumax"), false) {
    Image1 = Logo(this);
    Label2 = Title(this, QStringLiteral("Dovrane's"), 10.5, false);
    Label1 = Title(this, QStringLiteral("Vellumax"), 28.5, true);
    Image2 = Logo(this);
    Text1 = new forms::TextBox(this);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setAccessibleName(QStringLiteral("General Starting Information"));
    QPalette menu = Text1->palette();
    menu.setColor(QPalette::Base, menu.color(QPalette::Window));
    Text1->setPalette(menu);
    Text1->SetText(IntroductionText());
    Check1 = new forms::CheckBox(
        QStringLiteral("Display this StartHelp at every startup  (you may also call it later using the menu)"), this);
    Check1->SetValue(true);
    Command1 = new forms::CommandButton(QStringLiteral("OK"), this);
    Command1->setToolTip(QStringLiteral("Click here to close the General Starting Information Form"));
    Command1->setDefault(true);
    SetDefaultButton(Command1);
    SetCancelButton(Command1);
    connect(Command1, &forms::CommandButton::Click, this, &frmStartHelp::Command1_Click);
    for (forms::Label* l : {Image1, Image2, Label1, Label2})
        connect(l, &forms::Label::Click, this, [] {
            if (shell::frmTray* tray = shell::frmTray::Instance()) tray->ShowAbout();
        });

    auto* titles = new QVBoxLayout;
    titles->addWidget(Label2);
    titles->addWidget(Label1);
    auto* header = new QHBoxLayout;
    header->addWidget(Image1, 0, Qt::AlignTop);
    header->addLayout(titles, 1);
    header->addWidget(Image2, 0, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1, 1);
    bottom->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(header);
    layout->addWidget(Text1, 1);
    layout->addLayout(bottom);
    // Room for the whole text at this platform's font, the long last line wrapped.
    const QFontMetrics fm(Text1->font());
    Text1->setMinimumSize(fm.horizontalAdvance(QStringLiteral(
                              "\"Calc\" is a small calculator - great if you want to know the result of a ")) +
                              24,
                          fm.lineSpacing() * 25 + 12);
}

void frmStartHelp::Form_Load() {
    BeginLoad();
    if (shell::ReadSetting("Intern", "StartHelp", "") == "No") Check1->SetValue(false);
}

void frmStartHelp::Command1_Click() {
    shell::WriteSetting("Intern", "StartHelp", Check1->Value() ? QStringLiteral("Yes") : QStringLiteral("No"));
    Unload();
}

}  // namespace dialogs
