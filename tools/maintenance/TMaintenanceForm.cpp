#include "tools/maintenance/TMaintenanceForm.h"

#include "base/containers/CompanyFolders.h"
#include "base/helpers/WindowOps.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace maintenance {
namespace {

constexpr int kMarkRole = Qt::UserRole + 1;

QIcon MarkIcon(TMark mark) {
    static const QColor colours[] = {Qt::transparent, QColor(0, 160, 0), QColor(210, 0, 0), QColor(230, 200, 0),
                                     QColor(0, 90, 220)};
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    if (mark != TMark::None) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colours[int(mark)]);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(1, 1, 10, 10);
    }
    return QIcon(picture);
}

QString Now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")); }

} // namespace

QString RootOfProgramFolder(const QString& programFolder) {
    const QString less = programFolder.left(programFolder.size() - 1);
    const int cut = std::max(less.lastIndexOf(QLatin1Char('/')), less.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : less.left(cut + 1);
}

TMaintenanceForm::TMaintenanceForm(const QString& caption, const QString& allCompanies, QWidget* parent)
    : QWidget(parent), allCompanies_(allCompanies) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    programFolder_ = new QLineEdit(this);
    programFolder_->setObjectName(QStringLiteral("SuperIO1"));
    fields->addRow(tr("BORVIKA 'program' könyvtára:"), programFolder_);
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cbCompany"));
    fields->addRow(tr("Ellenőrzendő cég:"), company_);
    layout->addLayout(fields);
    toolArea_ = new QVBoxLayout;
    layout->addLayout(toolArea_);
    log_ = new QListWidget(this);
    log_->setObjectName(QStringLiteral("XMemo"));
    log_->setUniformItemSizes(true);
    layout->addWidget(log_, 1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    run_ = new QPushButton(tr("&Feldolgozás"), this);
    run_->setObjectName(QStringLiteral("BtnFeldolg1"));
    run_->setEnabled(false);
    legend_ = new QPushButton(tr("&Jelmagyarázat"), this);
    legend_->setObjectName(QStringLiteral("XButton1"));
    pardon_ = new QPushButton(tr("&Pardon"), this);
    pardon_->setObjectName(QStringLiteral("BtnPardon1"));
    buttons->addWidget(run_);
    buttons->addWidget(legend_);
    buttons->addStretch();
    buttons->addWidget(pardon_);
    layout->addLayout(buttons);
    connect(programFolder_, &QLineEdit::textChanged, this, &TMaintenanceForm::ProgramFolderChanged);
    connect(run_, &QPushButton::clicked, this, &TMaintenanceForm::Run);
    connect(legend_, &QPushButton::clicked, this, &TMaintenanceForm::ShowLegend);
    connect(pardon_, &QPushButton::clicked, this, &QWidget::close);
}

void TMaintenanceForm::AddLogLine(const QString& text, TMark mark) {
    auto* item = new QListWidgetItem(MarkIcon(mark), text, log_);
    item->setData(kMarkRole, int(mark));
    log_->setCurrentItem(item);
    log_->scrollToItem(item);
    log_->repaint();  // the run is on the window thread
}

int TMaintenanceForm::LogCount() const { return log_->count(); }
QString TMaintenanceForm::LogText(int row) const { return log_->item(row)->text(); }
TMark TMaintenanceForm::LogMark(int row) const { return TMark(log_->item(row)->data(kMarkRole).toInt()); }

void TMaintenanceForm::LogHeldFile(const QString& path) {
    fileHeld_ = true;
    AddLogLine(tr("A(z) %1 állományt egy másik program használja.").arg(path), TMark::Red);
}

void TMaintenanceForm::SetProgramFolder(const QString& folder) { programFolder_->setText(folder); }
QString TMaintenanceForm::ProgramFolder() const { return programFolder_->text(); }

void TMaintenanceForm::ProgramFolderChanged(const QString& text) {
    run_->setEnabled(!text.isEmpty());
    root_ = RootOfProgramFolder(text);
    company_->clear();
    company_->addItem(allCompanies_);
    if (!root_.isEmpty())
        company_->addItems(ListCompanyFolders(root_, CompanyMode(), {}, true));
    company_->setCurrentIndex(0);
}

void TMaintenanceForm::ShowLegend() {
    AddLogLine(QString(), TMark::None);
    AddLogLine(tr("Színkód magyarázat:"), TMark::None);
    AddLogLine(tr("Kék - információs sor, az éppen zajló esemény leírása"), TMark::Blue);
    AddLogLine(tr("Sárga - az ellenôrzés  a normálistól eltérô erdeményt adott"), TMark::Yellow);
    AddLogLine(tr("Zöld - az ellenôrzés és az esetleg szükséges javítás rendben elvégezve"), TMark::Green);
    AddLogLine(tr("Piros - az ellenôrzés a normálistól eltérô erdeményt adott, amit nem sikerült kijavítani"),
               TMark::Red);
    AddLogLine(QString(), TMark::None);
}

void TMaintenanceForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (autorun_ && !started_) {
        started_ = true;
        // Queued, so that the run starts only once the window is shown.
        QTimer::singleShot(0, this, [this] {
            // Without a program folder there is nothing to run, which is no success.
            if (run_->isEnabled())
                run_->click();
            else
                AddLogLine(tr("BORVIKA 'program' könyvtára nincs megadva."), TMark::Red);
            close();
        });
    }
}

void TMaintenanceForm::Run() {
    if (programFolder_->text().isEmpty())
        return;
    TWaitCursor wait;
    const QList<QWidget*> controls{programFolder_, company_, run_, legend_, pardon_};
    for (QWidget* control : controls)
        control->setEnabled(false);
    log_->clear();
    fileHeld_ = false;
    AddLogLine(tr("Feldolgzás elindítva ") + Now(), TMark::Blue);
    LogRunHeader();
    AddLogLine(QString(), TMark::None);
    QStringList folders;
    if (company_->currentIndex() > 0)
        folders << root_ + company_->currentText();
    else
        for (int i = 1; i < company_->count(); ++i)
            folders << root_ + company_->itemText(i);
    try {
        Work(folders);
    } catch (const std::exception& error) {
        AddLogLine(QString::fromLocal8Bit(error.what()), TMark::Red);
    } catch (...) {
        AddLogLine(tr("Ismeretlen hiba"), TMark::Red);
    }
    AddLogLine(tr("Feldolgzás befejezve ") + Now(), TMark::Blue);
    AddLogLine(QString(), TMark::None);
    progress_->reset();
    for (QWidget* control : controls)
        control->setEnabled(true);
    run_->setEnabled(!programFolder_->text().isEmpty());
    if (!SaveRunLog(programFolder_->text() + LogFileName(), KeepsOldLogs()))
        AddLogLine(tr("A napló nem írható: ") + programFolder_->text() + LogFileName(), TMark::Red);
}

int TMaintenanceForm::ExitCode() const {
    if (fileHeld_)
        return kExitFileHeld;
    for (int row = 0; row < LogCount(); ++row)
        if (LogMark(row) == TMark::Red)
            return kExitRedRows;
    return kExitClean;
}

bool TMaintenanceForm::SaveRunLog(const QString& file, bool keepOld) const {
    if (keepOld && QFile::exists(file)) {
        for (int n = 0; n <= 10000; ++n) {
            const QString kept = file + QStringLiteral(".~%1").arg(n, 4, 10, QLatin1Char('0'));
            if (!QFile::exists(kept)) {
                QFile::copy(file, kept);
                break;
            }
        }
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (int row = 0; row < LogCount(); ++row) {
        const QString text = LogText(row);
        const QString line = text.isEmpty() ? QString() : QStringLiteral("stat:%1 %2").arg(int(LogMark(row))).arg(text);
        out.write(line.toUtf8() + '\n');
    }
    return out.commit();
}

} // namespace maintenance
