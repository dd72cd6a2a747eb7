/*
 * Joins two ways of finding a partner on one form, a keyed list and a word search, that end in the
 * same list control. A search result is chosen by moving that list to the result's code, so OK has
 * just the list to deal with. The list calls back through OnLsFilter, which decides what rows it
 * shows and refreshes the address, bank and extension panels as the highlight moves. The word
 * index and the form's own extension object are made at first need. BtnRendbenClick relies on the
 * field name saved by showEvent.
 */
#include "app/picklists/partners/UgyfLis.h"

#include "app/picklists/partners/SearchPage.h"
#include "app/search/TPartnerIndex.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr uint8_t kNeverListed = 254;

QString Field(const char* bytes, size_t size)
{
    return FromCp1250(QByteArrayView(bytes, static_cast<qsizetype>(size))).trimmed();
}

template <size_t N>
QString Field(const char (&bytes)[N])
{
    return Field(bytes, N);
}

} // namespace

bool PartnerListable(const TPartnerRecord& partner)
{
    // Where plain char is signed, the byte 254 reads as -2, so without the cast the comparison
    // could not match.
    if (static_cast<uint8_t>(partner.kod[0]) == kNeverListed)
        return false;
    return Sysr().statusz || partner.ervenyes != 0;
}

// An irsz of 0 is left out with its blank, and an empty utca with its comma: 1234, "Pécs" and "Fő
// u. 1" give "1234 Pécs, Fő u. 1".
QString PartnerAddressText(const TPartnerRecord& partner)
{
    QString text;
    if (partner.irsz != 0)
        text = QString::number(partner.irsz) + u' ';
    text += Field(partner.varos);
    const QString street = Field(partner.utca);
    if (!street.isEmpty())
        text += QStringLiteral(", ") + street;
    return text;
}

QString PartnerBankText(const TPartnerRecord& partner)
{
    return (Field(partner.bankszla) + FromCp1250(QByteArrayView(&partner.bszlau, 1))).trimmed();
}

TUgyfLis::TUgyfLis(QWidget* owner)
    : TPickListForm(owner, QStringLiteral("UgyfLis"), QStringLiteral("Ügyfél lista"),
                    QStringLiteral("&Sorrend:"), false,
                    new QWidget)
{
    // The base constructor put the list on the widget made in the initializer above; that widget
    // is reached again here as the list's parent.
    QWidget* normal = lista->parentWidget();
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);
    Pages->addTab(normal, QStringLiteral("&Normál lista"));

    auto* bar = new QStatusBar(normal);
    bar->setObjectName(QStringLiteral("cim"));
    bar->setSizeGripEnabled(false);
    CimPanel = new QLabel(bar);
    CimPanel->setMinimumWidth(300);
    BankPanel = new QLabel(bar);
    BankPanel->setMinimumWidth(100);
    bar->addWidget(CimPanel);
    bar->addWidget(BankPanel);
    // The cast relies on the base form having given the page a QVBoxLayout. Index 1 places the bar
    // right after the first item.
    static_cast<QVBoxLayout*>(normal->layout())->insertWidget(1, bar);

    const TSearchPage search =
        MakeSearchPage(QStringLiteral("Keresendő s&zöveg:"), {{"Kód", 60}, {"Név", 200}, {"Cím", 250}});
    edFind = search.edit;
    edFind->setObjectName(QStringLiteral("edFind"));
    btnFind = search.find;
    btnFind->setObjectName(QStringLiteral("btnFind"));
    BtnRendbenS = search.ok;
    BtnRendbenS->setObjectName(QStringLiteral("BtnRendbenS"));
    search.help->setObjectName(QStringLiteral("BtnHelp"));
    lvFind = search.results;
    lvFind->setObjectName(QStringLiteral("lvFind"));
    // The view keeps a reference to the member index_, not its present null, so it sees the index
    // as soon as PartnerIndex makes it.
    ShowIndexResults(lvFind, index_);
    Pages->addTab(search.page, QStringLiteral("Sz&abad keresés"));

    connect(btnFind, &QAbstractButton::clicked, this, &TUgyfLis::btnFindClick);
    // Enter on a blank text is ignored, while the button starts the search whatever the text.
    connect(edFind, &QLineEdit::returnPressed, this, [this] {
        if (!edFind->text().trimmed().isEmpty())
            btnFindClick();
    });
    connect(lvFind->selectionModel(), &QItemSelectionModel::currentChanged, this, &TUgyfLis::lvFindChange);
    connect(lvFind, &QAbstractItemView::doubleClicked, this, &TUgyfLis::BtnRendbenClick);
    connect(BtnRendbenS, &QAbstractButton::clicked, this, &TUgyfLis::BtnRendbenClick);

    statusBarLayout_ = LoadStatusBarLayout(QStringLiteral("[Ügyfél segédlista]"), this)
                           .value_or(std::vector<TStatusBarPanel>{});

    // Set before FinishList, which passes on the filter and highlight options, so the callback is
    // in place when the list starts to use them.
    lista->OnLsFilter = [this](TLstd*, uint8_t lsFun) { return listaLsFilter(lsFun); };
    FinishList(QStringLiteral("Ügyfél"), QStringLiteral("UGYFEL.BDT"), TLstd::foFilter | TLstd::foHipos);
    // The normal page's OK goes through the same path as the search page's.
    BtnRendben->disconnect(lista);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TUgyfLis::BtnRendbenClick);
}

TUgyfLis::~TUgyfLis() = default;

void TUgyfLis::showEvent(QShowEvent* event)
{
    // Saved at each show, because the name can change while the form's own fields are in use.
    lastEntered_ = SIOLastName();
    TPickListForm::showEvent(event);
}

bool TUgyfLis::listaLsFilter(uint8_t lsFun)
{
    if (lista->Buffer == nullptr)
        return false;
    switch (lsFun) {
    case TLstd::lsData:
        return PartnerListable(Record());
    case TLstd::lsHipos:
        ShowPartner();
        // An object given through SetCtkiegx keeps the form from making its own. ownMan_ is
        // declared before ownExtension_ and so is destroyed after it, which the extension needs,
        // as it works over that manager's table.
        if (extension_ == nullptr && Sysr().ugyffield) {
            ownMan_ = std::make_unique<TTopMan>();
            ownExtension_ = std::make_unique<TCtkiegx>(ownMan_->Utkieg(), nullptr);
            extension_ = ownExtension_.get();
        }
        if (extension_ != nullptr)
            ShowExtensionFields();
        return true;
    default:
        return true;
    }
}

void TUgyfLis::ShowPartner()
{
    CimPanel->setText(PartnerAddressText(Record()));
    BankPanel->setText(PartnerBankText(Record()));
}

// Teleph is looked at just once, when the index is made; setting it later has no effect. The
// list's record file must be there by then, which btnFindClick checks first.
TPartnerIndex* TUgyfLis::PartnerIndex()
{
    if (index_ == nullptr) {
        index_ = new TPartnerIndex(this);
        index_->FilterList = lista;
        index_->SetBUgyfel(lista->RecordFile());
        index_->OpenUtkieg();
        if (Teleph != nullptr)
            index_->BTeleph = Teleph;
        else
            index_->OpenTeleph();
    }
    return index_;
}

void TUgyfLis::ShowExtensionFields()
{
    if (extension_ == nullptr || lista->Buffer == nullptr)
        return;
    const char* key = Record().kod;
    extension_->ReadRecord(key);  // zeros when the partner has none
    for (const TStatusBarPanel& field : statusBarLayout_)
        SetStatusBarPanelText(this, field, extension_->GetFieldTextByCode(key, ToCp1250(field.FieldCode)));
}

void TUgyfLis::btnFindClick()
{
    if (lista->RecordFile() == nullptr)
        return;
    TPartnerIndex* index = PartnerIndex();
    {
        // The list is positioned once, on the first result, below.
        const QSignalBlocker blocker(lvFind->selectionModel());
        index->SearchToListView(lvFind, edFind->text());
    }
    // Does by hand what the blocked currentChanged signal would have done.
    lvFindChange();
}

void TUgyfLis::lvFindChange()
{
    const int row = lvFind->ItemIndex();
    if (index_ == nullptr || row < 0 || row >= index_->Results().size() || lista->RecordFile() == nullptr)
        return;
    // The six bytes go to the list untrimmed, as the key has a fixed length; the trimmed copy
    // serves just to skip a blank code.
    const QByteArray code(TPartnerIndex::Row(index_->Results()[row]).Code, 6);
    if (code.trimmed().isEmpty())
        return;
    TPartnerRecord partner{};
    if (!lista->PositionAt(*lista->RecordFile(), 0, reinterpret_cast<const uint8_t*>(code.constData()), 6, &partner,
                           sizeof partner))
        return;
    lista->RefreshData();
}

void TUgyfLis::BtnRendbenClick()
{
    // Put back before any return, so the name is restored even when no result is selected and the
    // form stays open.
    SIOLastName() = lastEntered_;
    if (Pages->currentIndex() == 1) {
        if (lvFind->ItemIndex() < 0)
            return;
        // The list may have been moved on the normal page since the result was selected, so it is
        // positioned again before the choice.
        lvFindChange();
    }
    lista->BtnRendbenClick();
}
