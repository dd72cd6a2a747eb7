/*
 * Builds the dialog once in the constructor and fills it in showEvent. The four value labels start
 * out empty and get their texts each time the window is shown, so reopening the same object gives
 * fresh figures. In showEvent the texts come first, then the size, then the position, because each
 * step depends on the one before it.
 */
#include "tools/kbas/about/TAboutForm.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "platform/MemoryStatus.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kbas {

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("Névjegy"));
    lblProgramName = new QLabel(QStringLiteral("BORVIKA Ismerettár"), this);
    lblProgramName->setObjectName(QStringLiteral("lblProgramName"));
    // font() returns a copy, so the enlarged font takes effect only once it is set back on the
    // label.
    QFont large = lblProgramName->font();
    large.setPointSize(large.pointSize() + 4);
    large.setBold(true);
    lblProgramName->setFont(large);
    // Makes an empty value label whose text the user can select with the mouse and copy. The text
    // itself comes from showEvent.
    const auto value = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblVersion = value("lblVersion");
    lblDataDir = value("lblDataDir");
    lblProgram = value("lblProgram");
    lblMemory = value("lblMemory");
    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Verziószám:"), lblVersion);
    facts->addRow(QStringLiteral("Munka könyvtár:"), lblDataDir);
    facts->addRow(QStringLiteral("Futó program:"), lblProgram);
    facts->addRow(QStringLiteral("Összes / felhasznált memória:"), lblMemory);
    BtnRendben = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->setDefault(true);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgramName, 0, Qt::AlignHCenter);
    layout->addLayout(facts);
    layout->addWidget(BtnRendben, 0, Qt::AlignHCenter);
    // A fixed border: the window takes the size of what it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutForm::showEvent(QShowEvent* event)
{
    int major = 0, minor = 0, release = 0, build = 0;
    PrfStd().GetFileVersion(major, minor, release, build);
    lblVersion->setText(QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build));
    // With the folder C:/adat and the year 2024 the label reads "C:/adat (2024)".
    lblDataDir->setText(PrgIni().DataDir + QStringLiteral(" (") + QString::number(PrgIni().Year()) + u')');
    lblProgram->setText(QCoreApplication::applicationFilePath());
    const auto [total, load] = MemoryStatus();
    lblMemory->setText(MemoryText(total, load));
    // The new texts may change the width, so the window is resized before rect() is used for
    // centring. On a free area of 1920 x 1040 at the origin, a 400 x 200 window has its corner
    // moved to 959 - 199 = 760 and 519 - 99 = 420.
    adjustSize();
    // Centred on the desktop, not on the main window.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace kbas
