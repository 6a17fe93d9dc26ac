#include "dialogs/frmsettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/numberfield.h"
#include "forms/choices.h"
#include "forms/controls.h"
#include "forms/focus.h"
#include "forms/listbox.h"
#include "forms/textbox.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "shell/regedit.h"
#include "shell/settings.h"
#include "shell/systray.h"
#include "shell/windowsversion.h"

namespace dialogs {

using shell::ReadSetting;
using shell::WriteSetting;

namespace {

QString Tip(const QString& description, const QString& suffix) {
    return description + QStringLiteral("\r\n\r\n") + suffix;
}

QString OnOff(bool ticked) { return ticked ? QStringLiteral("1") : QStringLiteral("2"); }

// A stored text that is a number as it stands (blanks around it allowed).
bool IsNumberText(const QString& text, double* value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) *value = v;
    return ok && std::isfinite(v);
}

QGroupBox* Frame(const QString& caption, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    return frame;
}

}  // namespace

frmSettings::frmSettings() : SecondaryWindow(QStringLiteral("Vellumax Settings"), false) {
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(BuildGeneral(), QStringLiteral("General"));
    SSTab1->addTab(BuildMaxNumbers(), QStringLiteral("MaxNumbers"));
    SSTab1->addTab(BuildAdvanced(), QStringLiteral("Advanced"));
    SSTab1->setCurrentIndex(0);

    Command1 = new forms::CommandButton(QStringLiteral("OK"), this);
    Command1->setToolTip(QStringLiteral("Accept and save settings"));
    Command1->setAutoDefault(false);
    Command4 = new forms::CommandButton(QStringLiteral("Default"), this);
    Command4->setToolTip(QStringLiteral("Reset all settings to default values"));
    Command4->setAutoDefault(false);
    Command2 = new forms::CommandButton(QStringLiteral("Cancel"), this);
    Command2->setToolTip(QStringLiteral("Cancel without saving settings"));
    Command2->setAutoDefault(false);
    SetCancelButton(Command2);
    // A pressed button takes the focus first, so the field being edited is checked before it acts.
    for (QPushButton* b : {static_cast<QPushButton*>(Command1), static_cast<QPushButton*>(Command4),
                           static_cast<QPushButton*>(Command2)})
        b->setFocusPolicy(Qt::StrongFocus);
    connect(Command1, &forms::CommandButton::Click, this, &frmSettings::Command1_Click);
    connect(Command4, &forms::CommandButton::Click, this, &frmSettings::Command4_Click);
    connect(Command2, &forms::CommandButton::Click, this, &frmSettings::Command2_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1, 3);
    buttons->addWidget(Command4, 2);
    buttons->addWidget(Command2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
}

QWidget* frmSettings::BuildGeneral() {
    auto* page = new QWidget;
    auto* Frame3 = Frame(QStringLiteral("Customize Vellumax"), page);
    Label5 = new forms::Label(Frame3);
    Label5->setText(QStringLiteral("When copying a Clip entry to clipboard, should the old entry change places with "
                                   "the new one, or should all entries slide down?"));
    Label5->setWordWrap(true);
    auto* insertGroup = new QButtonGroup(this);
    Option2 = new forms::OptionButton(QStringLiteral("Let all entries slide down"), insertGroup, Frame3);
    Option2->setToolTip(QStringLiteral("(Default = YES)"));
    Option1 = new forms::OptionButton(QStringLiteral("Just exchange the entries"), insertGroup, Frame3);
    Option1->setToolTip(QStringLiteral("(Default = NO)"));
    Check3 = new forms::CheckBox(QStringLiteral("Move Pad entry to top when copying it to clipboard"), Frame3);
    Check2 = new forms::CheckBox(QStringLiteral("Minimize Vellumax when user changes the clipboard entry"), Frame3);
    Check6 = new forms::CheckBox(QStringLiteral("Ask before deleting list entries using the DEL key"), Frame3);
    Check4 = new forms::CheckBox(QStringLiteral("Automatically refresh ToDo-List when exiting Vellumax"), Frame3);
    Check7 = new forms::CheckBox(QStringLiteral("and when minimizing Vellumax"), Frame3);
    Check7->setEnabled(false);
    Check1 = new forms::CheckBox(QStringLiteral("Always display the 32-KB-warning"), Frame3);
    Check5 = new forms::CheckBox(QStringLiteral("Always run Vellumax on system startup (affects all users)"), Frame3);
    connect(Check4, &forms::CheckBox::Click, this, &frmSettings::Check4_Click);

    auto* options = new QHBoxLayout;
    options->addWidget(Option2);
    options->addWidget(Option1);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(Check7);
    auto* v = new QVBoxLayout(Frame3);
    v->addWidget(Label5);
    v->addLayout(options);
    v->addWidget(Check3);
    v->addWidget(Check2);
    v->addWidget(Check6);
    v->addWidget(Check4);
    v->addLayout(indented);
    v->addWidget(Check1);
    v->addWidget(Check5);
    v->addStretch(1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(Frame3);
    return page;
}

QWidget* frmSettings::BuildMaxNumbers() {
    auto* page = new QWidget;
    auto* Frame2 = Frame(QStringLiteral("Highest possible number of entries in the Lists"), page);
    auto* Frame4 = Frame(QStringLiteral("Number of Clip entries in tray menu"), page);
    auto* Frame5 = Frame(QStringLiteral("Number of Pad entries in tray menu"), page);
    Text1 = new NumberField(QStringLiteral("Maximum number of entries in the Clip-List:"), 3, 100, 3, Frame2);
    Text2 = new NumberField(QStringLiteral("Maximum number of entries in the Pad-List:"), 3, 100, 3, Frame2);
    Text3 = new NumberField(QStringLiteral("Maximum number of entries in the ToDo-List:"), 3, 100, 3, Frame2);
    Text4 = new NumberField(QStringLiteral("Maximum number of normal entries:"), 0, 10, 5, Frame4);
    Text4a = new NumberField(QStringLiteral("Maximum number of collapsed entries:"), 0, 25, 0, Frame4);
    Text5 = new NumberField(QStringLiteral("Maximum number of normal entries:"), 0, 10, 0, Frame5);
    Text5a = new NumberField(QStringLiteral("Maximum number of collapsed entries:"), 0, 25, 10, Frame5);

    // A list shows at least as many entries as the tray menu offers directly, and the other way round.
    const auto sizeRule = [](NumberField* size, NumberField* direct) {
        return [size, direct] {
            const double s = size->Number();
            if (direct->Number() > s && s >= 3) direct->SetText(shell::NumberText(s));
        };
    };
    const auto directRule = [](NumberField* size, NumberField* direct) {
        return [size, direct] {
            const double d = direct->Number();
            if (size->Number() < d && d < 11) size->SetText(shell::NumberText(d));
        };
    };
    Text1->SetCrossRule(sizeRule(Text1, Text4));
    Text2->SetCrossRule(sizeRule(Text2, Text5));
    Text4->SetCrossRule(directRule(Text1, Text4));
    Text5->SetCrossRule(directRule(Text2, Text5));

    const auto fill = [](QGroupBox* frame, std::initializer_list<NumberField*> fields) {
        auto* grid = new QGridLayout(frame);
        int row = 0;
        for (NumberField* f : fields) f->AddToGrid(grid, row++);
    };
    fill(Frame2, {Text1, Text2, Text3});
    fill(Frame4, {Text4, Text4a});
    fill(Frame5, {Text5, Text5a});
    auto* v = new QVBoxLayout(page);
    v->addWidget(Frame2);
    v->addWidget(Frame4);
    v->addWidget(Frame5);
    v->addStretch(1);
    return page;
}

QWidget* frmSettings::BuildAdvanced() {
    auto* page = new QWidget;
    auto* Frame1 = Frame(QStringLiteral("Advanced Adjustments"), page);
    Text7 = new NumberField(QStringLiteral("Characters per normal entry in tray menu:"), 3, 100, 30, Frame1);
    Text6 = new NumberField(QStringLiteral("Characters per collapsed entry in tray menu:"), 3, 100, 30, Frame1);
    Label11 = new forms::Label(Frame1);
    Label11->setText(QStringLiteral("Traybar tooltip:"));
    Combo1 = new forms::ComboBox({QStringLiteral("Application Name only"), QStringLiteral("Clipboard, Single Line"),
                                  QStringLiteral("Clipboard, Multi-Line (2K/XP only)")},
                                 Frame1);
    Label11->setBuddy(Combo1);
    Combo1->setAccessibleName(Label11->text());
    Check8 = new forms::CheckBox(QStringLiteral("Timer plays .WAV:"), Frame1);
    Text8 = new forms::TextBox(Frame1);
    Text8->setAccessibleName(QStringLiteral("Path of the .WAV file"));
    Text8->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text8->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text8->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text8->setFixedHeight(Text8->fontMetrics().height() + 10);
    Text8->setEnabled(false);
    auto* Label12 = new forms::Label(Frame1);
    Label12->setText(QStringLiteral("Vellumax shows up on:"));
    auto* clickGroup = new QButtonGroup(this);
    Option3 = new forms::OptionButton(QStringLiteral("Single click"), clickGroup, Frame1);
    Option4 = new forms::OptionButton(QStringLiteral("Double click"), clickGroup, Frame1);
    connect(Check8, &forms::CheckBox::Click, this, &frmSettings::Check8_Click);
    Check8_Click();  // the path field's colours while it is disabled

    auto* grid = new QGridLayout;
    Text7->AddToGrid(grid, 0);
    Text6->AddToGrid(grid, 1);
    auto* tip = new QHBoxLayout;
    tip->addWidget(Label11);
    tip->addWidget(Combo1, 1);
    auto* wave = new QHBoxLayout;
    wave->addWidget(Check8);
    wave->addWidget(Text8, 1);
    auto* clicks = new QHBoxLayout;
    clicks->addWidget(Label12);
    clicks->addWidget(Option3);
    clicks->addWidget(Option4);
    auto* v = new QVBoxLayout(Frame1);
    v->addLayout(grid);
    v->addLayout(tip);
    v->addWidget(new forms::Line(Qt::Horizontal, Frame1));  // Line3, Line4
    v->addLayout(wave);
    v->addWidget(new forms::Line(Qt::Horizontal, Frame1));  // Line1, Line2
    v->addLayout(clicks);
    v->addStretch(1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(Frame1);
    return page;
}

void frmSettings::SetToolTips() {
    Check3->setToolTip(Tip(QStringLiteral("The Pad entry you copy to clipboard will be moved to the top of the Pad-List "
                                          "(good if you want to have the most recently used entries on top)"),
                           QStringLiteral("(Default = YES)")));
    Check2->setToolTip(Tip(QStringLiteral("Vellumax will be minimized when you change the current clipboard entry, so "
                                          "you can instantly continue with your work"),
                           QStringLiteral("(Default = NO)")));
    Check6->setToolTip(Tip(QStringLiteral("Vellumax will display a warning message whenever you attempt to delete an "
                                          "entry by pressing the DEL key"),
                           QStringLiteral("(Default = YES)")));
    Check4->setToolTip(Tip(QStringLiteral("All entries marked \"completed\" in the ToDo-List will be deleted "
                                          "automatically when you exit Vellumax"),
                           QStringLiteral("(Default = NO)")));
    Check7->setToolTip(Tip(QStringLiteral("All entries marked \"completed\" in the ToDo-List will be deleted "
                                          "automatically when you actively minimize Vellumax"),
                           QStringLiteral("(Default = NO)")));
    Check1->setToolTip(Tip(QStringLiteral("Vellumax will show a warning message whenever a clipboard entry is larger "
                                          "than 32 KB (and therefore not stored completely to save disk space)"),
                           QStringLiteral("(Default = NO)")));
    Check5->setToolTip(Tip(QStringLiteral("Vellumax will automatically be executed whenever the system is turned on "
                                          "(requires Superuser privileges on NT systems)"),
                           QStringLiteral("(Default = YES)")));
    Check8->setToolTip(Tip(QStringLiteral("Determines if the timer plays the .WAV file (enter path in the text field to "
                                          "the right) whenever the Timer Message appears"),
                           QStringLiteral("(Default = NO)")));
    Option3->setToolTip(Tip(QStringLiteral("Activate Vellumax when you single-click on its icon in the traybar"),
                            QStringLiteral("(Default=YES)")));
    Option4->setToolTip(Tip(QStringLiteral("Activate Vellumax when you double-click on its icon in the traybar"),
                            QStringLiteral("(Default=NO)")));
    Label11->setToolTip(Tip(QStringLiteral("Select how you want the current clipboard entry to be displayed as tooltip "
                                           "when the mouse hovers over the traybar icon"),
                            QStringLiteral("(Default = Multiple lines)")));
    const QString range100 = QStringLiteral("(Range: 3 to 100, Default = 50)");
    Text1->label->setToolTip(
        Tip(QStringLiteral("Enter the number of entries you want to have in your Clip-List"), range100));
    Text2->label->setToolTip(
        Tip(QStringLiteral("Enter the number of entries you want to have in your Pad-List"), range100));
    Text3->label->setToolTip(
        Tip(QStringLiteral("Enter the number of entries you want to have in your ToDo-List"), range100));
    Text4->label->setToolTip(Tip(QStringLiteral("Enter the maximum number of Clip entries you want to display directly "
                                                "(as \"normal\" entries) in the traybar menu"),
                                 QStringLiteral("(Range: 0 to 10, Default = 5)")));
    Text4a->label->setToolTip(Tip(QStringLiteral("Enter the maximum number of Clip entries you want to display in a "
                                                 "subfolder (as \"collapsed\" entries) in the traybar menu"),
                                  QStringLiteral("(Range: 0 to 25, Default = 0)")));
    Text5->label->setToolTip(Tip(QStringLiteral("Enter the maximum number of Pad entries you want to display directly "
                                                "(as \"normal\" entries) in the traybar menu"),
                                 QStringLiteral("(Range: 0 to 10, Default = 0)")));
    Text5a->label->setToolTip(Tip(QStringLiteral("Enter the maximum number of Pad entries you want to display in a "
                                                 "subfolder (as \"collapsed\" entries) in the traybar menu"),
                                  QStringLiteral("(Range: 0 to 25, Default = 10)")));
    Text7->label->setToolTip(Tip(QStringLiteral("Specify how many letters of a normal entry you want to display in the "
                                                "traybar menu"),
                                 QStringLiteral("(Range: 3 to 100, Default = 30)")));
    Text6->label->setToolTip(Tip(QStringLiteral("Specify how many letters of a collapsed entry you want to display in "
                                                "the traybar menu"),
                                 QStringLiteral("(Range: 3 to 100, Default = 30)")));
}

int frmSettings::DefaultTrayTipEntry() {
    return shell::WindowsVersionText(QStringLiteral("%Pf%")) == QLatin1String("2") ? 2 : 1;
}

void frmSettings::Form_Load() {
    SetToolTips();
    BeginLoad();

    if (ReadSetting("Intern", "Insert", "2") == "1") Option1->Select();
    else Option2->Select();
    Check3->SetValue(ReadSetting("Intern", "LastSort", "2") == "1");
    Check2->SetValue(ReadSetting("Intern", "Minimize", "2") == "1");
    Check1->SetValue(ReadSetting("Intern", "Warning", "2") == "1");
    const bool autoRefresh = ReadSetting("Intern", "AutoRefresh", "2") == "1";
    Check4->SetValue(autoRefresh);
    if (autoRefresh) {
        Check7->setEnabled(true);
        Check7->SetValue(ReadSetting("Intern", "AutoRefresh2", "2") == "1");
    } else {
        Check7->SetValue(false);
    }
    Check6->SetValue(ReadSetting("Intern", "AskDelKey", "1") == "1");
    Check5->SetValue(shell::QueryValue(shell::RootKey::LocalMachine, shell::ProductKey, QStringLiteral("AutoRun")) !=
                     QLatin1String("No"));

    for (auto [field, name] : {std::pair{Text7, "MenuEntriesLen"}, std::pair{Text6, "MenuEntriesLen2"}}) {
        bool ok = true;
        const double n = shell::ReadNumber(ReadSetting("Intern", name, "30"), &ok);
        if (!ok) continue;
        field->SetText(shell::NumberText(n));
        field->SetScrollNumber(n);
    }

    const bool playWave = ReadSetting("MessageEntry", "PlayWave", "2") != "2";
    Check8->SetValue(playWave);
    Check8_Click();
    if (shell::TrayClickMode == 2) Option4->Select();
    else Option3->Select();
    Text8->SetText(ReadSetting("MessageEntry", "WavePath", ""));
    if (!shell::KeyWritable(shell::RootKey::LocalMachine, shell::RunKey)) Check5->setEnabled(false);

    for (auto [field, name] : {std::pair{Text2, "PermEntriesMax"}, std::pair{Text1, "ClipEntriesMax"},
                               std::pair{Text3, "ToDoEntriesMax"}}) {
        const QString stored = ReadSetting("Intern", name, "49");
        double n = 0;
        if (!IsNumberText(stored, &n)) {
            field->SetText(stored);  // shown as stored; nothing to add to
            continue;
        }
        field->SetText(shell::NumberText(n + 1));
        field->SetScrollNumber(n + 1);
    }
    for (auto [field, name, def] : {std::tuple{Text4, "MenuEntriesMax", "5"}, std::tuple{Text5, "MenuEntriesMax2", "0"},
                                    std::tuple{Text4a, "MenuEntriesSubMax", "0"},
                                    std::tuple{Text5a, "MenuEntriesSubMax2", "10"}}) {
        const QString stored = ReadSetting("Intern", name, def);
        field->SetText(stored);
        bool ok = true;
        const double n = shell::ReadNumber(stored, &ok);
        if (ok) field->SetScrollNumber(n);
    }

    bool ok = true;
    double m = shell::ReadNumber(ReadSetting("Intern", "TrayTipMode", "3"), &ok);
    if (ok) {
        if (m == 3) m = DefaultTrayTipEntry();
        const double index = std::nearbyint(m);
        Combo1->SetListIndex(index >= 0 && index <= 2 ? int(index) : -1);
    }
}

void frmSettings::Check4_Click() {
    if (Check4->Value()) {
        Check7->setEnabled(true);
    } else {
        Check7->SetValue(false);
        Check7->setEnabled(false);
    }
}

void frmSettings::Check8_Click() {
    const bool on = Check8->Value();
    QPalette palette = Text8->palette();
    const QPalette standard = QApplication::palette(Text8);
    palette.setColor(QPalette::Base, on ? standard.color(QPalette::Base) : standard.color(QPalette::Window));
    Text8->setPalette(palette);
    Text8->setEnabled(on);
}

void frmSettings::Command4_Click() {
    if (platform::ShowMessageBox(QStringLiteral("This will reset all settings to their default values.\r\n"
                                                "Do you want to continue?"),
                                 36, QStringLiteral("Reset everything to default values?")) != platform::vbYes)
        return;
    Option2->Select();
    for (forms::CheckBox* c : {Check7, Check3, Check2, Check1, Check4}) c->SetValue(false);
    Check5->SetValue(true);
    Check6->SetValue(true);
    Option3->Select();
    for (auto [field, n] : {std::pair{Text1, 50}, std::pair{Text2, 50}, std::pair{Text3, 50}, std::pair{Text4, 5},
                            std::pair{Text4a, 0}, std::pair{Text5, 0}, std::pair{Text5a, 10}, std::pair{Text6, 30},
                            std::pair{Text7, 30}}) {
        field->SetText(QString::number(n));
        field->SetScrollNumber(n);
    }
    Check8->SetValue(false);
    Combo1->SetListIndex(DefaultTrayTipEntry());
}

void frmSettings::Command1_Click() {
    WriteSetting("Intern", "Insert", Option1->Value() ? QStringLiteral("1") : QStringLiteral("2"));
    WriteSetting("Intern", "LastSort", OnOff(Check3->Value()));
    WriteSetting("Intern", "Minimize", OnOff(Check2->Value()));
    WriteSetting("Intern", "Warning", OnOff(Check1->Value()));
    WriteSetting("Intern", "AutoRefresh", OnOff(Check4->Value()));
    WriteSetting("Intern", "AutoRefresh2", OnOff(Check7->Value()));
    WriteSetting("Intern", "AskDelKey", OnOff(Check6->Value()));
    WriteSetting("MessageEntry", "PlayWave", OnOff(Check8->Value()));

    if (Check5->Value()) {
        const QString program = platform::ProgramPath();
        shell::SetValue(shell::RootKey::LocalMachine, shell::RunKey, QStringLiteral("Vellumax"), program, shell::REG_SZ,
                        int(program.size()));
        shell::SetValue(shell::RootKey::LocalMachine, shell::ProductKey, QStringLiteral("AutoRun"),
                        QStringLiteral("Yes"), shell::REG_SZ, 3);
    } else {
        shell::DeleteValue(shell::RootKey::LocalMachine, shell::RunKey, QStringLiteral("Vellumax"));
        shell::SetValue(shell::RootKey::LocalMachine, shell::ProductKey, QStringLiteral("AutoRun"),
                        QStringLiteral("No"), shell::REG_SZ, 2);
    }

    if (Option4->Value()) {
        shell::TrayClickMode = 2;
        WriteSetting("Intern", "ClicksToShow", "2");
    } else {
        shell::TrayClickMode = 1;
        WriteSetting("Intern", "ClicksToShow", "1");
    }

    // Every number is stored within its field's range, as leaving the field would have made it,
    // so a value the user never touched can't be stored out of range.
    // A list size whose text is no number at all keeps the size the lists use for it, the default.
    const auto number = [](NumberField* f) { return QString::number(f->NumberInRange()); };
    const auto highestIndex = [](NumberField* f) {
        double n = 0;
        return IsNumberText(f->Text(), &n) ? QString::number(f->NumberInRange() - 1) : QStringLiteral("49");
    };
    WriteSetting("Intern", "ClipEntriesMax", highestIndex(Text1));
    WriteSetting("Intern", "PermEntriesMax", highestIndex(Text2));
    WriteSetting("Intern", "ToDoEntriesMax", highestIndex(Text3));
    WriteSetting("Intern", "MenuEntriesMax", number(Text4));
    WriteSetting("Intern", "MenuEntriesMax2", number(Text5));
    WriteSetting("Intern", "MenuEntriesSubMax", number(Text4a));
    WriteSetting("Intern", "MenuEntriesSubMax2", number(Text5a));
    WriteSetting("Intern", "TrayTipMode", QString::number(Combo1->ListIndex()));
    WriteSetting("Intern", "MenuEntriesLen", number(Text7));
    WriteSetting("Intern", "MenuEntriesLen2", number(Text6));
    WriteSetting("MessageEntry", "WavePath", Text8->Text());

    if (shell::frmTray* tray = shell::frmTray::Instance()) {
        tray->AktualisiereCle1();
        tray->AktualisiereCle2();
        tray->AktualisiereCle3();
        tray->List1->Clear();
        tray->List2->Clear();
        tray->List3->Clear();
        tray->GetClesAndLists();
        tray->AktualisiereContextMnu();
        tray->AktualisiereContextMnu2();
    }
    Unload();
}

}  // namespace dialogs
