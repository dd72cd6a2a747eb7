/*
 * Shows the names of one chosen master table in an editable sheet and saves them on request. The
 * window owns the book and the table manager; choosing a table refills the sheet through
 * FillSheet, and saving runs CollectNames and then SaveNames. The language list is read once, at
 * construction, so the columns mean the same when they are filled and when they are collected.
 */
#include "app/masterdata/altnames/Tfordito.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/altnames/LanguageNames.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Tfordito::Tfordito(QWidget* owner)
    : QDialog(owner), book_(std::make_unique<TF1Book6>()), man_(std::make_unique<TTopMan>()),
      languages_(altnames::LanguageColumns())
{
    setObjectName(QStringLiteral("fordito"));
    setWindowTitle(QStringLiteral("Nyelvi megnevezések"));
    // Closing deletes the dialog, so a pointer from CreateFordito is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(605, 400);
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->SetTitle(windowTitle());
    layout->addWidget(Header);
    Sheet = new TSheetView(this);
    Sheet->setObjectName(QStringLiteral("F1Book"));
    // The report writer's widths (characters times 107) are twips.
    book_->SetColWidthUnits(1);
    Sheet->SetBook(book_.get());
    layout->addWidget(Sheet, 1);
    auto* bottom = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Adatállományok:"), this);
    Tables = new QComboBox(this);
    Tables->setObjectName(QStringLiteral("Tables"));
    Tables->addItems(altnames::TableCaptions());
    // Nothing is chosen at the start, and as the signal is connected further down, this does not
    // trigger a fill.
    Tables->setCurrentIndex(-1);
    caption->setBuddy(Tables);
    BtnKeres = new TBtnKeres(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    bottom->addWidget(caption);
    bottom->addWidget(Tables, 1);
    for (TXButton* button : {BtnKeres, BtnRendben, BtnPardon}) {
        // Otherwise Enter could press one of these buttons while the user works in the sheet.
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);
    resize(760, 520);
    connect(Tables, &QComboBox::currentIndexChanged, this, &Tfordito::TableChanged);
    connect(BtnKeres, &QAbstractButton::clicked, this, [this] { Sheet->FindDlg(); });
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
}

Tfordito::~Tfordito()
{
    // The view listens to the book, which goes before the child widgets do.
    Sheet->SetBook(nullptr);
}

void Tfordito::TableChanged()
{
    Header->StartAnimation();
    try {
        altnames::FillSheet(*book_, *man_, Tables->currentIndex(), languages_);
    } catch (const Exception& error) {
        // Handled here so that the animation below is stopped after an error too.
        ledger::Refuse(error.Message());
    }
    Header->StopAnimation();
    Sheet->update();
}

bool Tfordito::BtnRendbenClick()
{
    // Without this the cell still being typed in would be missing from the saved names.
    if (Sheet->IsEditing())
        Sheet->CommitEditing();
    const uint8_t kind = altnames::KindOf(Tables->currentIndex());
    // No table chosen, or one without names.
    if (kind == 0)
        return false;
    Header->StartAnimation();
    bool saved = false;
    try {
        // Every row is checked before anything is written.
        const auto entries = altnames::CollectNames(*book_, Tables->currentIndex(), languages_);
        saved = altnames::SaveNames(*man_->Altnev(), entries);
    } catch (const Exception& error) {
        // A conversion error from CollectNames ends here before SaveNames has run, so saved stays
        // false and the file is untouched.
        ledger::Refuse(error.Message());
    }
    Header->StopAnimation();
    return saved;
}

QWidget* CreateFordito(QWidget* owner)
{
    // The dialog belongs to the top-level window, not to the control it was started from.
    return new Tfordito(owner ? owner->window() : nullptr);
}
