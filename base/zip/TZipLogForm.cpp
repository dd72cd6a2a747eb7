/*
 * Builds the log dialog and prints its memo by two routes, the button's click and Print, which
 * both hand the memo and the window title to PrintMemoLines. The form sets no title and no lines
 * itself, so its user supplies both before printing.
 */
#include "base/zip/TZipLogForm.h"

#include "base/containers/PlainControls.h"
#include "base/containers/PrintMemo.h"
#include "base/containers/TAlignGroup.h"
#include "base/controls/TXButton.h"

#include <QVBoxLayout>

TZipLogForm::TZipLogForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZipLogForm"));
    resize(520, 360);
    auto* layout = new QVBoxLayout(this);
    Memo = new TXMemo(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stretch 1 gives the memo the spare height when the window grows; the button strip stays 45
    // pixels high.
    layout->addWidget(Memo, 1);
    auto* group = new TAlignGroup(this);
    group->setFixedHeight(45);
    BtnNyomtat = new TXButton(group);
    BtnNyomtat->setObjectName(QStringLiteral("BtnNyomtat"));
    BtnNyomtat->SetBitmap(QStringLiteral("BTNNYOMTAT"));
    BtnNyomtat->SetNumGlyphs(3);
    BtnNyomtat->setText(QStringLiteral("&Nyomtat"));
    BtnNyomtat->move(65, 10);
    BtnRendben = new TBtnRendben(group);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->move(170, 10);
    layout->addWidget(group);
    // The title is read at the click, so one set after construction is still the one printed.
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { PrintMemoLines(*Memo, windowTitle(), true); });
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
}

void TZipLogForm::Print(QPrinter& printer) const
{
    PrintMemoLines(*Memo, windowTitle(), printer);
}
