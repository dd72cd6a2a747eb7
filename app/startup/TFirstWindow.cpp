/*
 * Builds a title from the application title, the own company's name and the settings' year, and
 * shows the data and program folders centred in the window. Both are read once, in the
 * constructor.
 */
#include "app/startup/TFirstWindow.h"

#include "app/startup/ProgramBody.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/tables/OwnCompany.h"

#include <QLabel>

QString FirstWindowTitle()
{
    const TPrgIni& settings = PrgIni();
    // The name is a fixed-length field, so its whole size is taken and the padding trimmed
    // afterwards.
    const QByteArray name(OwnCompanyRecord().cegnev, sizeof OwnCompanyRecord().cegnev);
    QString company = FromCp1250(name).trimmed();
    if (company.isEmpty())
        company = settings.CompanyFolderName();
    return ApplicationTitle() + QStringLiteral(" - ") + company + u' ' + QString::number(settings.Year());
}

TFirstWindow::TFirstWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FoForm"));
    setWindowTitle(FirstWindowTitle());
    auto* folders = new QLabel(this);
    const TPrgIni& settings = PrgIni();
    folders->setText(QStringLiteral("%1\n%2").arg(settings.DataDir, settings.ProgramDir));
    folders->setAlignment(Qt::AlignCenter);
    setCentralWidget(folders);
    resize(800, 500);
}
