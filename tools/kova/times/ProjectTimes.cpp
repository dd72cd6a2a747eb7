#include "tools/kova/times/ProjectTimes.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportStats.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/times/WorkTimeThreads.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace kova::times {

namespace {

const QString PeriodFormat = QStringLiteral("yyyy/MM/dd");
const QString ProjectTimesTitle = QStringLiteral("Projekt időráfordításai");

struct TProjectTimeRow {
    int ReportID = -1;
    QString Subject;
    QString AreaName;
    int OwnerID = -1;
    int UserID = -1;
    QDateTime Created;
    QDateTime Modified;
    int Minutes = 0;
};

std::vector<TProjectTimeRow> ReadProjectTimes(data::TKovaDM& dm, int projectId, const QDate& from, const QDate& to)
{
    std::vector<TProjectTimeRow> rows;
    if (to < from)
        return rows;
    // ID, VerID, AreaID, area Name, OwnerID, Created, Subject, Modified, UserID, Minute.
    data::KovaQueryPtr query = data::TKovaReportStats(dm).OpenProjectWorkLog(projectId, from, to);
    query->Open();
    for (; !query->Eof(); query->Next())
        rows.push_back({query->Int(0), query->Text(6), query->Text(3), query->Int(4), query->Int(8),
                        query->DateTime(5), query->DateTime(7), query->Int(9)});
    query->Close();
    return rows;
}

}  // namespace

TfrmInputDates::TfrmInputDates(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInputDates"));
    setWindowTitle(QStringLiteral("Időszak megadása"));
    edFrom_ = new QLineEdit(this);
    edFrom_->setObjectName(QStringLiteral("edFrom"));
    edFrom_->setInputMask(QStringLiteral("0000/00/00;_"));
    edTo_ = new QLineEdit(this);
    edTo_->setObjectName(QStringLiteral("edTo"));
    edTo_->setInputMask(QStringLiteral("0000/00/00;_"));
    const QString today = QDate::currentDate().toString(PeriodFormat);
    edFrom_->setText(today);
    edTo_->setText(today);
    auto* previous = new QPushButton(QStringLiteral("&Előző hónap"), this);
    previous->setObjectName(QStringLiteral("btnPreviousMonth"));
    auto* current = new QPushButton(QStringLiteral("&Aktuális hónap"), this);
    current->setObjectName(QStringLiteral("btnCurrentMonth"));
    auto* ok = new QPushButton(QStringLiteral("&Rendben"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setShortcut(QKeySequence(Qt::Key_F10));
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));

    auto* period = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Időszak:"), this);
    label->setBuddy(edFrom_);
    period->addWidget(label);
    period->addWidget(edFrom_);
    period->addWidget(new QLabel(QStringLiteral("-tól"), this));
    period->addWidget(edTo_);
    period->addWidget(new QLabel(QStringLiteral("-ig"), this));
    auto* months = new QHBoxLayout;
    months->addWidget(previous);
    months->addWidget(current);
    months->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(months);
    layout->addLayout(buttons);

    connect(previous, &QPushButton::clicked, this, [this] { SetPreviousMonth(QDate::currentDate()); });
    connect(current, &QPushButton::clicked, this, [this] { SetCurrentMonth(QDate::currentDate()); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmInputDates::~TfrmInputDates()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

void TfrmInputDates::SetMonth(const QDate& day)
{
    const helpers::TDateRange month = helpers::MonthRangeOf(day);
    edFrom_->setText(month.First.toString(PeriodFormat));
    edTo_->setText(month.Last.toString(PeriodFormat));
}

void TfrmInputDates::SetPreviousMonth(const QDate& today)
{
    SetMonth(today.addMonths(-1));
}

void TfrmInputDates::SetCurrentMonth(const QDate& today)
{
    SetMonth(today);
}

QDate TfrmInputDates::FromDate() const
{
    return QDate::fromString(edFrom_->text(), PeriodFormat);
}

QDate TfrmInputDates::ToDate() const
{
    return QDate::fromString(edTo_->text(), PeriodFormat);
}

bool InputDates(QDate& from, QDate& to)
{
    TfrmInputDates dialog(QApplication::activeWindow());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    from = dialog.FromDate();
    to = dialog.ToDate();
    return true;
}

TProjectTimeThread::TProjectTimeThread(TfrmKovaThread* progress, common::TKovaCom& com,
                                       common::TKovaListSheet& sheet, int projectId, const QDate& from,
                                       const QDate& to)
    : kova::TXThread(progress), com_(com), sheet_(sheet), projectId_(projectId), from_(from), to_(to)
{
}

void TProjectTimeThread::Work()
{
    SetCaption(ProjectTimesTitle);
    SetActionText(QStringLiteral("Betöltés..."));
    common::TKovaListSheet& sheet = sheet_;
    const QString projectName = data::TKovaProjects(com_.DM()).GetProjectName(projectId_);
    Synchronize([&] {
        sheet.BeginList(projectName, ProjectTimesTitle, 8);
        const QStringList headers = {
            QStringLiteral("Azonosító"),  QStringLiteral("Tárgy"),      QStringLiteral("Terület"),
            QStringLiteral("Tulajdonos"), QStringLiteral("Módosító"),   QStringLiteral("Létrehozva"),
            QStringLiteral("Módosítva"),  QStringLiteral("Mai munkaidő")};
        for (int column = 1; column <= 8; ++column)
            sheet.WriteCell(column, headers[column - 1], Qt::AlignHCenter);
        sheet.FormatRows(sheet.NextRow(1) - 1, 1, SheetHeader, 8, 1);
    });
    int total = 0;
    for (const TProjectTimeRow& row : ReadProjectTimes(com_.DM(), projectId_, from_, to_)) {
        if (Terminated())
            return;
        const QString owner = com_.Caches().Users.GetUserName(row.OwnerID);
        const QString user = com_.Caches().Users.GetUserName(row.UserID);
        total += row.Minutes;
        Synchronize([&] {
            sheet.WriteCell(1, QString::number(row.ReportID), Qt::AlignRight);
            sheet.WriteCell(2, row.Subject, Qt::AlignLeft);
            sheet.WriteCell(3, row.AreaName, Qt::AlignLeft);
            sheet.WriteCell(4, owner, Qt::AlignLeft);
            sheet.WriteCell(5, user, Qt::AlignLeft);
            sheet.WriteCell(6, helpers::DateTimeToListText(false, row.Created), Qt::AlignLeft);
            sheet.WriteCell(7, helpers::DateTimeToListText(false, row.Modified), Qt::AlignLeft);
            sheet.WriteCell(8, data::FormatMinutes(row.Minutes), Qt::AlignRight);
            sheet.NextRow(1);
        });
    }
    Synchronize([&] {
        sheet.WriteCell(1, QStringLiteral("Összesen"), Qt::AlignLeft);
        sheet.WriteCell(8, data::FormatMinutes(total), Qt::AlignRight);
        sheet.FormatRows(sheet.NextRow(1) - 1, 1, SheetPeriod, 8, 1);
    });
}

void ShowProjectTimes(common::TKovaCom& com, int projectId)
{
    QDate from, to;
    if (!com.Windows.NewListSheet || !InputDates(from, to))
        return;
    common::TKovaListSheet* sheet = com.Windows.NewListSheet(QApplication::activeWindow(), QStringLiteral("Lista"));
    if (sheet == nullptr)
        return;
    TfrmKovaThread progress(com.FormOwner());
    progress.SetStepMode(true);
    progress.Execute(new TProjectTimeThread(&progress, com, *sheet, projectId, from, to));
    sheet->Window()->show();
}

}  // namespace kova::times
