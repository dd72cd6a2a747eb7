/*
 * Asks for a profession and a number of workers and closes as accepted when both pass the checks.
 * The caller fills the fields with Fill before showing the dialog and reads SelectedIndex and
 * Workers afterwards; nothing is stored here. The button and F10 both end in Confirm.
 */
#include "app/production/lines/THumanForm.h"

#include "app/production/lines/CapacityStore.h"
#include "app/production/lines/DialogButtons.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

THumanForm::THumanForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("HumanForm"));
    setWindowTitle(QStringLiteral("HumanForm"));
    auto* layout = new QVBoxLayout(this);
    const auto field = [this, layout](const char* name, const QString& caption, QChar type, int width) {
        auto* io = new TSuperIO(this);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaption(caption);
        io->SetCaptionEnabled(true);
        io->SetCaptionWidth(70);
        io->SetEditEnabled(true);
        io->SetValueType(type);
        io->SetEditWidth(width);
        io->setFixedHeight(22);
        layout->addWidget(io);
        return io;
    };
    ioSzakma = field("ioSzakma", QStringLiteral("Szakma:"), u's', 220);
    ioSzakma->SetDropDownEnabled(true);
    ioDolgozo = field("ioDolgozo", QStringLiteral("Dolgozó:"), u'i', 60);
    ioDolgozo->SetMaxLength(5);
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    layout->addLayout(RightButtonRow({btnRendben, btnPardon}));
    OnDialogKey(this, Qt::Key_F10, [this] { Confirm(); });
    connect(btnRendben, &QPushButton::clicked, this, &THumanForm::Confirm);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

// The names keep the order of the list, so SelectedIndex is an index into the caller's
// professions. Their identifiers are not kept here.
void THumanForm::Fill(const QList<QPair<QString, qint32>>& professions, int workers, int selected)
{
    QStringList names;
    for (const auto& profession : professions)
        names << profession.first;
    ioSzakma->SetItems(names);
    ioSzakma->SetItemIndex(selected);
    ioDolgozo->SetAsInteger(workers);
}

void THumanForm::Confirm()
{
    if (SelectedIndex() < 0) {
        PrfStd().MessageBox(QStringLiteral("Válasszon szakmát!"), mtWarning, mbOK, 0);
        ioSzakma->setFocus();
        return;
    }
    try {
        // Five characters allow numbers such as 99999, so the range is checked here. The check
        // raises, and its message is shown with the dialog left open.
        lines::CheckWorkerCount(Workers());
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtWarning, mbOK, 0);
        ioDolgozo->setFocus();
        return;
    }
    accept();
}

// An emptied field counts as no selection, whatever index the control reports.
int THumanForm::SelectedIndex() const
{
    return ioSzakma->Text().isEmpty() ? -1 : ioSzakma->GetItemIndex();
}

int THumanForm::Workers() const
{
    const QString text = ioDolgozo->Text().trimmed();
    bool ok = false;
    const int count = text.toInt(&ok);
    // Empty or non-numeric text gives -1, which CheckWorkerCount refuses like any number below 0.
    return ok ? count : -1;
}
