/*
 * Builds a small modal dialog for a line's name and capacity and wraps it in one function.
 * EditLineDialog copies the caller's values into the fields, runs the dialog and writes them back
 * only after acceptance, so a cancel leaves both variables untouched. Each field's OnChange runs
 * UpdateOk, and the button state it sets also decides whether F10 accepts.
 */
#include "app/production/lines/TfrmGyartosor03.h"

#include "app/production/lines/DialogButtons.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmGyartosor03::TfrmGyartosor03(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGyartosor03"));
    setWindowTitle(QStringLiteral("Gyártósor"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* fields = new QVBoxLayout(group);
    const auto field = [this, fields](const char* name, const QString& caption, QChar type, int length, int width) {
        auto* io = new TSuperIO(this);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaption(caption);
        io->SetCaptionEnabled(true);
        io->SetCaptionWidth(80);
        io->SetEditEnabled(true);
        io->SetValueType(type);
        io->SetMaxLength(length);
        io->SetEditWidth(width);
        io->setFixedHeight(22);
        fields->addWidget(io);
        connect(io, &TCustomSuperIO::OnChange, this, &TfrmGyartosor03::UpdateOk);
        return io;
    };
    ioMegnevezes = field("ioMegnevezes", QStringLiteral("Megnevezés:"), u's', 40, 260);
    ioKapacitas = field("ioKapacitas", QStringLiteral("Kapacitás:"), u'n', 14, 100);
    ioKapacitas->SetValueDec(2);
    layout->addWidget(group);
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    layout->addLayout(RightButtonRow({btnRendben, btnPardon}));
    // The key calls accept() without going through the button, so it has to check the enabled
    // state itself.
    OnDialogKey(this, Qt::Key_F10, [this] {
        if (btnRendben->isEnabled())
            accept();
    });
    connect(btnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
    btnRendben->setEnabled(false);
    LoadFormPlacement(this);
    ioMegnevezes->setFocus();
}

TfrmGyartosor03::~TfrmGyartosor03()
{
    SaveFormPlacement(this);
}

void TfrmGyartosor03::UpdateOk()
{
    // The name is trimmed before the test: three spaces with capacity 5 keep the button disabled,
    // "A" with 0.01 enables it.
    btnRendben->setEnabled(!ioMegnevezes->Text().trimmed().isEmpty() && ioKapacitas->GetAsDouble() > 0);
}

bool EditLineDialog(QWidget* owner, QString& name, double& capacity)
{
    TfrmGyartosor03 dialog(owner);
    dialog.ioMegnevezes->SetText(name);
    dialog.ioKapacitas->SetAsDouble(capacity);
    // Sets the button for the values just loaded, without relying on the setters to raise
    // OnChange; the constructor left it disabled.
    dialog.UpdateOk();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.ioMegnevezes->Text().trimmed();
    capacity = dialog.ioKapacitas->GetAsDouble();
    return true;
}
