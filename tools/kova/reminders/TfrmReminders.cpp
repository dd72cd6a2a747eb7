#include "tools/kova/reminders/TfrmReminders.h"

#include "base/core/TPrfStd.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::reminders {

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kReminderIcon = 60;
const QString kProcessing = QStringLiteral("Feldolgozás");

QString LongListText(const QDateTime& value)
{
    return helpers::DateTimeToListText(false, value);
}


}  // namespace

TfrmReminders::TfrmReminders(common::TKovaCom& com, QWidget* owner)
    : QWidget(owner, Qt::Window), com_(com), lv_(new QTreeWidget(this)), lbSubject_(new QLabel(this)),
      lbReport_(new QLabel(this)), lbDue_(new QLabel(this)), lbOwner_(new QLabel(this)), lbCreated_(new QLabel(this)),
      memo_(new QPlainTextEdit(this)), edTime_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmReminders"));
    setWindowTitle(QStringLiteral("Emlékeztetők"));
    lv_->setObjectName(QStringLiteral("LV"));
    lbSubject_->setObjectName(QStringLiteral("lbSubject"));
    lbReport_->setObjectName(QStringLiteral("lbReport"));
    lbDue_->setObjectName(QStringLiteral("lbDue"));
    lbOwner_->setObjectName(QStringLiteral("lbOwner"));
    lbCreated_->setObjectName(QStringLiteral("lbCreated"));
    memo_->setObjectName(QStringLiteral("memo"));
    edTime_->setObjectName(QStringLiteral("edTime"));
    memo_->setReadOnly(true);
    lv_->setRootIsDecorated(false);
    lv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->setHeaderLabels({QStringLiteral("Tárgy"), QStringLiteral("Esedékes")});
    lv_->setColumnWidth(0, 350);
    lv_->setColumnWidth(1, 150);
    edTime_->setInputMask(QStringLiteral("90:00;_"));
    edTime_->setText(QStringLiteral("00:05"));

    auto command = [this](const char* name, const QString& caption, const QKeySequence& key,
                          const std::function<void()>& run) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        addAction(action);
        connect(action, &QAction::triggered, this, [run] { helpers::RunShowingError(run); });
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("btn") + QLatin1String(name).mid(1));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        return button;
    };
    QPushButton* dismiss = command("aDismiss", QStringLiteral("&Nem emlékeztet újra"), {}, [this] { Dismiss(); });
    QPushButton* snooze = command("aSnooze", QStringLiteral("&Újra emlékeztet"), {}, [this] { Snooze(); });
    QPushButton* dismissAll =
        command("aDismissAll", QStringLiteral("Összes emlékeztető &mellőzése"), {}, [this] { DismissAll(); });
    QPushButton* open = command("aOpenReport", QStringLiteral("&Esemény megnyitása"), {}, [this] { OpenReport(); });
    QPushButton* exit = command("aExit", QStringLiteral("Kilépés"), Qt::Key_Escape, [this] { close(); });

    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("Tárgy:"), lbSubject_);
    details->addRow(QStringLiteral("Esemény:"), lbReport_);
    details->addRow(QStringLiteral("Esedékes:"), lbDue_);
    details->addRow(QStringLiteral("Feladó:"), lbOwner_);
    details->addRow(QStringLiteral("Létrehozva:"), lbCreated_);
    details->addRow(QStringLiteral("Leírás:"), memo_);
    auto* snoozeRow = new QHBoxLayout;
    auto* snoozeLabel = new QLabel(QStringLiteral("Új em&lékeztető a megadott idő múlva:"), this);
    snoozeLabel->setBuddy(edTime_);
    snoozeRow->addWidget(snoozeLabel);
    snoozeRow->addWidget(edTime_);
    snoozeRow->addWidget(snooze);
    snoozeRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dismiss);
    buttons->addWidget(dismissAll);
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lv_, 1);
    layout->addLayout(details);
    layout->addLayout(snoozeRow);
    layout->addLayout(buttons);
    resize(560, 480);

    connect(lv_, &QTreeWidget::itemSelectionChanged, this, [this] {
        ShowSelected();
        UpdateActions();
    });
    UpdateActions();
}

int TfrmReminders::ReminderCount() const
{
    return lv_->topLevelItemCount();
}

void TfrmReminders::ShowReminders(const common::TKovaReminderList& reminders)
{
    bool added = false;
    const QList<QIcon>& icons = com_.Caches().Images.GeneralIcons();
    for (const common::TKovaReminder& reminder : reminders) {
        if (reminders_.contains(reminder.ID))
            continue;
        reminders_.insert(reminder.ID, reminder);
        auto* item = new QTreeWidgetItem(lv_, {reminder.Subject, LongListText(reminder.DueDate)});
        item->setData(0, kIdRole, reminder.ID);
        if (kReminderIcon < icons.size())
            item->setIcon(0, icons[kReminderIcon]);
        added = true;
    }
    if (lv_->selectedItems().isEmpty() && lv_->topLevelItemCount() > 0) {
        lv_->setCurrentItem(lv_->topLevelItem(0));
        lv_->topLevelItem(0)->setSelected(true);
    }
    UpdateActions();
    if (lv_->topLevelItemCount() == 0)
        return;
    // While a dialog is open the window waits behind it: it could take the
    // keyboard from the dialog but, blocked by it, answer none of its keys.
    const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
    setAttribute(Qt::WA_ShowWithoutActivating, dialogOpen);
    if (!isVisible()) {
        show();
    } else if (added && !dialogOpen) {
        raise();
        activateWindow();
    }
}

common::TKovaReminder TfrmReminders::ReminderOf(const QTreeWidgetItem* item) const
{
    return reminders_.value(item->data(0, kIdRole).toInt());
}

QList<QTreeWidgetItem*> TfrmReminders::SelectedFromLast() const
{
    QList<QTreeWidgetItem*> selected = lv_->selectedItems();
    std::sort(selected.begin(), selected.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return lv_->indexOfTopLevelItem(a) > lv_->indexOfTopLevelItem(b);
    });
    return selected;
}

void TfrmReminders::RemoveItem(QTreeWidgetItem* item)
{
    reminders_.remove(item->data(0, kIdRole).toInt());
    delete item;
}

void TfrmReminders::Snooze()
{
    const QList<QTreeWidgetItem*> selected = SelectedFromLast();
    if (selected.isEmpty())
        return;
    helpers::TKovaWorking working(kProcessing);
    const QDateTime due = QDateTime::currentDateTime().addSecs(qint64(data::TimeTextToMinutes(edTime_->text())) * 60);
    data::TKovaReportLinks links(com_.DM());
    for (QTreeWidgetItem* item : selected) {
        const common::TKovaReminder reminder = ReminderOf(item);
        // Changed elsewhere meanwhile, the row keeps that and the item goes
        // all the same: the next poll shows the reminder as it stands.
        links.SnoozeReminder(reminder.ID, com_.DM().CurrentUserID, reminder.DueDate, due);
        RemoveItem(item);
    }
    CloseWhenEmpty();
}

void TfrmReminders::Dismiss()
{
    const QList<QTreeWidgetItem*> selected = SelectedFromLast();
    if (selected.isEmpty())
        return;
    helpers::TKovaWorking working(kProcessing);
    data::TKovaReportLinks links(com_.DM());
    for (QTreeWidgetItem* item : selected) {
        const common::TKovaReminder reminder = ReminderOf(item);
        links.DismissReminder(reminder.ID, com_.DM().CurrentUserID, reminder.DueDate);
        RemoveItem(item);
    }
    CloseWhenEmpty();
}

void TfrmReminders::DismissAll()
{
    if (lv_->topLevelItemCount() == 0)
        return;
    helpers::TKovaWorking working(kProcessing);
    data::TKovaReportLinks links(com_.DM());
    while (lv_->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = lv_->topLevelItem(lv_->topLevelItemCount() - 1);
        const common::TKovaReminder reminder = ReminderOf(item);
        links.DismissReminder(reminder.ID, com_.DM().CurrentUserID, reminder.DueDate);
        RemoveItem(item);
    }
    CloseWhenEmpty();
}

void TfrmReminders::OpenReport()
{
    const QList<QTreeWidgetItem*> selected = lv_->selectedItems();
    if (!selected.isEmpty())
        com_.OpenReport(ReminderOf(selected.first()).ReportID);
}

void TfrmReminders::CloseWhenEmpty()
{
    UpdateActions();
    if (lv_->topLevelItemCount() > 0)
        return;
    closingByProgram_ = true;
    close();
    closingByProgram_ = false;
}

void TfrmReminders::closeEvent(QCloseEvent* event)
{
    // The items stay: while they are due the next poll shows them again.
    if (!closingByProgram_ && lv_->topLevelItemCount() > 0 &&
        !helpers::ConfirmYesNo(QStringLiteral("A bezárással mellőzi az összes emlékezetőt. Biztosan kilép?"))) {
        event->ignore();
        return;
    }
    event->accept();
}

void TfrmReminders::ShowSelected()
{
    const QList<QTreeWidgetItem*> selected = lv_->selectedItems();
    if (selected.isEmpty()) {
        for (QLabel* label : {lbSubject_, lbReport_, lbDue_, lbOwner_, lbCreated_})
            label->clear();
        memo_->clear();
        return;
    }
    const common::TKovaReminder reminder = ReminderOf(selected.first());
    lbSubject_->setText(reminder.Subject);
    lbReport_->setText(reminder.ReportSubject);
    lbOwner_->setText(com_.Caches().Users.GetUserName(reminder.OwnerID));
    lbDue_->setText(LongListText(reminder.DueDate));
    lbCreated_->setText(LongListText(reminder.Created));
    memo_->setPlainText(reminder.Message);
}

void TfrmReminders::UpdateActions()
{
    const bool selection = !lv_->selectedItems().isEmpty();
    for (QAction* action : actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("aDismissAll"))
            action->setEnabled(lv_->topLevelItemCount() > 0);
        else if (name != QLatin1String("aExit"))
            action->setEnabled(selection);
    }
}

}  // namespace kova::reminders
