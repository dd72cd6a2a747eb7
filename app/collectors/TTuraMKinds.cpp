// The parameter panel of the installation's kind: its rows, and what a work
// sheet, a service sheet and a production contract show beyond the record
// (the cost-centre article, the main voucher with its history popup, the
// contract's partner address, type and notes page).
#include "app/collectors/TTuraM.h"

#include "app/collectors/rules/WorkSheets.h"
#include "app/frames/functions/Openers.h"
#include "app/notes/Tnoteszlap.h"
#include "base/containers/TfrmMsg.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <cstring>

using namespace collectors;

namespace {

QLineEdit* ReadOnlyLine(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

QLabel* Label(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QToolButton* SmallButton(const char* name, const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

} // namespace

// Puts the widgets side by side in a borderless container. The layout makes that container their
// parent, so the parentless controls the helpers return are owned from here on. The stretch at the
// end takes the spare width and keeps them together at the left.
QWidget* TTuraM::Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

// Lays out the rows of one kind; a control made in a branch exists for that kind alone, which is
// why GetContractType and SetContractType test RTipus before using it. A new kind needs its branch
// here and, for fields beyond the record, one in ShowKindDetails.
void TTuraM::AddKindRows(QWidget* partnerRow)
{
    // The date of a work or service sheet with the main voucher's value
    // after it and its earlier states under the button.
    auto dateRow = [this] {
        MlapTeljDatumDropDown = SmallButton("MlapTeljDatumDropDown", QStringLiteral("▾"));
        // Stays disabled until ShowMainVoucher has found earlier states to list.
        MlapTeljDatumDropDown->setEnabled(false);
        connect(MlapTeljDatumDropDown, &QToolButton::clicked, this, &TTuraM::MlapTeljDatumDropDownClick);
        TeljErtek = Label("TeljErtek");
        return Row({Kiszallit, MlapTeljDatumDropDown, TeljErtek});
    };
    switch (kind_) {
    case ckWorkSheet:
        MunkalapNev = ReadOnlyLine("MunkalapNev");
        Rendszam = ReadOnlyLine("Rendszam");
        KltgIdegen = Label("KltgIdegen");
        panelLayout_->addRow(QStringLiteral("Megnevezés:"), MunkalapNev);
        panelLayout_->addRow(QStringLiteral("Teljesítés:"), dateRow());
        panelLayout_->addRow(QStringLiteral("M.Laptípus:"), tarifa);
        panelLayout_->addRow(QStringLiteral("Rszám/Alv.:"), Rendszam);
        panelLayout_->addRow(QStringLiteral("Kltg.Centrum:"), Row({KltgCentrum, KltgIdegen}));
        break;
    case ckServiceSheet:
        panelLayout_->addRow(QStringLiteral("Partner:"), partnerRow);
        panelLayout_->addRow(QStringLiteral("Teljesítés:"), dateRow());
        panelLayout_->addRow(QStringLiteral("M.Laptípus:"), tarifa);
        panelLayout_->addRow(QStringLiteral("Kötésszám:"), KltgCentrum);
        break;
    case ckContract: {
        PartnerCim = Label("PartnerCim");
        RTipus = new QComboBox;
        RTipus->setObjectName(QStringLiteral("RTipus"));
        // The order of the items carries meaning: the first one stands for type 1, the second for
        // type 2, as GetContractType and SetContractType count them.
        RTipus->addItems(data_->ContractTypes());
        RHrsz = ReadOnlyLine("RHrsz");
        RBlock = ReadOnlyLine("RBlock");
        BtnHrsz = SmallButton("BtnHrsz", QStringLiteral("..."));
        BtnBlock = SmallButton("BtnBlock", QStringLiteral("..."));
        // Both buttons open the same notes page, and its handler rewrites both texts afterwards.
        for (QToolButton* button : {BtnHrsz, BtnBlock})
            connect(button, &QToolButton::clicked, this, &TTuraM::ContractNotesClick);
        panelLayout_->addRow(QStringLiteral("Partner:"), partnerRow);
        panelLayout_->addRow(QString(), PartnerCim);
        panelLayout_->addRow(QStringLiteral("Típus:"), RTipus);
        panelLayout_->addRow(QStringLiteral("HRSZ:"), Row({RHrsz, BtnHrsz}));
        panelLayout_->addRow(QStringLiteral("Block:"), Row({RBlock, BtnBlock}));
        panelLayout_->addRow(QStringLiteral("Terület:"), Row({RTerulet, new QLabel(QStringLiteral("- hektár"))}));
        break;
    }
    default:
        panelLayout_->addRow(QStringLiteral("Megnevezés:"), tnev);
        panelLayout_->addRow(QStringLiteral("Vezető:"), partnerRow);
        panelLayout_->addRow(QStringLiteral("Kiszállítás:"), Kiszallit);
        panelLayout_->addRow(QStringLiteral("Tarifa:"), tarifa);
        panelLayout_->addRow(QStringLiteral("Rendszám:"), Frsz);
        break;
    }
}

// Fills the fields AddKindRows made for the kind from current_, so the record must be in place
// before the call. A tour has no such fields and passes through untouched.
void TTuraM::ShowKindDetails()
{
    if (kind_ == ckWorkSheet)
        Tip1LoadExtend();
    else if (kind_ == ckServiceSheet)
        Tip4LoadExtend();
    else if (kind_ == ckContract) {
        const TPartnerInfo partner = PartnerInfoOf(Partner->text());
        PartnerNev->setText(partner.Name);
        PartnerCim->setText(partner.Found ? partner.CityAndStreet : QString());
        SetContractType(current_.szerztip);
        // In mode 0 both parcel lines are written from the record; in the other modes they keep
        // what they show.
        if (mode_ == 0) {
            RHrsz->setText(HrszText(current_));
            RBlock->setText(BlockText(current_));
        }
    }
}

// The three fields are emptied first, so a sheet whose article is not found shows blanks and not
// the article of the sheet shown before it.
void TTuraM::Tip1LoadExtend()
{
    MunkalapNev->clear();
    Rendszam->clear();
    KltgIdegen->clear();
    const TCostCentreDetails article = CostCentreDetails(current_, data_->Text(19), data_->Text(20));
    if (article.Found) {
        KltgIdegen->setText(article.ForeignCode);
        MunkalapNev->setText(article.Name);
        Rendszam->setText(article.PlateAndChassis);
    }
    ShowMainVoucher();
}

void TTuraM::Tip4LoadExtend()
{
    // A service sheet shows no date but the main voucher's, so the field is blank without one.
    // Tip1LoadExtend leaves the field alone, and a work sheet without a main voucher keeps the
    // date already there.
    Kiszallit->clear();
    ShowMainVoucher();
}

// Rebuilds the value, the date and the history lines together. Value and history are cleared
// before the lookup, so nothing of the previous record survives when no main voucher is found.
void TTuraM::ShowMainVoucher()
{
    TeljErtek->clear();
    historyLines_.clear();
    const TMainVoucherDetails main = MainVoucherDetails(current_);
    if (main.Found) {
        Kiszallit->setText(main.Fulfilment);
        TeljErtek->setText(main.Value);
        historyLines_ = HistoryLines(main.History);
    }
    MlapTeljDatumDropDown->setEnabled(!historyLines_.isEmpty());
    // A popup still open would list the history of the record shown before.
    if (historyPopup_)
        historyPopup_->hide();
}

void TTuraM::MlapTeljDatumDropDownClick()
{
    if (historyLines_.isEmpty())
        return;
    // The popup is built at the first click and reused; its text, size and place are set anew each
    // time, since the history changes with the record.
    if (!historyPopup_) {
        historyPopup_ = new TfrmMsg(this);
        historyPopup_->setObjectName(QStringLiteral("TeljHistory"));
        historyPopup_->setWindowTitle(QStringLiteral("Üzenet"));
        // As a Qt popup it closes on a click outside it, so it can do without the three buttons
        // hidden below.
        historyPopup_->setWindowFlag(Qt::Popup);
        for (QWidget* button : {static_cast<QWidget*>(historyPopup_->BtnPardon1),
                                static_cast<QWidget*>(historyPopup_->btnPrint), static_cast<QWidget*>(historyPopup_->btnSave)})
            button->hide();
    }
    historyPopup_->ClearText();
    for (const QString& line : historyLines_)
        historyPopup_->AddLine(line);
    // The height follows the number of lines: 25 for each and 95 for the rest, so three lines give
    // 25 * 3 + 95 = 170.
    historyPopup_->resize(210, 25 * static_cast<int>(historyLines_.size()) + 95);
    // The popup is a window of its own and is placed in screen coordinates, hence the mapping of
    // the date field's lower left corner.
    historyPopup_->move(Kiszallit->mapToGlobal(QPoint(0, Kiszallit->height())));
    historyPopup_->show();
}

// Types count from 1 and combo rows from 0, so the third row is type 3. The result is 0 both when
// nothing is selected (index -1) and when the kind has no type combo.
int TTuraM::GetContractType() const { return RTipus ? RTipus->currentIndex() + 1 : 0; }

// The reverse of GetContractType: type 3 selects row 2, and type 0 becomes index -1, which clears
// the selection.
void TTuraM::SetContractType(int type)
{
    if (RTipus)
        RTipus->setCurrentIndex(type - 1);
}

// The parcel texts are not kept by this window: the notes page holds them.
QString TTuraM::HrszText(const TCollector&) const { return QString(); }
QString TTuraM::BlockText(const TCollector&) const { return QString(); }

void TTuraM::ContractNotesClick()
{
    if (current_.kod == 0)
        return;
    TTopMan man;
    Tnoteszlap page(this, man, notes::kCollectionNotes);
    // The page receives the whole record as raw bytes and works on this copy; current_ changes
    // only by the copy back after the dialog.
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&current_), sizeof current_);
    ShowModalScripted(&page);
    // The page gives the record its notes number; a new contract keeps it
    // for its insert, a stored one has it already.
    if (page.Page.Owner.size() == qsizetype(sizeof current_))
        std::memcpy(&current_, page.Page.Owner.constData(), sizeof current_);
    RHrsz->setText(HrszText(current_));
    RBlock->setText(BlockText(current_));
}

// Checks the partner code when its field is left. Nothing is checked in mode 0 or when the focus
// went to BtnLista or BtnPardon, so those two can be reached with an unknown code. PartnerCim
// belongs to the contract panel, so the handler needs that kind.
void TTuraM::RPartnerExit()
{
    const QWidget* focus = QApplication::focusWidget();
    if (mode_ == 0 || partnerAsked_ || focus == BtnLista || focus == BtnPardon)
        return;
    const QString code = Partner->text().trimmed();
    TPartnerInfo partner = PartnerInfoOf(code);
    if (!code.isEmpty() && !partner.Found) {
        // The dialogs below move the focus and can bring this handler up again; the flag stops the
        // nested call from asking a second time. It is released after the last focus change.
        partnerAsked_ = true;
        bool saved = false;
        if (PrfStd().Confirm(QStringLiteral("rsUj=Új"), Tr(QStringLiteral("rsPartner=Partner")))) {
            // The editor gets the code as exactly six bytes: "AB1" is filled up with three blanks,
            // a longer one is cut.
            const QByteArray stored = ShowPartnerEditor(this, ToCp1250(code).leftJustified(6, ' ', true),
                                                        Tr(QStringLiteral("rsPartner_caption=Partnertörzs")), false, &saved);
            if (saved) {
                // The stored code replaces the typed one and the partner is looked up again, since
                // the code may have been changed in the editor.
                Partner->setText(FromCp1250(stored).trimmed());
                partner = PartnerInfoOf(Partner->text());
            }
        }
        // Reached both when the question was declined and when the editor was left without saving:
        // the unknown code is removed and the focus goes back to the field.
        if (!saved) {
            Partner->clear();
            PrfStd().Alert(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
            Partner->setFocus();
        }
        partnerAsked_ = false;
    }
    PartnerNev->setText(partner.Name);
    PartnerCim->setText(partner.Found ? partner.CityAndStreet : QString());
}
