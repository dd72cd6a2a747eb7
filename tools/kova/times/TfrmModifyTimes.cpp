#include "tools/kova/times/TfrmModifyTimes.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::times {

TfrmModifyTimes::TfrmModifyTimes(common::TKovaCom& com, int reportId, QWidget* owner)
    : QDialog(owner), com_(com), reportId_(reportId)
{
    setObjectName(QStringLiteral("frmModifyTimes"));
    setWindowTitle(QStringLiteral("Munkaidők módosítása"));
    helpers::TKovaWorking working(helpers::WorkingPreparingText);
    data::TKovaReports reports(com_.DM(), com_.Caches());
    const data::TReportSummary header = reports.GetReportSummary(reportId);
    data::TKovaProjects projects(com_.DM());
    auto* form = new QFormLayout;
    const QString priority = data::PriorityCaptions().value(header.Priority);
    QString responsible;
    if (header.AssignID >= 0)
        responsible = com_.Caches().Users.GetUserName(header.AssignID);
    const struct {
        const char* caption;
        const char* name;
        QString text;
    } fields[] = {
        {"Tárgy:", "lbSubject", header.Subject},
        {"Projekt:", "lbProject", projects.GetProjectName(header.PrID)},
        {"Terület:", "lbArea", header.AreaID >= 0 ? projects.GetAreaName(header.AreaID) : QString()},
        {"Prioritás:", "lbPriority", priority},
        {"Felelős:", "lbAssign", responsible},
        {"Státusz:", "lbStatus", common::ReportStatusText(header.Status)},
    };
    for (const auto& field : fields) {
        auto* label = new QLabel(field.text, this);
        label->setObjectName(QString::fromLatin1(field.name));
        form->addRow(QString::fromUtf8(field.caption), label);
    }
    lv_ = new QTreeWidget(this);
    lv_->setObjectName(QStringLiteral("lvTimes"));
    lv_->setRootIsDecorated(false);
    lv_->setHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Módosító"), QStringLiteral("Művelet"),
                          QStringLiteral("Munkaidő")});
    const int widths[] = {140, 150, 100, 80};
    for (int column = 0; column < 4; ++column)
        lv_->setColumnWidth(column, widths[column]);
    auto* explanation = new QLabel(
        QStringLiteral("Válassza ki az esemény kívánt módosítását a listából, az alábbi beviteli mezőben adja meg "
                       "az új munkaidőt, majd nyomja meg a Módosít gombot. Csak azon módosítások munkaidőit tudja "
                       "megváltoztatni, ahol Ön volt a módosító."),
        this);
    explanation->setObjectName(QStringLiteral("lbExplanation"));
    explanation->setWordWrap(true);
    edTime_ = new QLineEdit(this);
    edTime_->setObjectName(QStringLiteral("edTime"));
    edTime_->setInputMask(QStringLiteral("90:00;_"));
    btnModify_ = new QPushButton(QStringLiteral("&Módosít"), this);
    btnModify_->setObjectName(QStringLiteral("aModify"));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* time = new QHBoxLayout;
    auto* timeLabel = new QLabel(QStringLiteral("Módosított időráfordítás:"), this);
    timeLabel->setBuddy(edTime_);
    time->addWidget(timeLabel);
    time->addWidget(edTime_);
    time->addWidget(btnModify_);
    time->addStretch();
    time->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lv_, 1);
    layout->addWidget(explanation);
    layout->addLayout(time);

    data::KovaQueryPtr query = com_.DM().GetQuery(QStringLiteral(
        "select VerID, Modified, UserID, ActType, Minute from kova.RPTRACK where RpID=? order by VerID desc"));
    query->BindInt(1, reportId);
    query->Open();
    for (; !query->Eof(); query->Next()) {
        const TVersionTime version{query->Int(0), query->Int(2), query->Int(4)};
        QString action;
        try {
            action = data::ReportActionName(query->Int(3));
        } catch (const data::EKovaException&) {
            action.clear();  // a kind this program does not know
        }
        auto* item = new QTreeWidgetItem(lv_, {helpers::DateTimeToListText(false, query->DateTime(1)),
                                              com_.Caches().Users.GetUserName(version.UserID), action,
                                              data::FormatMinutes(version.Minutes)});
        item->setData(0, Qt::UserRole, int(versions_.size()));
        versions_.push_back(version);
    }
    query->Close();

    connect(lv_, &QTreeWidget::currentItemChanged, this, &TfrmModifyTimes::ShowSelected);
    connect(btnModify_, &QPushButton::clicked, this, &TfrmModifyTimes::Modify);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    lv_->setCurrentItem(lv_->topLevelItem(0));
    ShowSelected();
    helpers::LoadKovaPlacement(this);
}

TfrmModifyTimes::~TfrmModifyTimes()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

const TfrmModifyTimes::TVersionTime* TfrmModifyTimes::Selected() const
{
    QTreeWidgetItem* item = lv_->currentItem();
    return item != nullptr ? &versions_[size_t(item->data(0, Qt::UserRole).toInt())] : nullptr;
}

void TfrmModifyTimes::ShowSelected()
{
    const TVersionTime* version = Selected();
    const bool own = version != nullptr && version->UserID == com_.DM().CurrentUserID;
    edTime_->setText(version != nullptr ? data::MinutesToTimeText(version->Minutes) : QString());
    edTime_->setEnabled(own);
    btnModify_->setEnabled(own);
}

void TfrmModifyTimes::Modify()
{
    QTreeWidgetItem* item = lv_->currentItem();
    if (item == nullptr || !btnModify_->isEnabled())
        return;
    TVersionTime& version = versions_[size_t(item->data(0, Qt::UserRole).toInt())];
    const int minutes = data::TimeTextToMinutes(edTime_->text());
    data::TKovaReports(com_.DM(), com_.Caches()).SetVersionMinutes(reportId_, version.VersionID, minutes);
    version.Minutes = minutes;
    item->setText(3, data::FormatMinutes(minutes));
}

void ExecuteModifyTimes(common::TKovaCom& com, int reportId)
{
    TfrmModifyTimes window(com, reportId, com.FormOwner());
    ShowModalScripted(&window);
}

}  // namespace kova::times
