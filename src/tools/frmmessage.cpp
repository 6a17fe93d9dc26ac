#include "tools/frmmessage.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "forms/controls.h"
#include "forms/pictures.h"
#include "forms/textbox.h"
#include "platform/sound.h"
#include "shell/frmtray.h"
#include "shell/ontop.h"
#include "shell/settings.h"
#include "tools/timertab.h"

namespace tools {

namespace {
QPointer<frmMessage> g_loaded;

QLabel* Picture(QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setPixmap(forms::ProgramIcon().pixmap(32, 32));
    image->setFixedSize(36, 36);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

forms::Label* SerifLabel(QWidget* parent, const QString& caption, double points, bool bold) {
    auto* label = new forms::Label(parent);
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(bold);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setText(caption);
    return label;
}
}  // namespace

frmMessage* frmMessage::Loaded() { return g_loaded.data(); }

void frmMessage::ShowTimerMessage(const QString& message, const QString& timeText) {
    if (!g_loaded) {
        g_loaded = new frmMessage;
        g_loaded->Form_Load();
    }
    frmMessage* w = g_loaded;
    w->Label3->SetCaption(message);
    w->Label4->SetCaption(timeText);
    w->Timer1->SetEnabled(true);
    w->show();
}

void frmMessage::UnloadIfLoaded() {
    if (g_loaded) g_loaded->Unload();
}

frmMessage::frmMessage()
    : Label2(SerifLabel(this, QStringLiteral("Dovrane's"), 9, false)),
      Label1(SerifLabel(this, QStringLiteral("Vellumax"), 22, true)),
      Label4(new forms::Label(this)),
      Label3(new forms::Label(this)),
      Command1(new forms::CommandButton(QStringLiteral("OK"), this)),
      Command2(new forms::CommandButton(QStringLiteral("    Show again         in 2 minutes"), this)),
      Timer1(new forms::Timer(3000, this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Vellumax Timer Message"));
    setWindowIcon(forms::ProgramIcon());
    // A fixed border with neither a close box nor minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetTitleButtons(TitleButtons::None);
    setFixedSize(360, 300);

    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label4->setAlignment(Qt::AlignCenter);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QFont large = Command1->font();
    large.setPointSize(13);
    large.setBold(true);
    Command1->setFont(large);
    Command1->setToolTip(QStringLiteral("Click here to close the Timer Message Form"));
    Command2->setToolTip(QStringLiteral("Close the form, but pop up again in 2 minutes"));
    Command2->setAccessibleName(QStringLiteral("Show again in 2 minutes"));
    for (forms::CommandButton* b : {Command1, Command2}) {
        b->setEnabled(false);
        b->setMinimumHeight(40);
        // Kept in the layout while hidden, so the window does not change its look when they appear.
        QSizePolicy p = b->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        b->setSizePolicy(p);
        b->hide();
    }
    SetCancelButton(Command1);

    auto* title = new QVBoxLayout;
    title->setSpacing(0);
    title->addWidget(Label2);
    title->addWidget(Label1);
    auto* head = new QHBoxLayout;
    head->addWidget(Picture(this));
    head->addLayout(title, 1);
    head->addWidget(Picture(this));

    auto* Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    auto* area = new QVBoxLayout(Shape1);
    area->addWidget(Label4);
    area->addWidget(Label3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1, 1);
    buttons->addWidget(Command2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(new forms::Line(Qt::Horizontal, this));
    layout->addWidget(Shape1, 1);
    layout->addLayout(buttons);

    connect(Timer1, &forms::Timer::Tick, this, &frmMessage::Timer1_Timer);
    connect(Command1, &forms::CommandButton::Click, this, &frmMessage::CloseTimerMessage);
    connect(Command2, &forms::CommandButton::Click, this, &frmMessage::Command2_Click);
}

void frmMessage::Form_Load() {
    shell::TopmostHandOverLoad();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
    shell::SetOnTop(this);
    if (shell::ReadSetting(QStringLiteral("MessageEntry"), QStringLiteral("PlayWave"), QStringLiteral("2")) ==
        QLatin1String("1")) {
        const QString path = shell::ReadSetting(QStringLiteral("MessageEntry"), QStringLiteral("WavePath"), QString());
        if (!path.isEmpty()) platform::PlaySoundFile(path);
    }
}

void frmMessage::Timer1_Timer() {
    for (forms::CommandButton* b : {Command1, Command2}) {
        b->show();
        b->setEnabled(true);
    }
    Command1->setFocus(Qt::OtherFocusReason);
    Timer1->SetEnabled(false);
}

void frmMessage::CloseTimerMessage() {
    for (forms::CommandButton* b : {Command1, Command2}) {
        b->hide();
        b->setEnabled(false);
    }
    Unload();
}

void frmMessage::Command2_Click() {
    if (shell::frmTray* tray = shell::frmTray::Instance(); tray && tray->timerTab) {
        TimerTab* tab = tray->timerTab;
        if (tab->Option1->isChecked()) tab->Option1_Click();
        else tab->Option1->setChecked(true);
        tab->Text16->SetText(QStringLiteral("0"));
        tab->Text17->SetText(QStringLiteral("2"));
        tab->Text14->SetText(QStringLiteral("0"));
        tab->Command45_Click();
    }
    CloseTimerMessage();
}

void frmMessage::Form_Unload() {
    shell::SetNotOnTop(this);
    shell::TopmostHandOverUnload();
    Timer1->SetEnabled(false);
    if (g_loaded == this) g_loaded = nullptr;
    deleteLater();
}

void frmMessage::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Command1->isEnabled() && Command1->isVisible()) {
        // The focused button, else the default button "OK".
        (Command2->hasFocus() ? Command2 : Command1)->click();
        return;
    }
    forms::Form::keyPressEvent(e);
}

}  // namespace tools
