#include "tools/kova/reminders/TfrmReminder.h"

#include "base/containers/ButtonRow.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/reminders/ReminderDue.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kova::reminders {

namespace {

const QString kDateFormat = QStringLiteral("yyyy.MM.dd");

}  // namespace

TfrmReminder::TfrmReminder(common::TKovaCom& com, QWidget* owner)
    : QDialog(owner), com_(com), lbReport_(new QLabel(this)), edSubject_(new QLineEdit(this)),
      memo_(new QPlainTextEdit(this)), cbUsers_(new QComboBox(this)), cbType_(new QComboBox(this)),
      edDate_(new QLineEdit(this)), edTime_(new QLineEdit(this)), btnOk_(new QPushButton(QStringLiteral("&Ok"), this))
{
    setObjectName(QStringLiteral("frmReminder"));
    setWindowTitle(QStringLiteral("Emlékeztető"));
    lbReport_->setObjectName(QStringLiteral("lbReport"));
    edSubject_->setObjectName(QStringLiteral("edSubject"));
    memo_->setObjectName(QStringLiteral("memo"));
    cbUsers_->setObjectName(QStringLiteral("cbUsers"));
    cbType_->setObjectName(QStringLiteral("cbType"));
    edDate_->setObjectName(QStringLiteral("edDate"));
    edTime_->setObjectName(QStringLiteral("edTime"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* aOk = new QAction(this);
    aOk->setObjectName(QStringLiteral("aOk"));
    aOk->setShortcut(Qt::Key_F10);
    addAction(aOk);
    auto* aCancel = new QAction(this);
    aCancel->setObjectName(QStringLiteral("aCancel"));
    aCancel->setShortcut(Qt::Key_Escape);
    addAction(aCancel);

    cbType_->addItems({QStringLiteral("Adott időpontban"), QStringLiteral("Megadott idő múlva")});
    edDate_->setInputMask(QStringLiteral("0000.00.00;_"));
    edTime_->setInputMask(QStringLiteral("90:00;_"));
    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    for (const TStringObject& user : users)
        cbUsers_->addItem(user.Text, user.Object);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Esemény:"), lbReport_);
    auto row = [this, form](const QString& caption, QWidget* buddy, QLayout* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    auto* subject = new QHBoxLayout;
    subject->addWidget(edSubject_);
    row(QStringLiteral("&Tárgy:"), edSubject_, subject);
    auto* memo = new QHBoxLayout;
    memo->addWidget(memo_);
    row(QStringLiteral("&Leírás:"), memo_, memo);
    auto* usersRow = new QHBoxLayout;
    usersRow->addWidget(cbUsers_);
    row(QStringLiteral("&Felhasználók:"), cbUsers_, usersRow);
    auto* due = new QHBoxLayout;
    due->addWidget(cbType_);
    due->addWidget(edDate_);
    due->addWidget(edTime_);
    due->addStretch();
    row(QStringLiteral("&Esedékes:"), cbType_, due);
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    const QDateTime now = QDateTime::currentDateTime();
    common::ComboSelectID(cbUsers_, com_.DM().CurrentUserID);
    cbType_->setCurrentIndex(rdAtTime);
    edDate_->setText(now.date().toString(kDateFormat));
    edTime_->setText(data::KovaTimeToText(now));
    UpdateKind();
    UpdateOk();

    connect(cbType_, &QComboBox::currentIndexChanged, this, &TfrmReminder::UpdateKind);
    connect(edSubject_, &QLineEdit::textChanged, this, &TfrmReminder::UpdateOk);
    connect(cbUsers_, &QComboBox::currentIndexChanged, this, &TfrmReminder::UpdateOk);
    auto ok = [this] {
        if (!btnOk_->isEnabled())
            return;
        try {
            Save(DueTime(QDateTime::currentDateTime()));
            accept();
        } catch (const Exception& error) {
            PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        }
    };
    connect(btnOk_, &QPushButton::clicked, this, ok);
    connect(aOk, &QAction::triggered, this, ok);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(aCancel, &QAction::triggered, this, &QDialog::reject);
}

void TfrmReminder::Load(int reminderId)
{
    const data::TReminderRecord reminder = data::TKovaReportLinks(com_.DM()).GetReminder(reminderId);
    reminderId_ = reminderId;
    lbReport_->setText(reminder.ReportSubject);
    edSubject_->setText(reminder.Subject);
    memo_->setPlainText(reminder.Msg);
    common::ComboSelectID(cbUsers_, reminder.UserID);
    cbType_->setCurrentIndex(rdAtTime);
    edDate_->setText(reminder.DueDate.date().toString(kDateFormat));
    edTime_->setText(data::KovaTimeToText(reminder.DueDate));
    UpdateOk();
}

void TfrmReminder::UpdateKind()
{
    edDate_->setVisible(cbType_->currentIndex() == rdAtTime);
}

void TfrmReminder::UpdateOk()
{
    btnOk_->setEnabled(!edSubject_->text().trimmed().isEmpty() && common::ComboSelectedID(cbUsers_) != -1);
}

QDateTime TfrmReminder::DueTime(const QDateTime& now) const
{
    return ReminderDueTime(cbType_->currentIndex(), QDate::fromString(edDate_->text(), kDateFormat), edTime_->text(),
                           now);
}

void TfrmReminder::Save(const QDateTime& due)
{
    if (cbType_->currentIndex() == rdAtTime && !due.isValid())
        throw data::EKovaException(QStringLiteral("Hibás dátum: %1").arg(edDate_->text()));
    helpers::TKovaWorking working(QStringLiteral("Mentés..."));
    data::TKovaReportLinks links(com_.DM());
    const int userId = common::ComboSelectedID(cbUsers_);
    if (reminderId_ == -1)
        reminderId_ = links.InsertReminder(reportId_, userId, memo_->toPlainText(), edSubject_->text().trimmed(), due);
    else
        links.UpdateReminder(reminderId_, userId, memo_->toPlainText(), edSubject_->text().trimmed(), due);
    savedDue_ = due;
}

bool TfrmReminder::NewReminder(common::TKovaCom& com, int reportId, const QString& reportCaption)
{
    std::unique_ptr<TfrmReminder> editor(new TfrmReminder(com, com.FormOwner()));
    editor->reportId_ = reportId;
    editor->lbReport_->setText(reportCaption);
    return ShowModalScripted(editor.get()) == QDialog::Accepted;
}

bool TfrmReminder::EditReminder(common::TKovaCom& com, int reminderId, int& userId, QString& subject, QDateTime& due)
{
    std::unique_ptr<TfrmReminder> editor(new TfrmReminder(com, com.FormOwner()));
    editor->Load(reminderId);
    if (ShowModalScripted(editor.get()) != QDialog::Accepted)
        return false;
    userId = common::ComboSelectedID(editor->cbUsers_);
    subject = editor->edSubject_->text().trimmed();
    due = editor->savedDue_;
    return true;
}

}  // namespace kova::reminders
