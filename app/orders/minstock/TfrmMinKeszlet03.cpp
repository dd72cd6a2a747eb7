/*
 * Collects the filter for the minimum-stock grid, a partner code, an article code and a period,
 * and opens TfrmMinKeszlet02 modally with it. Leaving a code field looks its name up through the
 * window's own TTopMan, and leaving a filled date field moves the date into the business year.
 * Whether the codes exist is decided only on OK, where an empty code passes as no filter. The
 * window stays open after the grid closes, so another filter can follow.
 */
#include "app/orders/minstock/TfrmMinKeszlet03.h"

#include "app/frames/listings/ListingField.h"
#include "app/orders/minstock/TMinKeszlet.h"
#include "app/orders/minstock/TfrmMinKeszlet02.h"
#include "app/picklists/common/TopSL.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/lists/TLstd.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace minstock {

namespace {

// Record text is of fixed width and padded; the width passed must match the field, as with 6 for
// kod and 40 for nev.
QString TfrmMinKeszlet03Trimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// The record may be used only after a true result. Its size is passed as the buffer length, so
// Record must be the structure of the file being read.
template <typename Record>
bool TfrmMinKeszlet03ReadCode(TTopFile* file, const QString& code, int width, Record& record)
{
    // The key is compared at full width, so a short code is padded: "A1" with width 8 becomes "A1"
    // and six spaces. A longer code is cut to the width.
    QByteArray key = ToCp1250(code.trimmed()).left(width).leftJustified(width, ' ');
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, 0, key.data());
}

// The business year with month and day empty: no period filter.
PackedDate BusinessYearOnly()
{
    // PackedDate keeps century and year in separate bytes, so the century is derived from the
    // configured year.
    const int year = PrgIni().YearShort();
    return PackedDate{uint8_t(TPrfStdDates::CenturyOf(year)), uint8_t(year), 0, 0};
}

// A date lacking its month or day gives 0, the engine's starting value for both period filters.
// Month 5 with day 0 therefore sets no bound, and DatumToDate never gets a half-filled date.
TDateTime FilterDate(const TSuperIO* field)
{
    const PackedDate date = field->GetDate();
    return date.Month == 0 || date.Day == 0 ? 0 : TPrfStdDates::DatumToDate(date);
}

void MoveFilledIntoBusinessYear(TSuperIO* field)
{
    PackedDate date = field->GetDate();
    // An unfilled date is left alone, so the default with month and day 0 keeps meaning that there
    // is no period filter.
    if (date.Month == 0 || date.Day == 0)
        return;
    TPrfStdBusinessYear::MoveIntoBusinessYear(date);
    field->SetDate(date);
}

} // namespace

// The fields are built and given their defaults before the exit handlers and the event filter are
// attached, since both reach the fields through members set here.
TfrmMinKeszlet03::TfrmMinKeszlet03(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("frmMinKeszlet03"));
    setWindowTitle(QStringLiteral("Minimumkészlet-kezelése"));
    setMinimumSize(400, 245);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    auto* header = new QLabel(QStringLiteral("Minimumkészlet-kezelése"), this);
    header->setObjectName(QStringLiteral("ReportHeader"));
    layout->addWidget(header);
    auto* group = new QGroupBox(QStringLiteral(" Szűrési feltételek: "), this);
    auto* fields = new QVBoxLayout(group);
    // Takes only TSuperIO fields, as the unchecked casts show. The minimum width covers caption
    // and edit box, and the name label takes the rest of the row.
    const auto line = [&](QWidget* field, QLabel* after) {
        auto* row = new QHBoxLayout;
        field->setMinimumWidth(static_cast<TSuperIO*>(field)->CaptionWidth() + static_cast<TSuperIO*>(field)->EditWidth());
        row->addWidget(field);
        row->addWidget(after, 1);
        fields->addLayout(row);
    };
    ioPartnerKod = MakeListingField(group, "ioPartnerKod", QStringLiteral("Partnerkód:"), 8, false, 90);
    PartnerNev = new QLabel(group);
    PartnerNev->setObjectName(QStringLiteral("PartnerNev"));
    line(ioPartnerKod, PartnerNev);
    ioCikkKod = MakeListingField(group, "ioCikkKod", QStringLiteral("Cikk-kód:"), 8, false, 90);
    CikkNev = new QLabel(group);
    CikkNev->setObjectName(QStringLiteral("CikkNev"));
    line(ioCikkKod, CikkNev);
    auto* period = new QHBoxLayout;
    ioDatumTol = MakeListingField(group, "ioDatumTol", QStringLiteral("Időszak:"), 0, true, 90);
    ioDatumIg = MakeListingField(group, "ioDatumIg", QStringLiteral("-"), 0, true, 12);
    for (TSuperIO* date : {ioDatumTol, ioDatumIg}) {
        date->setMinimumWidth(date->CaptionWidth() + date->EditWidth());
        date->SetDate(BusinessYearOnly());
    }
    period->addWidget(ioDatumTol);
    period->addWidget(new QLabel(QStringLiteral("-tól"), group));
    period->addWidget(ioDatumIg);
    period->addWidget(new QLabel(QStringLiteral("-ig"), group));
    period->addStretch();
    fields->addLayout(period);
    layout->addWidget(group);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnLista);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    QMenu* functions = menuBar->addMenu(QStringLiteral("&Funkciók"));
    connect(functions->addAction(QStringLiteral("&Lista")), &QAction::triggered, BtnLista, &QPushButton::click);
    connect(functions->addAction(QStringLiteral("&Rendben")), &QAction::triggered, BtnRendben, &QPushButton::click);
    connect(functions->addAction(QStringLiteral("&Kilépés")), &QAction::triggered, BtnPardon, &QPushButton::click);
    LoadFormPlacement(this);

    // Returns true even for an unknown code, so the user can leave the field; alRendbenExecute
    // does the refusing.
    ioPartnerKod->OnExit = [this](TCustomSuperIO*) {
        ShowPartnerName();
        return true;
    };
    ioCikkKod->OnExit = [this](TCustomSuperIO*) {
        ShowArticleName();
        return true;
    };
    // Each handler copies its own field pointer, because the loop variable is gone by the time the
    // handler runs.
    for (TSuperIO* date : {ioDatumTol, ioDatumIg})
        date->OnExit = [date](TCustomSuperIO*) {
            MoveFilledIntoBusinessYear(date);
            return true;
        };
    connect(BtnLista, &QPushButton::clicked, this, [this] { alListaExecute(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { alRendbenExecute(); });
    // Closing, rather than just hiding, passes through closeEvent, where the placement is saved.
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    qApp->installEventFilter(this);
    ioPartnerKod->setFocus();
    // Lets the list command work on the partner field before any focus event has been seen.
    lastEntered_ = ioPartnerKod;
}

// Taken off the application before the members that eventFilter reads are destroyed.
TfrmMinKeszlet03::~TfrmMinKeszlet03() { qApp->removeEventFilter(this); }

void TfrmMinKeszlet03::closeEvent(QCloseEvent* event)
{
    SaveFormPlacement(this);
    QDialog::closeEvent(event);
}

bool TfrmMinKeszlet03::eventFilter(QObject* watched, QEvent* event)
{
    // Focus may land on an inner widget of a field, which counts as the field. Buttons match none
    // of the four, so pressing the list button keeps the field left last. For an object that is no
    // widget the cast gives null, which isAncestorOf answers with false.
    if (event->type() == QEvent::FocusIn)
        for (TSuperIO* field : {ioPartnerKod, ioCikkKod, ioDatumTol, ioDatumIg})
            if (watched == field || field->isAncestorOf(qobject_cast<QWidget*>(watched)))
                lastEntered_ = field;
    return QDialog::eventFilter(watched, event);
}

void TfrmMinKeszlet03::ShowPartnerName()
{
    PartnerNev->setText(man_->UgyfelName(ioPartnerKod->Text()));
}

void TfrmMinKeszlet03::ShowArticleName()
{
    CikkNev->setText(man_->CtorzsName(ioCikkKod->Text()));
}

// The field left last chooses the list: partners, articles or, for the dates, none. Each list is
// created once and reused.
void TfrmMinKeszlet03::alListaExecute()
{
    if (lastEntered_ == ioPartnerKod) {
        if (!partnerList_) {
            partnerList_ = std::make_unique<TUgyfelSegedLista>(this);
            // No filter is in force yet, so only the general partner rule applies; the grid's own
            // list asks the engine, which also looks at the filter.
            partnerList_->OnFilter = [this](uint8_t phase) {
                if (phase == TLstd::lsData)
                    return IsStockPartner(*reinterpret_cast<const schema::UGYFEL_Record*>(partnerList_->Record()));
                return phase != TLstd::lsSelected;
            };
            partnerList_->OnExecuted = [this](TLstd*) {
                const auto* partner = reinterpret_cast<const schema::UGYFEL_Record*>(partnerList_->Record());
                // Code and name come from the same record, so the label is right without another
                // lookup.
                ioPartnerKod->SetText(TfrmMinKeszlet03Trimmed(partner->kod, 6));
                PartnerNev->setText(TfrmMinKeszlet03Trimmed(partner->nev, 40));
                ioPartnerKod->setFocus();
            };
        }
        partnerList_->Execute(this);
    } else if (lastEntered_ == ioCikkKod) {
        if (!articleList_) {
            articleList_ = std::make_unique<TCikkSegedLista>(this);
            // Works as the partner list does, with the general article rule for data records.
            articleList_->OnFilter = [this](uint8_t phase) {
                if (phase == TLstd::lsData)
                    return IsStockArticle(*reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record()));
                return phase != TLstd::lsSelected;
            };
            articleList_->OnExecuted = [this](TLstd*) {
                const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
                ioCikkKod->SetText(TfrmMinKeszlet03Trimmed(article->ckod, 8));
                CikkNev->setText(TfrmMinKeszlet03Trimmed(article->cnev, 40));
                ioCikkKod->setFocus();
            };
        }
        articleList_->Execute(this);
    } else if (lastEntered_) {
        // The date fields have no list, so the focus just goes back to the one the user came from.
        lastEntered_->setFocus();
    }
}

void TfrmMinKeszlet03::alRendbenExecute()
{
    const QString warehouse = ioPartnerKod->Text().trimmed();
    const QString article = ioCikkKod->Text().trimmed();
    schema::UGYFEL_Record partner{};
    // An empty code skips the read. The record is read only to prove that the code exists; the
    // grid window gets the code itself. The partner is tested before the article, so with two
    // wrong codes the first message is about the partner.
    if (!warehouse.isEmpty() && !TfrmMinKeszlet03ReadCode(man_->Ugyfel(), warehouse, 6, partner)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")));
        ioPartnerKod->setFocus();
        return;
    }
    schema::CTORZS_Record stock{};
    if (!article.isEmpty() && !TfrmMinKeszlet03ReadCode(man_->Ctorzs(), article, 8, stock)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")));
        ioCikkKod->setFocus();
        return;
    }
    // Catches errors from building the grid window and from its first load; a failed save is
    // reported inside that window, which then stays open.
    try {
        TfrmMinKeszlet02 grid(this);
        // The end of the period is passed before its start. The result is not needed, because
        // saving has already happened inside, and each OK here starts with a new grid window and
        // engine.
        grid.ShowFiltered(warehouse, article, FilterDate(ioDatumIg), FilterDate(ioDatumTol));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

QWidget* CreateMinKeszlet03(QWidget* owner)
{
    // The dialog is tied to the owner's top-level window, which then deletes it. Without an owner
    // it has no parent and belongs to the caller. It is returned without being shown.
    return new TfrmMinKeszlet03(owner ? owner->window() : nullptr);
}

} // namespace minstock
