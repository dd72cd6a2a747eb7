/*
 * Lets the user change the alignment and wrapping of a selection through two lists and a check
 * box. EditBookAlignment reads the alignment block from the book and hands three of its codes to
 * ExecuteAlignDialog, which shows them with ShowCodes and fetches the choice with ReadCodes. The
 * block goes back to the book only after acceptance, so a cancelled dialog changes nothing. List
 * positions and sheet codes differ, and ShowCodes and ReadCodes must stay mirror images of each
 * other.
 */
#include "app/designedlists/designer/TfrmBookAlign.h"

#include "app/designedlists/designer/rules/BookFormat.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>

namespace designedlists {

namespace {

// Horizontal codes of the items after "Általános".
const int kHorizontalCodes[] = {2, 3, 4, 5, 7};

} // namespace

TfrmBookAlign::TfrmBookAlign(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBookAlign"));
    setWindowTitle(QStringLiteral("Igazítás"));
    ioHorizontal = new QComboBox;
    ioHorizontal->setObjectName(QStringLiteral("ioHorizontal"));
    ioHorizontal->addItems({QStringLiteral("Általános"), QStringLiteral("Balra"), QStringLiteral("Középre"),
                            QStringLiteral("Jobbra"), QStringLiteral("Kizárva"),
                            QStringLiteral("Középre cellákon keresztül  ")});
    ioVertical = new QComboBox;
    ioVertical->setObjectName(QStringLiteral("ioVertical"));
    ioVertical->addItems({QStringLiteral("Fent"), QStringLiteral("Középen"), QStringLiteral("Lent")});
    cbWordWrap = new QCheckBox(QStringLiteral("&Szövegtörés"));
    cbWordWrap->setObjectName(QStringLiteral("cbWordWrap"));
    BtnRendben = new TBtnRendben;
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon;
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Vízszintes igazítás:"), ioHorizontal);
    form->addRow(QStringLiteral("&Függőleges igazítás:"), ioVertical);
    form->addRow(cbWordWrap);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    LoadFormPlacement(this);
}

TfrmBookAlign::~TfrmBookAlign() { SaveFormPlacement(this); }

// A code with no item of its own falls back to the first entry of its list. The index is set to 0
// first, and the loop moves it only on a match: code 5 stands at position 3 of the table, so item
// 4, "Kizárva", is selected.
void TfrmBookAlign::ShowCodes(int horizontal, int vertical, int wordWrap)
{
    ioHorizontal->setCurrentIndex(0);
    for (int item = 0; item < 5; ++item)
        if (kHorizontalCodes[item] == horizontal)
            ioHorizontal->setCurrentIndex(item + 1);
    // Vertical codes run from 1 to 3 and items from 0 to 2, so code 3 selects item 2, "Lent". A
    // value outside that range shows "Fent".
    ioVertical->setCurrentIndex(vertical >= 1 && vertical <= 3 ? vertical - 1 : 0);
    cbWordWrap->setChecked(wordWrap != 0);
}

void TfrmBookAlign::ReadCodes(int& horizontal, int& vertical, int& wordWrap) const
{
    const int item = ioHorizontal->currentIndex();
    // Item 0 and an empty selection both give code 1; items 1 to 5 look up the table one position
    // lower, so item 5 gives code 7.
    horizontal = item >= 1 && item <= 5 ? kHorizontalCodes[item - 1] : 1;
    const int v = ioVertical->currentIndex();
    vertical = v == 0 ? 1 : (v == 2 ? 3 : 2);
    // A set wrap is written as -1, while ShowCodes accepts any nonzero value as set.
    wordWrap = cbWordWrap->isChecked() ? -1 : 0;
}

// The three references are both input and output. They are written only after acceptance, so on
// false the caller still holds its own values.
bool ExecuteAlignDialog(int& horizontal, int& vertical, int& wordWrap, QWidget* parent)
{
    TfrmBookAlign dialog(parent);
    dialog.ShowCodes(horizontal, vertical, wordWrap);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dialog.ReadCodes(horizontal, vertical, wordWrap);
    return true;
}

void EditBookAlignment(TF1Book6& book, QWidget* parent)
{
    TAlignBlock align = ReadBookAlignment(book);
    int horizontal = align.Horizontal, vertical = align.Vertical, wordWrap = align.WordWrap;
    if (!ExecuteAlignDialog(horizontal, vertical, wordWrap, parent))
        return;
    // Only these three fields of the block that was read are replaced; its other fields return to
    // the book as they came. The dialog works on int references, hence the copies and the
    // narrowing back to int16_t.
    align.Horizontal = int16_t(horizontal);
    align.Vertical = int16_t(vertical);
    align.WordWrap = int16_t(wordWrap);
    SetBookAlignment(book, align);
}

} // namespace designedlists
