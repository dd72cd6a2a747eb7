/*
 * Checks a logon name and password and publishes the user's number through PrgIni. The constructor
 * proposes a name, showEvent prepares the fields at each showing, and BtnRendbenClick
 * authenticates and accepts on success. Every way out passes through done, which stores the typed
 * name for the next start. The stored name is a fixed field of NameLength bytes, so reader, writer
 * and edit limit share that constant.
 */
#include "app/users/TfrmLoginForm.h"

#include "app/records/users/TUsersNames.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"

#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

const QString RegistryValue = QStringLiteral("frmLoginForm");
constexpr int NameLength = 20;

QString RememberedLogonName()
{
    char field[NameLength];
    // Blanks go in before the read, so whatever the read leaves untouched is trimmed away and an
    // absent name comes out empty.
    std::fill(std::begin(field), std::end(field), ' ');
    PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, RegistryValue, field, NameLength);
    return FromCp1250(QByteArrayView(field, NameLength)).trimmed();
}

// The logon name of the user already logged in; empty when there is none or
// the users table cannot be read.
QString CurrentLogonName()
{
    // Numbers of zero or below count as nobody logged in here, and the users table is not asked at
    // all.
    if (PrgIni().UserNumber <= 0)
        return {};
    try {
        return UsersNames().GetLogonName(PrgIni().UserNumber);
    } catch (const Exception&) {
        return {};
    }
}

} // namespace

// Delegates to the constructor without a title, which builds everything, and then replaces the
// plain caption.
TfrmLoginForm::TfrmLoginForm(const QString& productTitle, QWidget* parent)
    : TfrmLoginForm(parent)
{
    SetProductTitle(productTitle);
}

void TfrmLoginForm::SetProductTitle(const QString& productTitle)
{
    setWindowTitle(productTitle + QStringLiteral(" -") + QStringLiteral(" Bejelentkezés"));
}

TfrmLoginForm::TfrmLoginForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLoginForm"));
    setWindowTitle(QStringLiteral("Bejelentkezés"));
    auto* layout = new QVBoxLayout(this);
    const auto field = [this, layout](const char* name, const char* caption) {
        auto* io = new TSuperIO(this);
        io->setObjectName(QString::fromLatin1(name));
        io->SetEditEnabled(true);
        io->SetCaptionEnabled(true);
        io->SetCaption(QString::fromUtf8(caption));
        io->SetCaptionWidth(60);
        io->SetEditWidth(150);
        io->SetMaxLength(NameLength);
        io->setFixedHeight(22);
        layout->addWidget(io);
        return io;
    };
    SioLogonName = field("SioLogonName", "&Név:");
    SioPasw = field("SioPasw", "&Jelszó:");
    SioPasw->SetPasswordChar(u'*');
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    BtnRendben->setDefault(true);
    BtnPardon->ModalResult = mrCancel;
    // Enter in the password confirms, as the user typing it expects.
    SioPasw->OnKeyDown = [this](TCustomSuperIO*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        BtnRendben->click();
    };
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmLoginForm::BtnRendbenClick);

    // Three sources in falling order: the user now logged in, the name remembered in the registry,
    // and the fixed word "Felhasználó".
    QString name = CurrentLogonName();
    if (name.isEmpty())
        name = RememberedLogonName();
    SioLogonName->SetText(name.isEmpty() ? QStringLiteral("Felhasználó") : name);
}

void TfrmLoginForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreForm(this);
    // The dialog object is reused between logins, so the previous password must be emptied at each
    // showing. Focus then goes to the first field that still needs typing.
    SioPasw->SetText(QString());
    if (SioLogonName->GetAsString().trimmed().isEmpty())
        SioLogonName->setFocus();
    else
        SioPasw->setFocus();
}

void TfrmLoginForm::BtnRendbenClick()
{
    const QString name = SioLogonName->GetAsString();
    int32_t id = -1;
    try {
        id = UsersNames().Authenticate(name, SioPasw->GetAsString());
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    // A negative id means that the name and password were not accepted. The dialog stays open with
    // the password selected, so the next keystroke replaces it.
    if (id < 0) {
        if (PrfStd().Confirm(QStringLiteral("rsPasswErrorHelp=Hibás jelszó! Kér segítséget?")))
            AskForHelp();
        SioPasw->setFocus();
        SioPasw->SelectAll();
        return;
    }
    // Set before accept(), because the caller takes Accepted to mean that this number is valid.
    PrgIni().UserNumber = id;
    // The message comes even when the date has passed: the user should clear it.
    if (const TDateTime out = UsersNames().GetOutOfOffice(id); out != 0) {
        QString text = Tr(QStringLiteral("rsOutOut=%s %s -ig irodán kívűl van! "));
        // Each pass fills the first "%s" still left, so the values must stand in the order of the
        // text: first the long name, then the date.
        for (const QString& value : {UsersNames().GetLongName(id), DateToText(out)})
            if (const qsizetype at = text.indexOf(QStringLiteral("%s")); at >= 0)
                text.replace(at, 2, value);
        PrfStd().MessageBox(text, mtInformation, mbOK, 0);
    }
    accept();
}

void TfrmLoginForm::AskForHelp()
{
    TBorvikaSugo help;
    help.BuildHelpMenu(false);
    help.TopicId = HelpTopic;
    help.Sugo();
}

// QDialog sends both accept() and reject() through done(), so a cancelled login stores its name
// too. The field is written at the full 20 bytes, the same length that RememberedLogonName reads
// back.
void TfrmLoginForm::done(int result)
{
    char field[NameLength];
    PrfStd().StrToField(SioLogonName->GetAsString(), field, NameLength);
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, RegistryValue, field, NameLength);
    QDialog::done(result);
}
