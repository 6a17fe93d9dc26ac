#include "dialogs/frmabout.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "forms/controls.h"
#include "forms/pictures.h"
#include "platform/clipboard.h"
#include "platform/program.h"
#include "shell/frmtray.h"
#include "shell/version.h"
#include "shell/windowsversion.h"

namespace dialogs {

namespace {
forms::Label* MakeLabel(QWidget* parent, const QString& caption, const QFont& font, Qt::Alignment align) {
    auto* l = new forms::Label(parent);
    l->setText(caption);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

QFont Font(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString MakerHost() { return QString(MakerWebAddress()).remove(QRegularExpression(QStringLiteral("^[a-z]+://"))); }
}  // namespace

QString MakerWebAddress() { return QStringLiteral("https://dovrane.example"); }

QString frmAbout::ShortVersion() {
    return QStringLiteral("Version %1.%2").arg(shell::VersionMajor).arg(shell::VersionMinor);
}

frmAbout::frmAbout() : SecondaryWindow(QString(), true) {
    const QFont small = Font(font().family(), 8);
    picIcon = new forms::Label(this);
    picIcon->setPixmap(forms::ProgramIcon().pixmap(32, 32));
    picIcon->setAccessibleName(QStringLiteral("Program folder"));
    lblTitle = MakeLabel(this, QStringLiteral("Vellumax"), Font(QStringLiteral("Times New Roman"), 29.25, true),
                         Qt::AlignCenter);
    lblVersion = MakeLabel(this, QStringLiteral("Version"), Font(font().family(), 12), Qt::AlignCenter);
    Label2 = MakeLabel(this,
                       QStringLiteral("Vellumax was developed by Dovrane. If you have any questions or suggestions "
                                      "concerning Vellumax, or if you just want to say \"hello\" to us, please visit "
                                      "our site at ") +
                           MakerHost() +
                           QStringLiteral(" and go to the \"Contact\" page. Whenever you visit us, you should also "
                                          "look out for updates and new products!"),
                       font(), Qt::AlignLeft | Qt::AlignTop);
    Label2->setWordWrap(true);
    Label3 = MakeLabel(this, QString(), small, Qt::AlignLeft);
    Label3->setAccessibleName(QStringLiteral("Instance handle and thread"));
    Label3->setFixedSize(14, 14);
    Label4 = MakeLabel(this, QString(), small, Qt::AlignLeft);
    Label4->setAccessibleName(QStringLiteral("Windows version"));
    Label4->setFixedSize(14, 14);
    Command1 = new forms::CommandButton(QStringLiteral("OK"), this);
    Command1->setToolTip(QStringLiteral("Click here to close the Information Form"));
    SetCancelButton(Command1);
    Label5 = MakeLabel(this, MakerWebAddress(), Font(font().family(), 13.5), Qt::AlignCenter);
    Label5->setCursor(Qt::PointingHandCursor);

    connect(picIcon, &forms::Label::Click, this, [this] { lblVersion->SetCaption(platform::ProgramFolder()); });
    connect(lblTitle, &forms::Label::Click, this, [this] { lblVersion->SetCaption(ShortVersion()); });
    connect(lblVersion, &forms::Label::Click, this,
            [this] { lblVersion->SetCaption(ShortVersion() + '.' + QString::number(shell::VersionRevision)); });
    connect(Label3, &forms::Label::Click, this, [this] {
        lblVersion->SetCaption(QStringLiteral("h: ") + QString::number(::getpid()) + QStringLiteral("   ID: ") +
                               QString::number(long(::syscall(SYS_gettid))));
    });
    connect(Label4, &forms::Label::Click, this, [this] {
        lblVersion->SetCaption(shell::WindowsVersionText(QStringLiteral("Windows %PfT% %M%.%m%.%Bd% %Sp%")));
    });
    connect(Command1, &forms::CommandButton::Click, this, [this] { Unload(); });
    connect(Label5, &forms::Label::Click, this, &frmAbout::Label5_Click);

    auto* rule = new forms::Line(Qt::Horizontal, this);  // Line2, between title and version
    rule->setFixedWidth(120);
    auto* left = new QVBoxLayout;
    left->addWidget(picIcon);
    left->addStretch(1);
    left->addWidget(Label4);
    left->addWidget(Label3);
    auto* top = new QVBoxLayout;
    top->addWidget(lblTitle);
    top->addWidget(rule, 0, Qt::AlignHCenter);
    top->addWidget(lblVersion);
    top->addSpacing(8);
    top->addWidget(Label2, 1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    upper->addLayout(top, 1);
    auto* ok = new QHBoxLayout;
    ok->addStretch(1);
    ok->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(upper);
    layout->addWidget(new forms::Line(Qt::Horizontal, this));  // Line1(0), Line1(1)
    layout->addLayout(ok);
    layout->addWidget(new forms::Line(Qt::Horizontal, this));  // Line1(2) to Line1(4)
    layout->addWidget(Label5);
    Label2->setMinimumWidth(300);
    Label2->setMinimumHeight(Label2->heightForWidth(300));
}

void frmAbout::Form_Load() {
    BeginLoad();
    setWindowTitle(QStringLiteral("Vellumax %1.%2 Info").arg(shell::VersionMajor).arg(shell::VersionMinor));
    lblVersion->SetCaption(ShortVersion());
}

void frmAbout::Label5_Click() {
    shell::frmTray* tray = shell::frmTray::Instance();
    const auto copy = [] {
        platform::Clipboard::Instance().Clear();
        platform::Clipboard::Instance().SetText(MakerWebAddress() + '/');
    };
    if (tray) tray->WithoutPoll(copy);
    else copy();
    Label5->SetCaption(Label5->Caption() == MakerWebAddress() ? QStringLiteral("URL copied to clipboard")
                                                              : MakerWebAddress());
}

}  // namespace dialogs
