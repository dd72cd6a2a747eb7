#include "app/exchangewindows/sheetservice/TService.h"

#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TService::TService(QWidget* owner) : QDialog(owner), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("Service"));
    setWindowTitle(QStringLiteral("Táblázat testreszabása"));
    auto* layout = new QVBoxLayout(this);
    Sheet = new TSheetView(this);
    Sheet->setObjectName(QStringLiteral("WorkBook"));
    book_->SetShowEditBar(true);
    Sheet->SetBook(book_.get());
    layout->addWidget(Sheet, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(900, 600);
}

TService::~TService() = default;

void TService::SetWorkBook(const TF1Book6& book)
{
    book_->ReadFromBlob(book.WriteToBlob());
    Sheet->SetBook(book_.get());
}

void TService::CopyWorkBookTo(TF1Book6& book) const { book.ReadFromBlob(book_->WriteToBlob()); }
