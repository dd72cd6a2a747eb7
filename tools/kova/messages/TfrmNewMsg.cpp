/*
 * Builds the window for composing one message and carries it from typed controls to a stored row.
 * The constructor fills the responsible and type boxes before connecting their signals; afterwards
 * subject, responsible and project changes all lead to UpdateOk, which decides whether OK can be
 * pressed. OkClicked calls Send, which reads the controls, writes inside a transaction, then mails
 * and calls OnSent. Only the project is kept in a member; responsible, type and texts are read
 * from the widgets at the moment they are needed.
 */
#include "tools/kova/messages/TfrmNewMsg.h"

#include "base/containers/ButtonRow.h"
#include "app/vouchers/VoucherMail.h"
#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaRichTransfer.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kova::messages {

namespace {

// Printed in the mail's type line when no type is selected.
const QString kNone = QStringLiteral("(Nincs)");

// Replaces the items of the box, with each entry's object stored as item data beside its text.
void FillCombo(QComboBox* combo, const TStringObjects& items)
{
    combo->clear();
    for (const TStringObject& item : items)
        combo->addItem(item.Text, item.Object);
    // The first entry becomes the selection; an empty list gives index -1, so nothing is selected.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

}  // namespace

TfrmNewMsg::TfrmNewMsg(common::TKovaCom& com, QWidget* owner)
    : QWidget(owner, Qt::Window), com_(com), edSubject_(new QLineEdit(this)), cbAssign_(new QComboBox(this)),
      cbType_(new QComboBox(this)), imgType_(new QLabel(this)), lbProject_(new QLabel(this)),
      reText_(new QTextEdit(this)), btnOk_(new QPushButton(QStringLiteral("&Ok"), this))
{
    setObjectName(QStringLiteral("frmNewMsg"));
    setWindowTitle(QStringLiteral("Üzenet"));
    // The window frees itself once closed, so it has to be created with new and a caller must not
    // use its pointer after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    edSubject_->setObjectName(QStringLiteral("edSubject"));
    cbAssign_->setObjectName(QStringLiteral("cbAssign"));
    cbType_->setObjectName(QStringLiteral("cbType"));
    imgType_->setObjectName(QStringLiteral("imgType"));
    lbProject_->setObjectName(QStringLiteral("lbProject"));
    reText_->setObjectName(QStringLiteral("reText"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* btnProject = new QPushButton(QStringLiteral("..."), this);
    btnProject->setObjectName(QStringLiteral("btnProject"));
    btnProject->setFixedWidth(28);
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* header = new QLabel(QStringLiteral("Message"), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    auto* form = new QFormLayout;
    auto labelled = [this, form](const QString& caption, QWidget* buddy, QLayout* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(edSubject_);
    labelled(QStringLiteral("&Tárgy:"), edSubject_, subjectRow);
    auto* assignRow = new QHBoxLayout;
    assignRow->addWidget(cbAssign_);
    labelled(QStringLiteral("&Felelős:"), cbAssign_, assignRow);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cbType_, 1);
    typeRow->addWidget(imgType_);
    labelled(QStringLiteral("Típ&us:"), cbType_, typeRow);
    auto* projectRow = new QHBoxLayout;
    projectRow->addWidget(lbProject_, 1);
    projectRow->addWidget(btnProject);
    labelled(QStringLiteral("P&rojekt:"), btnProject, projectRow);
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(form);
    layout->addWidget(reText_, 1);
    layout->addLayout(buttons);
    resize(500, 400);

    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    FillCombo(cbAssign_, users);
    TStringObjects types;
    com_.Caches().Types.FillMessageTypes(types);
    FillCombo(cbType_, types);
    // The boxes were filled before any signal was connected, so the icon and the OK state have to
    // be computed once by hand.
    UpdateTypeIcon();
    UpdateOk();

    connect(edSubject_, &QLineEdit::textChanged, this, &TfrmNewMsg::UpdateOk);
    connect(cbAssign_, &QComboBox::currentIndexChanged, this, &TfrmNewMsg::UpdateOk);
    // A type change only redraws the icon; the type plays no part in whether OK is enabled.
    connect(cbType_, &QComboBox::currentIndexChanged, this, &TfrmNewMsg::UpdateTypeIcon);
    connect(btnProject, &QPushButton::clicked, this, [this] {
        // The picker works on a copy, so a cancelled choice leaves projectId_ as it was. The name
        // it returns is not used, because SetProject looks the name up itself.
        int projectId = projectId_;
        QString name;
        if (com_.SelectProject(projectId, name))
            SetProject(projectId);
    });
    connect(btnOk_, &QPushButton::clicked, this, &TfrmNewMsg::OkClicked);
    auto* okKey = new QShortcut(Qt::Key_F10, this);
    // F10 goes through click(), which does nothing on a disabled button, so the key obeys the same
    // conditions as the mouse.
    connect(okKey, &QShortcut::activated, btnOk_, &QPushButton::click);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    // Comes after resize, so the default 500 x 400 does not overwrite a placement applied here.
    helpers::LoadKovaPlacement(this);
}

TfrmNewMsg::~TfrmNewMsg()
{
    // The destructor's body runs before the base class and the child widgets are torn down, so the
    // window can still be read here.
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmNewMsg::SetProject(int projectId)
{
    data::TKovaProjects projects(com_.DM());
    // The contact first: a project without a row raises before anything changes.
    const int contact = projectId == -1 ? -1 : projects.GetProjectContact(projectId);
    projectId_ = projectId;
    lbProject_->setText(projects.GetProjectName(projectId));
    // The contact only fills a gap: with user 7 chosen and contact 12 the choice stays 7.
    // FillCombo selects the first entry, so this applies while the selected entry yields -1.
    if (common::ComboSelectedID(cbAssign_) == -1 && contact != -1)
        common::ComboSelectID(cbAssign_, contact);
    // A changed projectId_ emits no signal, so the OK state is recomputed directly.
    UpdateOk();
}

void TfrmNewMsg::SelectType(int typeId)
{
    common::ComboSelectID(cbType_, typeId);
    // Selecting the type that is already current emits no index change, so the icon is refreshed
    // explicitly.
    UpdateTypeIcon();
}

void TfrmNewMsg::UpdateTypeIcon()
{
    const int typeId = common::ComboSelectedID(cbType_);
    // Without a type the lookup of its image index is skipped and -1 is passed on. A null icon
    // sets an empty pixmap, which clears the icon of the type shown before.
    const QIcon icon =
        com_.Caches().Images.GetCustomIcon(typeId == -1 ? -1 : com_.Caches().Types.GetMsgTypeImageIndex(typeId));
    imgType_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}

void TfrmNewMsg::UpdateOk()
{
    // A subject of blanks alone counts as empty. The type is not required, so a message can be
    // sent with type -1.
    btnOk_->setEnabled(!edSubject_->text().trimmed().isEmpty() && common::ComboSelectedID(cbAssign_) != -1 &&
                       projectId_ != -1);
}

// Does not test UpdateOk's conditions itself; a direct caller has to set subject, responsible and
// project first. An error while storing is rethrown after the rollback, so the mail and OnSent are
// reached only after a commit.
int TfrmNewMsg::Send()
{
    const int assignId = common::ComboSelectedID(cbAssign_);
    const QString subject = edSubject_->text().trimmed();
    QByteArray rtf;
    helpers::GetRichRtf(reText_, rtf);
    int messageId = -1;
    {
        // The inner block ends the working object before the mail step, which may open a message
        // box.
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        data::TKovaDM& dm = com_.DM();
        data::TKovaMessages messages(dm, com_.Caches());
        dm.StartTransaction();
        try {
            messageId = messages.InsertMessage(common::ComboSelectedID(cbType_), projectId_, assignId);
            // Needs the ID the insert has just returned, hence the order. fromLatin1 turns every
            // RTF byte into exactly one character, so none is lost or merged. A version of 0 skips
            // the next step, and the message is still committed.
            const int version = messages.AddMessageVersion(messageId, assignId, QString::fromLatin1(rtf), subject);
            if (version != 0)
                messages.SetMessageVersion(messageId, version, assignId);
            dm.Commit();
        } catch (...) {
            // The transaction may already have ended when the error arrives, for instance in
            // Commit, so it is rolled back only while open.
            if (dm.InTransaction())
                dm.Rollback();
            throw;
        }
    }
    if (com_.DM().Settings.KuldesUzenetfelvetelkor)
        MailResponsible(assignId);
    // Optional: calling an empty std::function would throw, so it is tested first. It runs before
    // OkClicked closes the window.
    if (OnSent)
        OnSent(projectId_, messageId);
    return messageId;
}

void TfrmNewMsg::MailResponsible(int assignId)
{
    vouchers::TMailMessage mail;
    mail.Recipient = com_.Caches().Users.GetUserMail(assignId).trimmed();
    mail.Sender = com_.Caches().Users.GetUserMail(com_.DM().CurrentUserID).trimmed();
    // Both values go into one arg call, so a subject that itself contains %1 is not substituted
    // again. A subject "Teszt" gives "Új üzenet - Teszt".
    mail.Subject = QStringLiteral("%1 - %2").arg(QStringLiteral("Új üzenet"), edSubject_->text().trimmed());
    mail.Body = BuildMailBody(QDateTime::currentDateTime());
    QString error;
    // Without a recipient no sending is attempted. Only a successful send returns here; both kinds
    // of failure go on to the message box with their reason in error.
    if (mail.Recipient.isEmpty())
        error = QStringLiteral("A felelősnek nincs e-mail címe");
    else if (vouchers::SendSystemMail(mail, true, error))
        return;
    PrfStd().MessageBox(QStringLiteral("Az üzenet levele nem küldhető el: %1").arg(error), mtError, mbOK, 0);
}

// Five captioned lines, an empty line and the "Üzenet:" heading come first, then the text line by
// line, without its formatting. A text of three lines gives 7 + 3 = 10 entries; an empty text
// still adds one empty entry.
QStringList TfrmNewMsg::BuildMailBody(const QDateTime& now) const
{
    const int typeId = common::ComboSelectedID(cbType_);
    const QString line = QStringLiteral("%1: %2");
    QStringList body;
    body << line.arg(QStringLiteral("Projekt"), lbProject_->text())
         << line.arg(QStringLiteral("Tárgy"), edSubject_->text().trimmed())
         << line.arg(QStringLiteral("Típus"), typeId == -1 ? kNone : cbType_->currentText())
         << line.arg(QStringLiteral("Dátum"), helpers::DateTimeToLongText(now))
         << line.arg(QStringLiteral("Feladó"), com_.Caches().Users.GetUserName(com_.DM().CurrentUserID))
         << QString() << QStringLiteral("Üzenet") + QLatin1Char(':');
    body << reText_->toPlainText().split(QLatin1Char('\n'));
    return body;
}

void TfrmNewMsg::OkClicked()
{
    // Guards a call that does not come from the button, since a disabled button emits no clicked
    // signal.
    if (!btnOk_->isEnabled())
        return;
    try {
        Send();
    } catch (const Exception& error) {
        // Nothing was stored: the window stays with what was typed.
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    // Closing leads to deletion through WA_DeleteOnClose, so it stays the last step.
    close();
}

}  // namespace kova::messages
