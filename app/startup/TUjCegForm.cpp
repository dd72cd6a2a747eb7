#include "app/startup/TUjCegForm.h"

#include "app/startup/NewCompany.h"
#include "base/calendar/TNaptarForm.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"

#include <QDate>
#include <QVBoxLayout>

namespace {

constexpr int kFolderLength = 8;

bool IsFolderName(const QString& folder)
{
    if (folder.isEmpty() || folder.size() > kFolderLength)
        return false;
    for (const QChar c : folder)
        if (!(c.isDigit() || (c.isLetter() && c.unicode() < 128)))
            return false;
    return true;
}

} // namespace

bool MakeFirstCompany(const QString& folder, const QString& name)
{
    if (!IsFolderName(folder)) {
        PrfStd().MessageBox(QStringLiteral("A cég mappájának neve 1-8 betű vagy számjegy lehet!"), mtError, mbOK, 0);
        return false;
    }
    TNewCompany request;
    request.RootDir = PrgIni().RootDir;
    request.CompanyFolder = folder.toUpper();
    request.CompanyName = name.trimmed().isEmpty() ? folder.toUpper() : name.trimmed();
    request.YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    request.DefaultCalendar = false;
    try {
        MakeCompany(request);
        return true;
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return false;
    }
}

TUjCegForm::TUjCegForm(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("UjCegForm"));
    setWindowTitle(QStringLiteral("Új cég"));
    auto* layout = new QVBoxLayout(this);
    const auto field = [this, layout](const char* objectName, const QString& caption, int length) {
        auto* io = new TSuperIO(this);
        io->setObjectName(QString::fromLatin1(objectName));
        io->SetCaptionEnabled(true);
        io->SetCaptionWidth(110);
        io->SetCaption(caption);
        io->SetEditEnabled(true);
        io->SetEditWidth(length * 8 + 10);
        io->SetMaxLength(length);
        io->setFixedHeight(22);
        layout->addWidget(io);
        return io;
    };
    CegMappa = field("CegMappa", QStringLiteral("Cég mappája:"), kFolderLength);
    CegNev = field("CegNev", QStringLiteral("Cég neve:"), 40);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    connect(btnOk, &QPushButton::clicked, this, &TUjCegForm::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
}

void TUjCegForm::accept()
{
    if (MakeFirstCompany(CegMappa->Text().trimmed(), CegNev->Text()))
        QDialog::accept();
}

bool RunFirstStart(QWidget* owner)
{
    TUjCegForm form(owner);
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return false;
    // The company's year has no calendar yet: the user marks its days.
    ShowNaptarModal(owner);
    return true;
}
