/*
 * Asks for one line of search text and hands it back through a QString the owner passed by
 * reference. The protected constructor builds the whole dialog; the public ones of both classes
 * choose just a caption and an object name. Both buttons change the owner's string first and then
 * close the dialog.
 */
#include "app/masterdata/specialprices/TTetelKod.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TTetelKod::TTetelKod(QWidget* owner, QString& searchText) : TTetelKod(owner, searchText, QStringLiteral("Tétel kód:"))
{
    setObjectName(QStringLiteral("TetelKod"));
}

TTetelKod::TTetelKod(QWidget* owner, QString& searchText, const QString& caption)
    : QDialog(owner), searchText_(searchText)
{
    setWindowTitle(QStringLiteral("Keresés"));
    // The dialog deletes itself once closed, so it must be created with new; the result therefore
    // lives in the owner's string, which has to outlive the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Field = new TSuperIO(this);
    Field->setObjectName(QStringLiteral("Field"));
    Field->SetCaption(caption);
    Field->SetCaptionEnabled(true);
    Field->SetCaptionWidth(80);
    Field->SetEditEnabled(true);
    Field->SetEditWidth(220);
    Field->SetMaxLength(40);
    Field->setFixedHeight(22);
    layout->addWidget(Field);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] {
        searchText_ = Field->Text().trimmed();
        accept();
    });
    connect(BtnPardon, &QAbstractButton::clicked, this, [this] {
        searchText_.clear();
        reject();
    });
}

void TTetelKod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Field->Activate();
}

TTetelNev::TTetelNev(QWidget* owner, QString& searchText) : TTetelKod(owner, searchText, QStringLiteral("Tétel név:"))
{
    setObjectName(QStringLiteral("TetelNev"));
}
