/*
 * Asks for a company code and a business year, checks them, makes the company's folder beside the
 * program folder and has it filled. One dialog class serves two uses, told apart by firstStart_: a
 * modal run on the stack of RunFirstStart, whose result code steers the caller, and a
 * free-standing window that deletes itself on closing. BtnRendbenClick does the work in order:
 * checks, folder, files, server rights, then the switch to the new company. Each failure after the
 * checks passes through Failed, which ends the modal run but leaves the free-standing window open.
 */
#include "app/startup/TUjCegForm.h"

#include "app/mainform/TFoForm.h"
#include "app/records/users/UserRestrictions.h"
#include "app/startup/NewCompany.h"
#include "base/calendar/TNaptarForm.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Limits what can be typed as the code, which also becomes the folder's name.
constexpr int kCodeLength = 8;

TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, int length, int width)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetCaptionEnabled(true);
    io->SetCaptionWidth(110);
    io->SetCaption(caption);
    io->SetEditEnabled(true);
    io->SetEditWidth(width);
    io->SetMaxLength(length);
    io->setFixedHeight(22);
    return io;
}

bool IsCodeCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The installation root: the program folder's parent.
QString RootOfProgram()
{
    // Trailing separators go first, or the last one found would be the folder's own end.
    // "/data/prog/" becomes "/data/prog", and the part up to its last separator is "/data/".
    // Without a separator the index is -1 and the result is empty.
    QString folder = PrgIni().ProgramDir;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder.left(std::max(folder.lastIndexOf(u'/'), folder.lastIndexOf(u'\\')) + 1);
}

QString Quoted(const QString& code)
{
    return QStringLiteral("A \"") + code + u'"';
}

} // namespace

TUjCegForm::TUjCegForm(QWidget* owner, bool firstStart) : QDialog(owner), firstStart_(firstStart)
{
    setObjectName(QStringLiteral("UjCegForm"));
    setWindowTitle(QStringLiteral("Új cég létrehozása"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // The first-start dialog is a local variable of RunFirstStart, so it must not be deleted on
    // closing.
    if (!firstStart_)
        setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    BorvikaHeader1 = new TBorvikaHeader(this);
    BorvikaHeader1->SetTitle(windowTitle());
    layout->addWidget(BorvikaHeader1);
    GroupBox1 = new QGroupBox(QStringLiteral("A létrehozandó cég"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* fields = new QVBoxLayout(GroupBox1);
    CegAzon = Field(GroupBox1, "CegAzon", QStringLiteral("Azonosítója:"), kCodeLength, 80);
    KonyvEv = Field(GroupBox1, "KonyvEv", QStringLiteral("Könyvelési éve:"), 4, 36);
    KonyvEv->SetValueType(u'w');
    KonyvEv->SetText(QString::number(QDate::currentDate().year()));
    fields->addWidget(CegAzon);
    fields->addWidget(KonyvEv);
    // Stays null for a further company; BtnRendbenClick tests it before reading the name.
    CegNev = nullptr;
    if (firstStart_) {
        CegNev = Field(GroupBox1, "CegNev", QStringLiteral("Cég neve:"), 40, 330);
        fields->addWidget(CegNev);
    }
    layout->addWidget(GroupBox1);
    CegAzon->OnExit = [this](TCustomSuperIO*) { return CegAzonExit(); };
    KonyvEv->OnExit = [this](TCustomSuperIO*) { return KonyvEvExit(); };
    BtnRendben = new TBtnRendben(this);
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    connect(BtnRendben, &QPushButton::clicked, this, &TUjCegForm::BtnRendbenClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon1}));
    CegAzon->setFocus();
}

// An empty code passes, as there is no character to object to; the test for an existing folder in
// BtnRendbenClick catches it.
bool TUjCegForm::CegAzonExit()
{
    bool sound = true;
    for (const QChar c : CegAzon->Text())
        if (!IsCodeCharacter(c)) {
            MessageBeep();
            sound = false;
        }
    return sound;
}

bool TUjCegForm::KonyvEvExit()
{
    // Only the length is tested here; what may be typed is left to the field's value type.
    if (KonyvEv->Text().size() == 4)
        return true;
    MessageBeep();
    return false;
}

void TUjCegForm::Failed()
{
    // Abort is 3, apart from Rejected (0) and Accepted (1), so RunFirstStart can tell a failure
    // from a cancel.
    if (firstStart_)
        done(Abort);
}

void TUjCegForm::BtnRendbenClick()
{
    // Both checks are repeated here, so the folder is never made from a value that failed when its
    // field was left.
    if (!CegAzonExit()) {
        CegAzon->setFocus();
        return;
    }
    if (!KonyvEvExit()) {
        KonyvEv->setFocus();
        return;
    }
    const QString code = CegAzon->Text();
    const QString year = KonyvEv->Text();
    TNewCompany request;
    request.RootDir = RootOfProgram();
    request.CompanyFolder = code;
    // Without a typed name, or without the field at all, the code serves as the company's name.
    request.CompanyName = CegNev != nullptr && !CegNev->Text().trimmed().isEmpty() ? CegNev->Text().trimmed() : code;
    // Keeps the last two of the four characters: "2024" gives "24".
    request.YearText = year.mid(2);
    // Off on the first start, where RunFirstStart has the user mark the calendar's days instead.
    request.DefaultCalendar = !firstStart_;
    const QString folder = request.RootDir + code;
    // An empty code names the root itself, which exists.
    if (QFileInfo::exists(folder)) {
        PrfStd().ShowMsg(Quoted(code) + QStringLiteral(" cég már létezik, vagy nem hozható létre!"));
        Failed();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is an override on a stack, so each way out from here on must restore it
    // exactly once, and before a message is shown.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        QApplication::restoreOverrideCursor();
        PrfStd().ShowMsg(Quoted(code) + QStringLiteral(" cég nem hozható létre!"));
        Failed();
        return;
    }
    try {
        if (firstStart_)
            MakeCompany(request);
        else
            InstallCompanyFiles(request);
        // Its folder on the server is reached by the users the rights allow.
        GrantServerCompanyRights();
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        Failed();
        return;
    }
    QApplication::restoreOverrideCursor();
    hide();
    PrfStd().ShowMsg(QStringLiteral("Az új cég sikeresen létrejött!"));
    if (firstStart_) {
        accept();
        return;
    }
    // The new company opens in the typed year as a switch of the manager
    // window opens one, so no window works on in the old folder unaware.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TFoForm*>(window)) {
            main->CegNev->SetText(code);
            main->ev->SetText(year);
            main->OpenCompanyYear();
            break;
        }
    // The window is hidden by now; closing it is what frees it.
    close();
}

QWidget* CreateUjCegForm(QWidget* owner)
{
    return new TUjCegForm(owner ? owner->window() : nullptr, false);
}

bool RunFirstStart(QWidget* owner)
{
    TUjCegForm form(owner, true);
    const int result = ShowModalScripted(&form);
    // A failure (Abort) also returns true, but skips the calendar, since no company was made.
    if (result == QDialog::Rejected)
        return false;
    // The company's year has no calendar yet: the user marks its days.
    if (result == QDialog::Accepted)
        ShowNaptarModal(owner);
    return true;
}
