/*
 * Shows the vouchers of one type in a two-column list, identification and partner name. A change
 * of Btipus runs ListVouchers, which rebuilds XLV from the header table by walking the key range
 * of that type. The window reads through its own TTopMan and writes no voucher. It frees itself on
 * close; its placement is loaded at construction and saved at destruction.
 */
#include "app/production/norm/TNormaToGrid.h"

#include "app/picklists/common/TBorvikaSIO.h"
#include "app/vouchers/VoucherImage.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

TNormaToGrid::TNormaToGrid(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("NormaToGrid"));
    setWindowTitle(QStringLiteral("Norma lebontása"));
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("BorvikaHeader1"));
    Header->SetTitle(windowTitle());
    layout->addWidget(Header);
    Btipus = new TBorvikaSIO(this);
    Btipus->setObjectName(QStringLiteral("Btipus"));
    Btipus->SIOType = szBizonylat;
    Btipus->SetCaption(QStringLiteral("Típus:"));
    Btipus->SetMaxLength(2);
    Btipus->Loaded();
    layout->addWidget(Btipus);
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    XLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XLV->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Partner")});
    XLV->setColumnWidth(0, 180);
    XLV->setColumnWidth(1, 150);
    layout->addWidget(XLV, 1);
    auto* buttons = new QHBoxLayout;
    // "&Feldolgozás" has no action of its own here.
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    buttons->addStretch();
    buttons->addWidget(BtnFeldolg1);
    buttons->addWidget(BtnPardon1);
    layout->addLayout(buttons);
    // Connected after XLV is built, because ListVouchers clears it straight away.
    connect(Btipus, &TSuperIO::OnChange, this, &TNormaToGrid::ListVouchers);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(420, 360);
    LoadFormPlacement(this);
}

TNormaToGrid::~TNormaToGrid() { SaveFormPlacement(this); }

void TNormaToGrid::ListVouchers()
{
    XLV->setUpdatesEnabled(false);
    XLV->clear();
    bool isNumber = false;
    const int type = Btipus->Text().trimmed().toInt(&isNumber);
    // Empty or non-numeric text leaves isNumber false, so the list stays empty, as it does for a
    // number outside 0 to 14.
    if (isNumber && type >= 0 && type <= 14) {
        TTopFile* headers = man_->Bizfej();
        vouchers::THeader header{};
        uint8_t key[255] = {};
        // The key is the type byte and eight blanks: type 12 gives the byte 12 and then blanks, so
        // the first read lands on that type's range, and the loop stops at the first header whose
        // btip differs.
        key[0] = uint8_t(type);
        std::memset(key + 1, ' ', 8);
        headers->DataLen = sizeof header;
        for (bool found = headers->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key); found && header.btip == type;
             found = headers->btrv(engine::op::kGetNext, &header, 0, key)) {
            if (header.stat == 0)
                continue;
            auto* line = new QTreeWidgetItem(XLV);
            line->setText(0, BizIdText(&header, u'b'));
            line->setText(1, man_->UgyfelName(FromCp1250(QByteArray(header.ugyf, 6)).trimmed()));
            // The data length is both input and output of a Btrieve call, so the full buffer size
            // is given again before the next read.
            headers->DataLen = sizeof header;
        }
    }
    XLV->setUpdatesEnabled(true);
}
